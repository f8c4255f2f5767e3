#pragma once

#include "text_codec.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <vector>

class QPlainTextEdit;
class QWidget;

namespace vantrel {

class CodeBox;
class Dialogs;

// Splits a whole text into lines at every CR LF, lone CR and lone LF. A final line break adds no
// empty line; the text ends at its first NUL character.
QStringList splitLines(const QString &text);
// The same for UTF-8 text: views into the bytes given.
std::vector<QByteArrayView> splitUtf8Lines(QByteArrayView text);

// Every line followed by CR LF: the whole-text form of a line list.
QString joinLines(const QStringList &lines);

// What a box holds, which decides how its text is read and written.
enum class TextBoxKind {
    Code,           // C or a project file, as lines: the editors, code boxes and project files
    RtfDescription, // a coding's description as lines, read from a file that may be RTF
    PlainText,      // text as typed, whole, up to its first NUL: the description typed or shown
};

// The text rules of a multi-line box. Inside the box a line break is CR LF; the adapter keeps the
// widget's paragraphs and this form apart, so what was loaded is what is saved. A code box holds
// CR LF itself; a plain-text box holds paragraphs.
class TextBox {
public:
    TextBox(QPlainTextEdit *edit, TextBoxKind kind) : edit_(edit), kind_(kind) {}
    TextBox(CodeBox *code, TextBoxKind kind) : code_(code), kind_(kind) {}

    // The text exactly as held, lines separated by CR LF.
    QString heldText() const;
    // The lines; an empty box has none and a final line break adds no empty line.
    QStringList lines() const;
    // The whole-text form: a box of lines gives every line followed by CR LF; a plain-text box its
    // text as held.
    QString text() const;
    // Replaces the whole text (a box of lines by adding each line; a plain-text box with its line
    // breaks made CR LF, and only when that differs from what it holds).
    void setText(const QString &text);
    // Adds a string after the last line, starting a new line if needed and ending with a break.
    void add(const QString &string);
    // Replaces the lines with those of another holder, one by one.
    void assignLines(const QStringList &lines);
    void clear();

    // Replaces the box's text with a file's, read in the file's encoding (text_codec.h); the
    // byte-order mark is not part of the text. The box remembers the file's form until its text is
    // replaced or cleared. Raises "Cannot open file %s" and leaves the box as it was when the file
    // cannot be read.
    void load(const QString &path);
    // Writes the box's text to a file in one step, in the form its file was read in (its encoding,
    // its byte-order mark, its line breaks), so that a file read and saved with no edit keeps every
    // byte. New text (typed, or put in by the program) is Windows-1252, the kit's code page, with CR
    // LF. When that encoding cannot hold a character of the text, dialogs asks whether to save as
    // UTF-8 (once: the box then keeps UTF-8); No writes nothing and ends the command silently.
    // Without dialogs, a file's text that does not fit fails, and new text is saved as UTF-8. Raises "Cannot create
    // file %s" and leaves the previous file whole when it cannot be written.
    void save(const QString &path, Dialogs *dialogs = nullptr) const;
    // The form the box's text is saved in.
    FileForm form() const;
    // Whether the text came from no file: typed, or put in by the program. It is saved as new text.
    bool holdsNewText() const;
    // The box's text is saved in a form from now on, as if it had been read in it (a text brought
    // back from a recovery copy whose file is gone). A form of mixed breaks saves the text's own.
    void adoptForm(const FileForm &form) const;

private:
    void hold(const QString &crlfText);
    void rememberForm(const FileForm &form, const QByteArray &fileBytes = {}) const;
    void forgetForm() const;
    QWidget *widget() const;

    QPlainTextEdit *edit_ = nullptr;
    CodeBox *code_ = nullptr;
    TextBoxKind kind_;
};

} // namespace vantrel
