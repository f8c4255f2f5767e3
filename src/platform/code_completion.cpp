/*
 * Lists completions for the word before a code box's caret and hands the chosen line to a handler.
 * Ctrl+Space asks for choices and opens the box's user list; while it is open, a text change asks
 * again and reopens, keeps or closes it. Choosing a line selects the word before the handler runs.
 * The lines last listed are the shared state: they are empty when no list is being followed, and a
 * chosen line's row is looked up in them.
 */
#include "code_completion.h"

#include "code_box.h"

#include <QApplication>
#include <QKeySequence>
#include <QShortcut>

namespace vantrel {

namespace {
constexpr int CompletionListId = 31;
constexpr long ListRows = 12;

bool isWordByte(char byte)
{
    // Bytes from 0x80 up count as word bytes, so going back never stops inside a UTF-8 character:
    // "é" is C3 A9 and both are passed.
    const auto c = static_cast<unsigned char>(byte);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c >= 0x80;
}

// The byte where the word before the caret starts.
long wordStart(CodeBox *box)
{
    long position = box->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const long lineStart = box->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE,
                                              box->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, position));
    // The line start is tested first, so no byte before the line is read.
    while (position > lineStart && isWordByte(char(box->SendScintilla(QsciScintillaBase::SCI_GETCHARAT, position - 1))))
        --position;
    return position;
}
} // namespace

QString wordBeforeCaret(CodeBox *box)
{
    const long caret = box->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const long start = wordStart(box);
    if (start == caret)
        return {};
    QByteArray bytes(caret - start, '\0');
    for (long position = start; position < caret; ++position)
        bytes[position - start] = char(box->SendScintilla(QsciScintillaBase::SCI_GETCHARAT, position));
    return QString::fromUtf8(bytes);
}

CodeCompletion::CodeCompletion(CodeBox *box, Choices choices, Chosen chosen)
    : QObject(box), box_(box), choices_(std::move(choices)), chosen_(std::move(chosen))
{
    auto *keys = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Space), box);
    keys->setContext(Qt::WidgetWithChildrenShortcut);
    connect(keys, &QShortcut::activated, this, &CodeCompletion::show);
    connect(box, &QsciScintilla::userListActivated, this, &CodeCompletion::take);
    connect(box, &QsciScintilla::textChanged, this, &CodeCompletion::refresh);
}

bool CodeCompletion::isShown() const { return !shown_.isEmpty() && box_->isListActive(); }

void CodeCompletion::show()
{
    shown_ = choices_(wordBeforeCaret(box_));
    if (shown_.isEmpty()) {
        if (box_->isListActive())
            box_->cancelList();
        QApplication::beep();
        return;
    }
    // The list keeps the order given; the word typed on picks by the whole word, in any case.
    box_->SendScintilla(QsciScintillaBase::SCI_AUTOCSETORDER, 2UL); // SC_ORDER_CUSTOM
    box_->SendScintilla(QsciScintillaBase::SCI_AUTOCSETIGNORECASE, 1UL);
    // Without this the list would close itself when nothing matches; refresh decides that instead.
    box_->SendScintilla(QsciScintillaBase::SCI_AUTOCSETAUTOHIDE, 0UL);
    box_->SendScintilla(QsciScintillaBase::SCI_AUTOCSETMAXHEIGHT, static_cast<unsigned long>(ListRows));
    box_->showUserList(CompletionListId, shown_);
}

void CodeCompletion::refresh()
{
    // The flag keeps a change announced during a refresh from starting another.
    if (shown_.isEmpty() || refreshing_)
        return;
    // The list was closed without a choice, so the remembered lines are stale.
    if (!box_->isListActive()) {
        shown_.clear();
        return;
    }
    // Typed on while the list is open: the list follows the word, and goes with it.
    refreshing_ = true;
    const QString word = wordBeforeCaret(box_);
    const QStringList lines = word.isEmpty() ? QStringList() : choices_(word);
    if (lines.isEmpty()) {
        shown_.clear();
        box_->cancelList();
    } else if (lines != shown_) {
        shown_ = lines;
        box_->showUserList(CompletionListId, shown_);
    }
    refreshing_ = false;
}

void CodeCompletion::take(int id, const QString &line)
{
    // User lists of other owners on this box send the same signal.
    if (id != CompletionListId)
        return;
    const int row = int(shown_.indexOf(line));
    // Cleared before the handler runs, so its edit makes refresh return at once.
    shown_.clear();
    if (row < 0)
        return;
    const long caret = box_->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const QString word = wordBeforeCaret(box_);
    // The caret stays at the word's end and the anchor goes to its start: in "ab.cde" with the
    // caret at 6, bytes 3 to 6 are selected.
    box_->SendScintilla(QsciScintillaBase::SCI_SETSELECTION, static_cast<unsigned long>(caret), wordStart(box_));
    chosen_(row, word);
}

} // namespace vantrel
