#pragma once

#include <Qsci/qsciscintilla.h>

#include <QAccessible>
#include <QString>

#include <optional>

class QAction;
class QLabel;
class QLineEdit;

namespace vantrel {

class Dialogs;
class SearchBar;

enum class CodeLanguage {
    None,     // plain text, such as a filer list
    C,        // C source: the editor, codings
    Makefile, // the kit's makefile
};

// How a line that a build message names is marked: a tint of the line's background, a symbol in a
// margin shown while a line is marked, and its text underlined; the symbol and the underline stay
// in sight with the caret on the line, whose own tint covers the background one.
enum class LineMark { Error, Warning };

struct CodeBoxFeatures {
    bool lineNumbers = false; // a line-number margin
    bool find = false;        // Ctrl+F asks for a text, F3 finds it again, Ctrl+H replaces
    // With find: Ctrl+G (and Ctrl+L) asks for a line through this service's modal dialog.
    Dialogs *dialogs = nullptr;
};

// A box for C source and project files: the system's fixed-width face at the program's size, no
// wrapping, highlighting in the palette's colours, the current line marked, matching braces shown,
// new lines indented like the one before, undo and redo. Line breaks are CR LF and the text is held
// exactly as it is given: no break is converted, NUL characters included.
//
// textChanged and linesChanged are sent once the event or call that changed the text is done,
// one signal for all its changes; an edit made outside an event is announced by the event loop's
// next turn at the latest.
//
// While an accessibility client (a screen reader) is active, every insert and removal is announced
// to it as it happens, and the box is described to it with its text. While none is, both are left
// out (quiet_accessibility.h): each counts every character in front of the change or the caret, a
// tenth of a second per key at the end of a 10 MB text.
class CodeBox : public QsciScintilla, private QAccessible::ActivationObserver {
    Q_OBJECT
public:
    explicit CodeBox(CodeLanguage language, QWidget *parent = nullptr);
    CodeBox(CodeLanguage language, CodeBoxFeatures features, QWidget *parent = nullptr);
    ~CodeBox() override;

    CodeLanguage language() const { return language_; }
    void setLanguage(CodeLanguage language);
    bool hasLineNumbers() const { return features_.lineNumbers; }

    // The text exactly as held.
    QString heldText() const;
    // The same as UTF-8.
    QByteArray heldUtf8() const;
    bool isEmpty() const;
    // Replaces the whole text; the undo history starts again. Allowed in a read-only box.
    void replaceText(const QString &text);
    // The same with the text given as UTF-8.
    void replaceUtf8(QByteArrayView text);
    // Adds text at the end as an edit the user can undo. Allowed in a read-only box.
    void appendText(const QString &text);
    // Replaces the whole text with UTF-8 bytes as one edit the user can undo, as typing it would:
    // what the box remembers of the text's file stays.
    void replaceAllAsEdit(QByteArrayView text);
    // Empties the box as replaceText does: a command's clearing is not undone.
    void clear() override;

    // Marks a line (from 0); the mark moves with the line as text is added above it.
    void markLine(int line, LineMark mark);
    void clearLineMarks();
    // The mark of a line; nothing when it has none.
    std::optional<LineMark> lineMark(int line) const;
    // Whether the line's text is underlined as marked, and its mark's symbol shown in the margin.
    bool lineMarkStaysInSight(int line) const;
    // Puts the caret at the start of a line (from 0), or at a character of it (from 0, at most the
    // line's end), the line shown in the upper third of the box (or as near it as the end of the
    // text allows).
    void goToLine(int line, int column = 0);

    // Selects the next occurrence of a text after the caret, ignoring case, going round at the end;
    // false when there is none.
    bool findText(const QString &text);
    bool hasFind() const { return features_.find; }
    // The find bar's find field, made when the bar is first shown; null until then.
    QLineEdit *findField() const;
    // The find and replace bar, made when it is first shown; null until then.
    SearchBar *searchBar() const { return searchBar_; }
    // With find, the box's commands for a menu, each with its keys anywhere in the box's window
    // (which has no other box with find): Find (Ctrl+F), Find Next (F3), Find Previous (Shift+F3), Replace (Ctrl+H)
    // and, with the dialogs service, Go to Line (Ctrl+G, Ctrl+L). Disabled while the box is.
    QList<QAction *> searchActions() const { return searchActions_; }

    // A quiet line shown over the box while it is disabled and empty, such as where to begin. It
    // is drawn over the text area and is never part of the text. An empty text shows none.
    void setEmptyHint(const QString &text);
    // The hint's label, made when a hint is first set; null until then.
    QLabel *emptyHint() const { return emptyHint_; }

protected:
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyColours();
    void applyFont();
    void fitLineNumberMargin();
    void addSearchActions();
    SearchBar &ensureSearchBar();
    void placeSearchBar();
    void showEmptyHintIfIdle();
    void accessibilityActiveChanged(bool active) override;
    void askForAnnouncements(bool active);
    void noteEdit();
    void announceEdit();

    CodeLanguage language_ = CodeLanguage::None;
    CodeBoxFeatures features_;
    int numberDigits_ = 0;
    SearchBar *searchBar_ = nullptr;
    QList<QAction *> searchActions_;
    QLabel *emptyHint_ = nullptr;
    bool editPending_ = false;
    int linesBeforeEdit_ = 0;
};

} // namespace vantrel
