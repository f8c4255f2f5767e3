#include "window_set.h"

#include "main_window.h"

#include "editor/save_file_window.h"
#include "library/add_coding_window.h"
#include "library/load_package_window.h"
#include "library/make_package_window.h"
#include "library/remove_coding_window.h"
#include "project/edit_file_window.h"
#include "project/new_project_window.h"
#include "project/open_project_window.h"
#include "project/program_info_window.h"

#include "storage/form_storage.h"

namespace vantrel {

WindowSet::WindowSet(Dialogs &dialogs, Shell &shell) : Forms(dialogs, shell)
{
    auto create = [this](auto window) {
        add(window.get());
        windows_.push_back(std::move(window));
    };
    auto main = std::make_unique<TForm1>(*this);
    main_ = main.get();
    create(std::move(main));
    // The main window offers each window what it needs of it.
    create(std::make_unique<TForm2>(*this, *main_));
    create(std::make_unique<TForm3>(*this, *main_));
    create(std::make_unique<TForm4>(*this, *main_));
    create(std::make_unique<TForm5>(*this, *main_));
    create(std::make_unique<TForm6>(*this, *main_));
    create(std::make_unique<TForm7>(*this));
    create(std::make_unique<TForm8>(*this, *main_));
    create(std::make_unique<TForm9>(*this));
    create(std::make_unique<TForm10>(*this));
}

QWidget *WindowSet::form(const QString &className) const
{
    for (const QPointer<QWidget> &window : windows())
        if (window && window->objectName() == className)
            return window;
    throw Error(QStringLiteral("No window %1").arg(className));
}

WindowSet::~WindowSet()
{
    // Windows whose state was restored and not saved since keep it now, before any control goes.
    for (const auto &window : windows_)
        for (TFormStorage *storage : window->findChildren<TFormStorage *>())
            storage->FormDestroy();
    // The secondary windows go first; the main window, created first, is destroyed last.
    while (!windows_.empty())
        windows_.pop_back();
}

} // namespace vantrel
