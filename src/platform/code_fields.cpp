/*
 * Lets the user fill in the numbered places of a text in a code box, moving between them by key.
 * Inserting a text, or entering field mode on one already there, turns its UTF-16 spans into byte
 * ranges and gives them to the one session the box has. While active, the session shifts the
 * ranges as each change is reported, repaints them once the edit is announced, and handles Tab,
 * Shift+Tab and Escape. Reaching the final place, leaving the region with the caret, or an undo
 * ends it. Plain highlighting uses one of the same indicators without a session.
 */
#include "code_fields.h"

#include "code_box.h"

#include <QKeyEvent>
#include <QPalette>
#include <QTimer>

#include <algorithm>

namespace vantrel {

namespace {

// Indicators of their own, clear of those the box marks build messages and finds with.
constexpr int FieldIndicator = QsciScintillaBase::INDIC_CONTAINER + 12;
constexpr int CurrentFieldIndicator = QsciScintillaBase::INDIC_CONTAINER + 13;

unsigned long arg(long value) { return static_cast<unsigned long>(value); }

// Fields are boxes in the palette's highlight colour under the text; the current one darker.
void defineIndicators(CodeBox *box)
{
    // The active group is asked for by name, so the colour does not depend on whether the window
    // has the focus.
    const QColor highlight = box->palette().color(QPalette::Active, QPalette::Highlight);
    for (int indicator : {FieldIndicator, CurrentFieldIndicator}) {
        box->SendScintilla(QsciScintillaBase::SCI_INDICSETSTYLE, arg(indicator),
                           long(QsciScintillaBase::INDIC_ROUNDBOX));
        box->SendScintilla(QsciScintillaBase::SCI_INDICSETFORE, arg(indicator), highlight);
        box->SendScintilla(QsciScintillaBase::SCI_INDICSETALPHA, arg(indicator),
                           indicator == FieldIndicator ? 40L : 90L);
        box->SendScintilla(QsciScintillaBase::SCI_INDICSETOUTLINEALPHA, arg(indicator), 160L);
        box->SendScintilla(QsciScintillaBase::SCI_INDICSETUNDER, arg(indicator), 1L);
    }
}

void fill(CodeBox *box, int indicator, long start, long end)
{
    // An empty place gets no mark, but it stays in the session and can still be selected.
    if (end <= start)
        return;
    // The fill call takes no indicator, so the one to fill has to be made current first.
    box->SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, arg(indicator));
    box->SendScintilla(QsciScintillaBase::SCI_INDICATORFILLRANGE, arg(start), end - start);
}

void clearIndicator(CodeBox *box, int indicator)
{
    box->SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, arg(indicator));
    box->SendScintilla(QsciScintillaBase::SCI_INDICATORCLEARRANGE, 0UL,
                       box->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
}

// The UTF-8 offsets of positions (UTF-16) in a text, in one pass over it.
std::vector<long> utf8Offsets(QStringView text, const std::vector<qsizetype> &positions)
{
    // Indexes are sorted instead of the positions, so each offset returns to its caller's slot:
    // positions {5, 2} are visited as indexes 1, 0.
    std::vector<std::size_t> order(positions.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return positions[a] < positions[b]; });
    std::vector<long> offsets(positions.size());
    long bytes = 0;
    qsizetype at = 0;
    for (std::size_t index : order) {
        // A position past the end counts as the end of the text.
        const qsizetype position = std::min(positions[index], text.size());
        for (; at < position; ++at) {
            const char16_t unit = text[at].unicode();
            // A surrogate pair counts its 4 bytes at the high half and none at the low one. In
            // "aé" followed by an emoji, the positions 0 to 4 give 1, 3, 7 and 7 after the leading
            // 0.
            bytes += unit < 0x80                    ? 1
                     : unit < 0x800                 ? 2
                     : QChar::isHighSurrogate(unit) ? 4
                     : QChar::isLowSurrogate(unit)  ? 0
                                                    : 3;
        }
        offsets[index] = bytes;
    }
    return offsets;
}

// The byte ranges of a text's fields, from a byte position of the box on.
std::vector<FieldSession::Field> byteFields(long start, const FieldedText &text)
{
    // Each place adds its start and then its end. The second loop below must go through the fields
    // in the same order, as it takes the offsets two at a time. With start 100 and the text "é =
    // x", a place at 4 of length 1 becomes 105 to 106.
    std::vector<qsizetype> positions;
    for (const TextField &field : text.fields)
        for (const TextSpan &place : field.places) {
            positions.push_back(place.start);
            positions.push_back(place.start + place.length);
        }
    const std::vector<long> offsets = utf8Offsets(text.text, positions);
    std::vector<FieldSession::Field> fields;
    std::size_t next = 0;
    for (const TextField &field : text.fields) {
        FieldSession::Field made{field.number, {}};
        for (std::size_t i = 0; i < field.places.size(); ++i, next += 2)
            made.places.push_back({start + offsets[next], start + offsets[next + 1]});
        fields.push_back(std::move(made));
    }
    return fields;
}

} // namespace

FieldSession &FieldSession::of(CodeBox *box)
{
    // The session is a direct child of the box, so it is found again here and is deleted with the
    // box.
    if (auto *made = box->findChild<FieldSession *>(QString(), Qt::FindDirectChildrenOnly))
        return *made;
    return *new FieldSession(box);
}

FieldSession::FieldSession(CodeBox *box) : QObject(box), box_(box)
{
    box->installEventFilter(this);
    // The ranges have to follow each change as it happens, since the next one's position already
    // counts it. Painting waits for textChanged, as marks must not be changed inside a
    // modification.
    connect(box, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char *, int length, int, int, int, int, int, int) {
                onModified(position, type, length);
            });
    connect(box, &QsciScintilla::cursorPositionChanged, this, &FieldSession::onCaretMoved);
    connect(box, &QsciScintilla::textChanged, this, &FieldSession::paint);
}

// The fields must come in the order Tab visits them, with number 0, the final place, last: next
// ends the session when it reaches it. All ranges are byte positions in the box.
void FieldSession::start(Range region, std::vector<Field> fields)
{
    end();
    // Only the final place: no field mode, the caret goes there.
    const bool onlyFinal = std::all_of(fields.begin(), fields.end(), [](const Field &f) { return f.number == 0; });
    if (onlyFinal) {
        // With no fields at all the test above holds too, and the caret goes to the end of the
        // region.
        const long caret =
            fields.empty() || fields.front().places.empty() ? region.end : fields.front().places.front().start;
        box_->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, arg(caret));
        return;
    }
    defineIndicators(box_);
    // Typing and pasting go into each place of the field at once.
    box_->SendScintilla(QsciScintillaBase::SCI_SETADDITIONALSELECTIONTYPING, 1UL);
    box_->SendScintilla(QsciScintillaBase::SCI_SETMULTIPASTE, 1UL);
    region_ = region;
    fields_ = std::move(fields);
    active_ = true;
    // From -1 the call of next below begins at the first field. The signal goes out before it, so
    // a session that ends at once still sends true and then false.
    current_ = -1;
    emit activeChanged(true);
    next();
    paint();
}

int FieldSession::currentNumber() const
{
    // -1 stands for no current field.
    return active_ && current_ >= 0 && current_ < int(fields_.size()) ? fields_[std::size_t(current_)].number : -1;
}

std::vector<std::pair<long, long>> FieldSession::places(int number) const
{
    // Positions are bytes and follow the edits made so far. Places removed by an edit are left
    // out, and with no session the result is empty.
    std::vector<std::pair<long, long>> found;
    for (const Field &field : fields_)
        if (field.number == number)
            for (const Range &place : field.places)
                if (!place.gone)
                    found.emplace_back(place.start, place.end);
    return found;
}

void FieldSession::next()
{
    if (!active_)
        return;
    // Fields whose places have all gone are passed over. With fields 1, 2 and 0, Tab in field 1
    // selects field 2, and Tab there ends the session at the final place.
    for (int index = current_ + 1; index < int(fields_.size()); ++index) {
        const Field &field = fields_[std::size_t(index)];
        const auto kept =
            std::find_if(field.places.begin(), field.places.end(), [](const Range &r) { return !r.gone; });
        if (kept == field.places.end())
            continue;
        if (field.number == 0) {
            // The final place ends field mode with the caret there.
            finish(kept->start);
            return;
        }
        select(index);
        return;
    }
    // No field is left and there was no final place, so the caret goes behind the text.
    finish(region_.end);
}

void FieldSession::previous()
{
    if (!active_)
        return;
    // Going back passes over removed fields in the same way, but never ends the session.
    for (int index = current_ - 1; index >= 0; --index) {
        const Field &field = fields_[std::size_t(index)];
        if (std::any_of(field.places.begin(), field.places.end(), [](const Range &r) { return !r.gone; })) {
            select(index);
            return;
        }
    }
    select(current_); // the first field stays
}

void FieldSession::select(int index)
{
    current_ = index;
    bool first = true;
    for (const Range &place : fields_[std::size_t(index)].places) {
        if (place.gone)
            continue;
        // The first place replaces the selection and the others are added to it. The caret is at
        // each place's end and the anchor at its start, so what is typed replaces the default text
        // in all of them: places 10 to 14 and 30 to 34 change together.
        box_->SendScintilla(first ? QsciScintillaBase::SCI_SETSELECTION : QsciScintillaBase::SCI_ADDSELECTION,
                            arg(place.end), place.start);
        first = false;
    }
    // The selection added last becomes the main one, so the first is made main again before
    // scrolling to it.
    box_->SendScintilla(QsciScintillaBase::SCI_SETMAINSELECTION, 0UL);
    box_->SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
    paint();
}

void FieldSession::finish(long caret)
{
    // The position is passed by value, so it outlives the fields that end clears. As end keeps the
    // main selection, the move comes after it and leaves a bare caret.
    end();
    box_->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, arg(caret));
}

void FieldSession::end()
{
    if (!active_)
        return;
    // Cleared before the selection is set below, so a caret signal from that finds no active
    // session and does not end it twice.
    active_ = false;
    current_ = -1;
    fields_.clear();
    clearMarks();
    // One caret again, where the main one is.
    const long caret = box_->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const long anchor = box_->SendScintilla(QsciScintillaBase::SCI_GETANCHOR);
    // Setting one selection drops the additional ones. The anchor is kept, so after Escape a
    // selected default stays selected.
    box_->SendScintilla(QsciScintillaBase::SCI_SETSELECTION, arg(caret), anchor);
    emit activeChanged(false);
}

void FieldSession::drop()
{
    // Inside a change nothing may change the text's marks or the selection: the marks go after it.
    active_ = false;
    current_ = -1;
    fields_.clear();
    // A new session may have started before this runs; its marks are then left alone.
    QTimer::singleShot(0, this, [this] {
        if (!active_)
            clearMarks();
    });
    emit activeChanged(false);
}

void FieldSession::clearMarks()
{
    clearIndicator(box_, FieldIndicator);
    clearIndicator(box_, CurrentFieldIndicator);
}

void FieldSession::paint()
{
    if (!active_)
        return;
    // Marks are made anew from the tracked ranges, so it does not matter how the edit stretched or
    // split the old ones.
    clearMarks();
    for (int index = 0; index < int(fields_.size()); ++index) {
        const Field &field = fields_[std::size_t(index)];
        // The final place is only a caret position and is not painted.
        if (field.number == 0)
            continue;
        for (const Range &place : field.places)
            if (!place.gone)
                fill(box_, index == current_ ? CurrentFieldIndicator : FieldIndicator, place.start, place.end);
    }
}

void FieldSession::onModified(int position, int type, int length)
{
    if (!active_)
        return;
    if (type & (QsciScintillaBase::SC_PERFORMED_UNDO | QsciScintillaBase::SC_PERFORMED_REDO)) {
        // The text is no longer what was inserted and typed.
        drop();
        return;
    }
    const long at = position;
    const long count = length;
    if (type & QsciScintillaBase::SC_MOD_BEFOREINSERT) {
        // Text typed at the edge of the current field goes into it; at the edge of another, beside it.
        auto moved = [&](Range &range, bool grows) {
            // Inserting 3 bytes at 14 turns a current place 10 to 14 into 10 to 17 and leaves
            // another one as it is. At 10 the current place becomes 10 to 17 and another one 13 to
            // 17.
            if (at < range.start || (at == range.start && !grows)) {
                range.start += count;
                range.end += count;
            } else if (at < range.end || (at == range.end && grows)) {
                range.end += count;
            }
        };
        // The region grows at both edges, so text typed there stays inside and the caret does not
        // leave it.
        moved(region_, true);
        for (int index = 0; index < int(fields_.size()); ++index)
            for (Range &place : fields_[std::size_t(index)].places)
                moved(place, index == current_);
    } else if (type & QsciScintillaBase::SC_MOD_BEFOREDELETE) {
        const long stop = at + count;
        // An empty region has no text to lose, so it does not count as removed.
        if (at <= region_.start && stop >= region_.end && region_.end > region_.start) {
            // The whole inserted text went.
            drop();
            return;
        }
        // A position inside the removed bytes falls to their start, and one behind them moves
        // back. Removing 10 to 15 takes 8 to 8, 12 to 10 and 20 to 15.
        auto mapped = [&](long x) { return x <= at ? x : (x < stop ? at : x - count); };
        region_ = {mapped(region_.start), mapped(region_.end)};
        for (int index = 0; index < int(fields_.size()); ++index)
            for (Range &place : fields_[std::size_t(index)].places) {
                // A field removed with the text around it (a field inside another's default) goes.
                const bool covered = place.end > place.start ? at <= place.start && place.end <= stop
                                                             : at < place.start && place.start < stop;
                // Typing over the current field first deletes its default, so that field is kept,
                // though empty. When 10 to 15 is removed, another place at 10 to 13 goes, an empty
                // one at 12 goes, and an empty one at 10 stays, as it is only at the edge.
                if (covered && index != current_)
                    place.gone = true;
                place = {mapped(place.start), mapped(place.end), place.gone};
            }
    }
}

void FieldSession::onCaretMoved()
{
    if (!active_)
        return;
    const long caret = box_->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    // Both ends of the region count as inside, so a caret right behind the inserted text keeps the
    // session.
    if (caret < region_.start || caret > region_.end)
        end();
}

bool FieldSession::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == box_ && active_ &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonRelease))
        // Where the key or the click left the caret, once it is handled.
        QTimer::singleShot(0, this, &FieldSession::onCaretMoved);
    // While a list is open, Tab and Escape belong to it and are passed on.
    if (watched != box_ || !active_ || event->type() != QEvent::KeyPress || box_->isListActive())
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (key->key() == Qt::Key_Tab && modifiers == Qt::NoModifier) {
        next();
        // The key is used up here, so no tab is typed over the selected field.
        return true;
    }
    // Shift+Tab can arrive as a key of its own or as Tab with the modifier.
    if (key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && modifiers == Qt::ShiftModifier)) {
        previous();
        return true;
    }
    if (key->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        end();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void insertFieldedText(CodeBox *box, const FieldedText &text)
{
    FieldSession &session = FieldSession::of(box);
    // An older session must end before the edit, or it would track the replacement as its own. It
    // also brings several selections down to one before the range is read.
    session.end();
    const QByteArray bytes = text.text.toUtf8();
    const long from = box->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
    const long to = box->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND);
    // Scintilla refuses edits while read-only is set, so it is lifted for this replacement and
    // then put back as it was.
    const long readOnly = box->SendScintilla(QsciScintillaBase::SCI_GETREADONLY);
    box->SendScintilla(QsciScintillaBase::SCI_SETREADONLY, 0UL);
    // The removal and the insertion become one step to undo.
    box->SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
    box->SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, arg(from), to);
    // The length is given, so NUL characters in the text are inserted too.
    box->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()),
                       bytes.constData());
    box->SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
    box->SendScintilla(QsciScintillaBase::SCI_SETREADONLY, arg(readOnly));
    // The session starts after the insertion, so its ranges need no shifting: 12 bytes put in at
    // 40 give the region 40 to 52.
    session.start({from, from + long(bytes.size())}, byteFields(from, text));
    box->SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
}

void enterFieldMode(CodeBox *box, long start, const FieldedText &text)
{
    // The text is already in the box. With no field but the final place nothing is done, and the
    // caret stays where it is.
    if (std::none_of(text.fields.begin(), text.fields.end(), [](const TextField &f) { return f.number != 0; }))
        return;
    // The offset of the text's end is its length in bytes.
    const long length = utf8Offsets(text.text, {text.text.size()}).front();
    FieldSession::of(box).start({start, start + length}, byteFields(start, text));
}

void highlightFieldSyntax(CodeBox *box, const std::vector<TextSpan> &spans)
{
    // Old marks go first, so an empty list of spans just removes them.
    clearIndicator(box, FieldIndicator);
    if (spans.empty())
        return;
    defineIndicators(box);
    std::vector<qsizetype> positions;
    for (const TextSpan &span : spans) {
        positions.push_back(span.start);
        positions.push_back(span.start + span.length);
    }
    // The spans count from the start of the whole text, so the offsets are positions in the box
    // without a shift.
    const std::vector<long> offsets = utf8Offsets(box->heldText(), positions);
    for (std::size_t i = 0; i + 1 < offsets.size(); i += 2)
        fill(box, FieldIndicator, offsets[i], offsets[i + 1]);
}

} // namespace vantrel

namespace vantrel {

QString selectionText(CodeBox *box)
{
    // Only the main selection is read; with a field of several places selected, that is its first
    // place.
    const long main = box->SendScintilla(QsciScintillaBase::SCI_GETMAINSELECTION);
    const long start = box->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONNSTART, arg(main));
    const long end = box->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONNEND, arg(main));
    return end > start ? box->text(int(start), int(end)) : QString();
}

std::vector<std::pair<long, long>> fieldMarks(CodeBox *box)
{
    std::vector<std::pair<long, long>> marks;
    const long length = box->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    long position = 0;
    while (position < length) {
        // Runs with and without the mark alternate, and the end of either is returned. With a mark
        // at 4 to 8 in 20 bytes, the runs are 0 to 4, 4 to 8 and 8 to 20, and only the second is
        // kept. Marks that touch come out as one, and the current field, having another indicator,
        // is not among them.
        const long end = box->SendScintilla(QsciScintillaBase::SCI_INDICATOREND, arg(FieldIndicator), position);
        if (box->SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT, arg(FieldIndicator), position) != 0)
            marks.emplace_back(position, end);
        // An end that does not move on would keep the loop here for good.
        if (end <= position)
            break;
        position = end;
    }
    return marks;
}

} // namespace vantrel
