/*
 * Filters what is typed into a line edit, one key press or input method commit at a time. Both
 * paths ask accepts() about the characters before QLineEdit gets them. The alignment set from
 * outside shows only without the focus, so the two focus handlers switch it.
 */
#include "filtered_edit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

#include <algorithm>
#include <optional>

namespace vantrel {

namespace {

constexpr QChar Backspace(u'\b');

// The characters a key press types, counted as a filter must see them: Ctrl with a letter (or one
// of @ [ \ ] ^ _) types the control character of that letter, Delete types nothing.
std::optional<QString> typedText(const QKeyEvent *event)
{
    const int key = event->key();
    // Tested before the text, since Delete can arrive carrying U+007F, which the filter would
    // refuse.
    if (key == Qt::Key_Delete)
        return std::nullopt;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // AltGr arrives as Ctrl+Alt and types ordinary characters.
    if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier)) {
        // Ctrl+C gives 0x43 - 0x40 = 3, refused while validating unless listed; Ctrl+H gives 8,
        // which accepts() lets through as Backspace.
        if (key >= Qt::Key_At && key <= Qt::Key_Underscore)
            return QString(QChar(char16_t(key - Qt::Key_At)));
        return std::nullopt;
    }
    if (event->text().isEmpty())
        return std::nullopt;
    return event->text();
}

} // namespace

FilteredEdit::FilteredEdit(QWidget *parent)
    : QLineEdit(parent), colorDisabled_(palette().color(QPalette::Active, QPalette::Base))
{
    setColorDisabled(colorDisabled_);
}

void FilteredEdit::setTextAlignment(Qt::Alignment alignment)
{
    alignment_ = alignment;
    // With the focus the text stays left; focusOutEvent applies the new value later.
    if (!hasFocus())
        setAlignment(alignment_ | Qt::AlignVCenter);
}

void FilteredEdit::setColorDisabled(const QColor &color)
{
    colorDisabled_ = color;
    QPalette colours = palette();
    colours.setColor(QPalette::Disabled, QPalette::Base, color);
    setPalette(colours);
}

// An empty validChars_ with validation on lets in only Backspace.
bool FilteredEdit::accepts(QChar c) const { return !validateChars_ || c == Backspace || validChars_.contains(c); }

void FilteredEdit::keyPressEvent(QKeyEvent *event)
{
    const std::optional<QString> typed = typedText(event);
    // One refused character drops the whole key press, where an input method commit loses only
    // that character.
    if (typed && !std::all_of(typed->cbegin(), typed->cend(), [this](QChar c) { return accepts(c); })) {
        event->accept(); // dropped: no beep, no message
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void FilteredEdit::inputMethodEvent(QInputMethodEvent *event)
{
    const QString commit = event->commitString();
    QString kept;
    for (QChar c : commit)
        if (accepts(c))
            kept += c;
    if (kept == commit) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // With only digits valid, a commit of "1a2" goes on as "12"; the preedit text and replacement
    // range are carried over unchanged.
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
}

void FilteredEdit::focusInEvent(QFocusEvent *event)
{
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QLineEdit::focusInEvent(event);
}

void FilteredEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    setAlignment(alignment_ | Qt::AlignVCenter);
}

} // namespace vantrel
