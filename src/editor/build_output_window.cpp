/*
 * Shows a build's output line by line and turns a double-click or Enter on a line into a signal
 * with that line's number. Text goes in through appendLines(), which ends each line with a line
 * break, so output lines and box lines keep the same numbers, from 0. markLine(), showLine() and
 * lineActivated() all rely on that numbering, and clear() starts it again.
 */
#include "build_output_window.h"

#include "platform/code_box.h"
#include "platform/window_layout.h"
#include "storage/text_codec.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantrel {

BuildOutputWindow::BuildOutputWindow(QWidget *mainWindow) : QDialog(mainWindow)
{
    setObjectName(QStringLiteral("BuildOutput"));
    setWindowTitle(QStringLiteral("Build Output"));
    // A window of its own above the main window, with the buttons of an ordinary resizable one.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setModal(false);
    setSizeGripEnabled(true);
    resize(640, 320);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("statusLine"));
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    status_->setWordWrap(true);

    output_ = new CodeBox(CodeLanguage::None, this);
    output_->setObjectName(QStringLiteral("outputBox"));
    output_->setReadOnly(true);
    // The box has the keyboard focus while the user reads, so its key presses are caught here
    // before the editor handles them.
    output_->installEventFilter(this);
    connect(output_, &QsciScintillaBase::SCN_DOUBLECLICK, this,
            [this](int, int line, int) { emit lineActivated(line); });

    stop_ = new QPushButton(QStringLiteral("&Stop"), this);
    stop_->setObjectName(QStringLiteral("stopButton"));
    // Push buttons in a dialog are auto-default, which would let Enter press Stop.
    stop_->setAutoDefault(false);
    stop_->setEnabled(false);
    connect(stop_, &QPushButton::clicked, this, &BuildOutputWindow::stopClicked);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(status_, 1);
    buttons->addWidget(stop_, 0, Qt::AlignTop);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(output_, 1);
    applyProgramFont(this);
}

void BuildOutputWindow::clear()
{
    output_->clear();
    output_->clearLineMarks();
}

void BuildOutputWindow::appendLines(const QStringList &lines)
{
    // Follows the output while the last line is in view; a user who scrolled up stays where they are.
    const int lastVisible = output_->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE) +
                            output_->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
    const bool following = lastVisible >= output_->lines() - 1;
    QString text;
    for (const QString &line : lines)
        text += line + CrLf;
    output_->appendText(text);
    // The output is no edit: nothing is kept to undo it.
    output_->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    if (following)
        output_->ensureLineVisible(output_->lines() - 1);
}

// Notes get no mark, so that errors and warnings stand out; Enter and double-click still work on
// them.
void BuildOutputWindow::markLine(int line, BuildSeverity severity)
{
    if (severity == BuildSeverity::Note)
        return;
    output_->markLine(line, severity == BuildSeverity::Error ? LineMark::Error : LineMark::Warning);
}

void BuildOutputWindow::showLine(int line) { output_->goToLine(line); }

void BuildOutputWindow::setStatus(const QString &status) { status_->setText(status); }

void BuildOutputWindow::setRunning(bool running) { stop_->setEnabled(running); }

bool BuildOutputWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == output_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Return is the main key and Enter the one on the number pad. Returning true keeps the key
        // from both the editor and the dialog.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            int line = 0;
            int column = 0;
            output_->getCursorPosition(&line, &column);
            emit lineActivated(line);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void BuildOutputWindow::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // Closing the window hides it, so this covers closing too. geometry() leaves out the title bar
    // and borders, unlike the outer frames that outputWindowFrame() works with.
    emit placementChanged(geometry());
}

} // namespace vantrel
