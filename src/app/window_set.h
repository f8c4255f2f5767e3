#pragma once

#include "platform/forms.h"

#include <QIcon>
#include <QString>

#include <functional>

#include <memory>
#include <vector>

namespace vantrel {

class MainWindow;

// The program's icon, built into the program: every window and message box wears it.
QIcon programIcon();

// The program's ten windows. The main window is made with the set; each other window the first
// time it is asked for, so start-up builds only what it shows. Each window set is independent, so
// a test can build several.
class WindowSet : public Forms {
public:
    WindowSet(Dialogs &dialogs, Shell &shell);
    ~WindowSet() override;

    MainWindow *mainWindow() const { return main_; }

    // For tests and tools, which find windows and controls as a user does, by their names; the
    // windows themselves reach each other through types and interfaces. Both raise an error when
    // there is no such window or control.
    QWidget *form(const QString &className) const;
    template <class T>
    T *control(const QString &formName, const QString &controlName) const
    {
        T *found = form(formName)->findChild<T *>(controlName);
        if (!found)
            throw Error(QStringLiteral("No control %1 in %2").arg(controlName, formName));
        return found;
    }
    using Forms::showNonModal;
    void showNonModal(const QString &className) const { showNonModal(form(className)); }

protected:
    QWidget *makeWindow(const QMetaObject &type) const override;

private:
    struct Later {
        QString name;
        const QMetaObject *type;
        std::function<std::unique_ptr<QWidget>()> make;
    };
    template <class Window, class... Arguments>
    void makeLater(Arguments &...arguments);
    QWidget *make(std::vector<Later>::iterator later) const;

    // Made on first use, from a lookup that changes nothing else.
    QIcon icon_;
    mutable std::vector<Later> later_;
    mutable std::vector<std::unique_ptr<QWidget>> windows_;
    MainWindow *main_ = nullptr;
};

} // namespace vantrel
