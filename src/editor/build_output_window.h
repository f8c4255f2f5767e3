#pragma once

#include "editor/build_message.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace vantrel {

class CodeBox;

// "Build Output": what a build writes, shown as it comes in a read-only box, the lines that name a
// place in a file marked; a status line above it and a Stop button. Not modal, resizable, kept
// above the main window. Enter or a double-click on a line asks for its place to be shown; the
// window holds no state of the build beyond what it shows.
class BuildOutputWindow : public QDialog {
    Q_OBJECT
public:
    explicit BuildOutputWindow(QWidget *mainWindow);

    // Empties the box for a new build.
    void clear();
    void appendLines(const QStringList &lines);
    // Marks an output line (from 0) that names a place.
    void markLine(int line, BuildSeverity severity);
    // Puts the caret on an output line and shows it.
    void showLine(int line);
    void setStatus(const QString &status);
    void setRunning(bool running);

    CodeBox *outputBox() const { return output_; }

signals:
    void lineActivated(int line);
    void stopClicked();
    // The window was hidden: where it stood (its geometry) is worth keeping for the next time.
    void placementChanged(const QRect &geometry);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QLabel *status_;
    CodeBox *output_;
    QPushButton *stop_;
};

} // namespace vantrel
