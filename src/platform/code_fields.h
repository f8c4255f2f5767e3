#pragma once

#include <QObject>
#include <QString>

#include <vector>

namespace vantrel {

class CodeBox;

// A piece of a text: where it starts and how long it is, in UTF-16 code units of that text.
struct TextSpan {
    qsizetype start = 0;
    qsizetype length = 0;
    bool operator==(const TextSpan &) const = default;
};

// A field of a text put into a code box, to be filled in: its number and its places in the text.
// The first place is where the caret goes; the others mirror what is typed there.
struct TextField {
    int number = 0; // 0 is the final place of the caret
    std::vector<TextSpan> places;
    bool operator==(const TextField &) const = default;
};

// A text with fields, as a coding with fields is inserted: the fields in the order Tab visits them
// (1, 2, ..., then the final place 0 when the text has one).
struct FieldedText {
    QString text;
    std::vector<TextField> fields;
};

// The text of a box's (main) selection, as it is when read.
QString selectionText(CodeBox *box);

// Puts a text in place of a code box's selection (or at its caret) as one undo step. When the text
// has fields other than the final place the box enters field mode on them, the first field
// selected; otherwise the caret goes to the final place, or else to the end of the text. Allowed in
// a read-only box.
void insertFieldedText(CodeBox *box, const FieldedText &text);

// Enters field mode for a text that is already in the box from a byte position on (as "Add" puts it
// there), the caret going to its first field; nothing when it has no fields other than the final place.
void enterFieldMode(CodeBox *box, long start, const FieldedText &text);

// Highlights pieces of a box's text as fields are shown (the preview of a coding); an empty list
// takes the highlighting off.
void highlightFieldSyntax(CodeBox *box, const std::vector<TextSpan> &spans);
// The byte ranges (start, end) shown as fields: those highlighted, and in field mode the fields but
// the current one.
std::vector<std::pair<long, long>> fieldMarks(CodeBox *box);

// The field mode of a code box after a text with fields was put in: the fields are marked, Tab and
// Shift+Tab move between them (Tab after the last goes to the final place or the end of the text
// and ends field mode), typing replaces the field's text and that of its mirrors. Escape, undo,
// redo or the caret leaving the inserted text end field mode.
class FieldSession : public QObject {
    Q_OBJECT
public:
    // The session of a box; made on first use, a child of the box.
    static FieldSession &of(CodeBox *box);

    bool isActive() const { return active_; }
    // The number of the field the caret is in; -1 outside field mode.
    int currentNumber() const;
    // A field's places as byte ranges (start, end) of the box's text, those its text was removed with left out.
    std::vector<std::pair<long, long>> places(int number) const;
    void next();
    void previous();
    void end();

    // Starts field mode on fields given as byte ranges, in Tab order, inside a region of the text.
    struct Range {
        long start = 0;
        long end = 0;
        bool gone = false;
    };
    struct Field {
        int number = 0;
        std::vector<Range> places;
    };
    void start(Range region, std::vector<Field> fields);

signals:
    void activeChanged(bool active);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FieldSession(CodeBox *box);
    void onModified(int position, int type, int length);
    void onCaretMoved();
    void select(int index);
    void paint();
    void clearMarks();
    void drop();
    void finish(long caret);

    CodeBox *box_;
    Range region_;
    std::vector<Field> fields_;
    int current_ = -1;
    bool active_ = false;
};

} // namespace vantrel
