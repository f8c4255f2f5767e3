#pragma once

#include <QDialog>
#include <QStringView>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vantrel {

class CodeBox;
class Dialogs;

// A place typed into Go to Line, counted from 1: "12" is line 12, "12:5" its fifth character.
struct LinePlace {
    int line = 1;
    int column = 1;
    friend bool operator==(const LinePlace &, const LinePlace &) = default;
};

// The place a text names; nothing when it is not a line number of at least 1, with a column of at
// least 1 after a colon when one is given (blanks around the numbers allowed).
std::optional<LinePlace> readLinePlace(QStringView text);

// The small dialog "Go to Line": a field for the line (or line:column) of a text of lineCount
// lines, filled with the current line; OK is enabled while the field holds a place.
class GoToLineDialog : public QDialog {
    Q_OBJECT
public:
    GoToLineDialog(int currentLine, int lineCount, QWidget *parent);

    QLineEdit *lineField() const { return lineField_; }
    // The place typed, when there is one.
    std::optional<LinePlace> place() const;

private:
    QLineEdit *lineField_;
    QPushButton *okButton_;
};

// Asks for a line through the dialogs service and puts the caret there, the line shown in the
// upper third of the box. A line past the end goes to the last line, a column past the line's end
// to its end.
void askAndGoToLine(Dialogs &dialogs, CodeBox &box);

} // namespace vantrel
