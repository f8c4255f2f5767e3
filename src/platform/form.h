#pragma once

#include <QDialog>
#include <QPointer>
#include <QSize>
#include <QString>

#include <initializer_list>

class QMenuBar;

namespace vantrel {

class Forms;

// The frame a classic desktop draws around a window, 4 px at each side and a 23 px title bar:
// centring and stored placements count a window's outer size.
inline constexpr QSize WindowFrame(8, 31);

enum class FormBorder {
    Dialog,   // fixed size, only the close button in the title bar
    Sizeable, // an ordinary resizable window
};

struct FormStyle {
    QString className; // the window's object name, "TForm2" ...
    QString caption;
    QSize clientSize;
    FormBorder border = FormBorder::Dialog;
    // Kept above the main window (transient for it), not above every application on the desktop.
    bool aboveMainWindow = false;
};

// A secondary window of the program. It lives for the whole run: closing only hides it. It centres
// itself on the screen every time it is shown, until a restored placement switches that off.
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

// Takes the default-button role from every push button of a window: the program's windows have
// no default button, so Enter in a field presses nothing and no button wears the default frame.
void removeDefaultButtons(QWidget *window);

// Gives every window the program's 8-point sans-serif face.
void applyProgramFont(QWidget *window);

// The height a window's menu bar gets: the classic 19 px, or what its face needs if that is more
// (a lower bar hides its menus behind the overflow arrow).
int menuBarHeight(const QMenuBar *bar);

// Tab moves through the widgets in the order given.
void setTabChain(std::initializer_list<QWidget *> widgets);

// Keeps a window at its present size: no border dragging and no maximise button.
void preventResize(QWidget *window);

} // namespace vantrel
