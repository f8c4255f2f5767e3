#pragma once

class QMetaObject;
class QWidget;

namespace vantrel {

// How accessibility clients (screen readers) are shown code boxes. QScintilla describes a box to
// them with its text and, at every move of the caret, counts the characters in front of it: a tenth
// of a second per key at the end of a 10 MB text. Qt makes a widget's description when the widget
// is shown, whether a client listens or not. So while none listens, the widgets of the class given
// are described as plain editable widgets; from the moment one starts, they get QScintilla's
// description, and lose it again when it goes.
//
// Call once a QScintilla box has been made (QScintilla adds its own describer with its first box,
// and the describer added last is asked first).
void describePlainlyWhileNoClientListens(const QMetaObject &boxClass);

// Whether an accessibility client listens, as last told to the program.
bool accessibilityClientListens();

// Gives a box of that class the description that fits: to be called when a client starts or goes.
void describeForClients(QWidget *box);

} // namespace vantrel
