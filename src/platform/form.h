#pragma once

#include <QDialog>
#include <QPointer>
#include <QSize>
#include <QString>

namespace vantrel {

class Forms;

// The frame counted around a window, 4 px at each side and a 23 px title bar: centring and stored
// placements count a window's outer size, so that they read the same on every desktop.
inline constexpr QSize WindowFrame(8, 31);

enum class FormBorder {
    Dialog,   // fixed size, only the close button in the title bar
    Sizeable, // an ordinary resizable window
    Fixed,    // fixed size, with the minimize and close buttons of an ordinary window
};

struct FormStyle {
    QString className; // the window's object name, "AddCodingWindow" ...
    QString caption;
    QSize clientSize;
    FormBorder border = FormBorder::Dialog;
    // Kept above the main window (transient for it), not above every application on the desktop.
    bool aboveMainWindow = false;
};

// A window of the program: its object name, caption, face, size and title bar. It centres itself on
// the screen every time it is shown, until a restored placement switches that off. Escape does not
// close it, and no button of it is the default one. A secondary window lives for the whole run:
// closing only hides it.
class Form : public QDialog {
    Q_OBJECT
public:
    Form(Forms &forms, const FormStyle &style);

    Forms &forms() const { return forms_; }

    bool centresOnShow() const { return centresOnShow_; }
    void setCentresOnShow(bool centre) { centresOnShow_ = centre; }

    // The window a form that stays above the main window is kept above.
    void setMainWindow(QWidget *mainWindow) { mainWindow_ = mainWindow; }

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void keepAboveMainWindow();

    Forms &forms_;
    bool centresOnShow_ = true;
    bool aboveMainWindow_ = false;
    QPointer<QWidget> mainWindow_;
};

// Puts a window in the middle of its screen, counting the frame the desktop draws around it.
void centreOnScreen(QWidget *window);

// What every window of the program starts with: its class name as object name, its caption and the
// program's face.
void setUpWindow(QWidget *window, const QString &className, const QString &caption);

// Lets a window's own close handling decide on a close event that a filter holds: true when the
// window agreed to close.
bool windowAcceptsClose(QWidget *window, QEvent *closeEvent);

} // namespace vantrel
