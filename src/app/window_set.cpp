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

#include "platform/form.h"
#include "storage/window_state_store.h"

#include <QApplication>

namespace vantrel {

QIcon programIcon() { return QIcon(QStringLiteral(":/icons/org.vantrel.Vantrel.svg")); }

template <class Window, class... Arguments>
void WindowSet::makeLater(Arguments &...arguments)
{
    const QMetaObject &type = Window::staticMetaObject;
    // The class name without its namespace, which is also the window's object name.
    const QString name = QString::fromLatin1(type.className()).section(QStringLiteral("::"), -1);
    later_.push_back({name, &type, [... given = &arguments] { return std::make_unique<Window>(*given...); }});
}

WindowSet::WindowSet(Dialogs &dialogs, Shell &shell)
    : Forms(dialogs, shell),
      // The application's icon when the program has set it: the picture is read once.
      icon_(QApplication::windowIcon().isNull() ? programIcon() : QApplication::windowIcon())
{
    auto main = std::make_unique<MainWindow>(*this);
    main_ = main.get();
    main_->setWindowIcon(icon_);
    add(main_);
    windows_.push_back(std::move(main));
    // The main window offers each window what it needs of it.
    Forms &forms = *this;
    MainWindow &host = *main_;
    // Each maker keeps the addresses of what it is given: the set and its main window.
    makeLater<AddCodingWindow>(forms, host);
    makeLater<RemoveCodingWindow>(forms, host);
    makeLater<ProgramInfoWindow>(forms, host);
    makeLater<NewProjectWindow>(forms, host);
    makeLater<SaveFileWindow>(forms, host);
    RecoverySession &recovery = host.recovery();
    makeLater<EditFileWindow>(forms, recovery);
    makeLater<OpenProjectWindow>(forms, host);
    makeLater<LoadPackageWindow>(forms);
    makeLater<MakePackageWindow>(forms);
}

QWidget *WindowSet::make(std::vector<Later>::iterator later) const
{
    const std::function<std::unique_ptr<QWidget>()> makeIt = std::move(later->make);
    // Taken off the list first: a window may ask for another while it is made.
    later_.erase(later);
    std::unique_ptr<QWidget> window = makeIt();
    window->setWindowIcon(icon_);
    if (auto *form = qobject_cast<Form *>(window.get()))
        form->setMainWindow(main_);
    QWidget *made = window.get();
    const_cast<WindowSet *>(this)->add(made);
    windows_.push_back(std::move(window));
    return made;
}

QWidget *WindowSet::makeWindow(const QMetaObject &type) const
{
    for (auto later = later_.begin(); later != later_.end(); ++later)
        if (later->type->inherits(&type))
            return make(later);
    return nullptr;
}

QWidget *WindowSet::form(const QString &className) const
{
    for (const QPointer<QWidget> &window : windows())
        if (window && window->objectName() == className)
            return window;
    for (auto later = later_.begin(); later != later_.end(); ++later)
        if (later->name == className)
            return make(later);
    throw Error(QStringLiteral("No window %1").arg(className));
}

WindowSet::~WindowSet()
{
    // Windows whose state was restored and not saved since keep it now, before any control goes.
    for (const auto &window : windows_)
        for (WindowStateStore *storage : window->findChildren<WindowStateStore *>())
            storage->saveAtEnd();
    // The secondary windows go first; the main window, created first, is destroyed last.
    while (!windows_.empty())
        windows_.pop_back();
}

} // namespace vantrel
