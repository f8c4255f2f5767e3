/*
 * Runs find and replace on a QScintilla box from a bar of fields, buttons and check boxes. Each
 * action reads the fields and options afresh, hands them to a search function along with the box,
 * and shows the outcome in the status label, with a beep when nothing was found or the pattern is
 * invalid. The bar does not place itself: it emits shownChanged() when it is shown or hidden, and
 * barHeight() then tells how much room it needs. It also handles Enter, Escape and Tab itself, so
 * that typing in the bar does not reach the box.
 */
#include "search_bar.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vantrel {

SearchBar::SearchBar(QsciScintilla &box, QWidget *parent) : QWidget(parent), box_(box)
{
    setObjectName(QStringLiteral("SearchBar"));
    setAutoFillBackground(true);
    auto named = [](auto *widget, const char *name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    findField_ = named(new QLineEdit(this), "FindField");
    findField_->setPlaceholderText(QStringLiteral("Find"));
    replaceField_ = named(new QLineEdit(this), "ReplaceField");
    replaceField_->setPlaceholderText(QStringLiteral("Replace with"));
    findNextButton_ = named(new QPushButton(QStringLiteral("Find Next"), this), "FindNextButton");
    replaceButton_ = named(new QPushButton(QStringLiteral("Replace"), this), "ReplaceButton");
    replaceAllButton_ = named(new QPushButton(QStringLiteral("Replace All"), this), "ReplaceAllButton");
    matchCaseBox_ = named(new QCheckBox(QStringLiteral("Match case"), this), "MatchCaseBox");
    wholeWordBox_ = named(new QCheckBox(QStringLiteral("Whole word"), this), "WholeWordBox");
    regularExpressionBox_ = named(new QCheckBox(QStringLiteral("Regular expression"), this), "RegularExpressionBox");
    regularExpressionBox_->setToolTip(
        QStringLiteral("ECMAScript syntax; \\1 to \\9 in the replacement are the groups"));
    inSelectionBox_ = named(new QCheckBox(QStringLiteral("In selection"), this), "InSelectionBox");
    inSelectionBox_->setToolTip(QStringLiteral("Replace All replaces only inside the selected text"));
    statusLabel_ = named(new QLabel(this), "SearchStatus");
    // Without auto-default, Enter in a dialog does not press one of these buttons. With focus by
    // Tab only, a mouse click leaves the caret in the field being typed in.
    for (QPushButton *button : {findNextButton_, replaceButton_, replaceAllButton_}) {
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::TabFocus);
    }

    auto *rows = new QGridLayout(this);
    rows->setContentsMargins(4, 3, 4, 3);
    rows->setHorizontalSpacing(4);
    rows->setVerticalSpacing(2);
    rows->addWidget(findField_, 0, 0);
    rows->addWidget(findNextButton_, 0, 1);
    rows->addWidget(statusLabel_, 0, 2);
    rows->addWidget(replaceField_, 1, 0);
    rows->addWidget(replaceButton_, 1, 1);
    rows->addWidget(replaceAllButton_, 1, 2);
    auto *options = new QHBoxLayout;
    options->setSpacing(8);
    for (QCheckBox *option : {matchCaseBox_, wholeWordBox_, regularExpressionBox_, inSelectionBox_})
        options->addWidget(option);
    options->addStretch();
    rows->addLayout(options, 2, 0, 1, 3);
    rows->setColumnStretch(0, 1);

    // The Tab order differs from the layout: it goes from one field straight to the other before
    // the buttons. focusNextPrevChild() walks this list and skips what is hidden.
    tabChain_ = {findField_,    replaceField_, findNextButton_,       replaceButton_, replaceAllButton_,
                 matchCaseBox_, wholeWordBox_, regularExpressionBox_, inSelectionBox_};

    // Enter and Escape stay in the fields: a line edit passes them on to the box.
    findField_->installEventFilter(this);
    replaceField_->installEventFilter(this);
    // The lambda drops the checked flag that clicked() carries, which would otherwise arrive as
    // findAgain()'s backwards argument.
    connect(findNextButton_, &QPushButton::clicked, this, [this] { findAgain(); });
    connect(replaceButton_, &QPushButton::clicked, this, &SearchBar::replace);
    connect(replaceAllButton_, &QPushButton::clicked, this, &SearchBar::replaceAll);
    // textEdited() reports only the user's typing, so a setText() from showFor() does not come
    // through here.
    connect(findField_, &QLineEdit::textEdited, statusLabel_, &QLabel::clear);
    // Hidden explicitly, so that showing the parent does not bring the bar up with it.
    hide();
}

SearchOptions SearchBar::options() const
{
    // The values are matched by position, so their order has to stay that of the fields of
    // SearchOptions.
    return {matchCaseBox_->isChecked(), wholeWordBox_->isChecked(), regularExpressionBox_->isChecked(),
            inSelectionBox_->isChecked()};
}

// The size hint leaves out hidden controls, so the height shrinks when the replace row is not
// shown.
int SearchBar::barHeight() const { return isVisible() ? sizeHint().height() : 0; }

void SearchBar::setReplaceRowShown(bool shown)
{
    for (QWidget *part : {static_cast<QWidget *>(replaceField_), static_cast<QWidget *>(replaceButton_),
                          static_cast<QWidget *>(replaceAllButton_), static_cast<QWidget *>(inSelectionBox_)})
        part->setVisible(shown);
}

void SearchBar::showFor(bool replacing)
{
    int lineFrom = 0, indexFrom = 0, lineTo = 0, indexTo = 0;
    box_.getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
    if (box_.hasSelectedText()) {
        // A selection within one line becomes the text to find. One over several lines, say 4 to
        // 9, is taken as the range to replace in, and only when replacing; a plain find leaves the
        // field and the option as they were.
        if (lineFrom == lineTo)
            findField_->setText(box_.selectedText());
        else if (replacing)
            inSelectionBox_->setChecked(true);
    }
    // A plain find while the replace row is already up keeps it; when the bar was hidden, the row
    // appears only if asked for.
    setReplaceRowShown(replacing || (isVisible() && replaceField_->isVisibleTo(this)));
    statusLabel_->clear();
    show();
    raise();
    // The box makes room for the bar, whose height the replace row changes.
    emit shownChanged();
    findField_->selectAll();
    findField_->setFocus();
}

void SearchBar::findAgain(bool backwards)
{
    // With nothing to look for, the bar opens for typing instead. Even if showFor() fills the
    // field from the selection, the search waits for the next call.
    if (findField_->text().isEmpty()) {
        showFor(false);
        return;
    }
    tell(findNextMatch(box_, findField_->text(), options(), backwards));
}

void SearchBar::replace() { tell(replaceAndFindNext(box_, findField_->text(), replaceField_->text(), options())); }

void SearchBar::replaceAll()
{
    const std::optional<int> count = replaceAllMatches(box_, findField_->text(), replaceField_->text(), options());
    // No count means the pattern could not be used, which is told apart from a valid pattern that
    // replaced nothing.
    if (!count) {
        tell(SearchResult::InvalidPattern);
        return;
    }
    statusLabel_->setText(*count == 1 ? QStringLiteral("1 replaced") : QStringLiteral("%1 replaced").arg(*count));
    if (*count == 0)
        QApplication::beep();
}

void SearchBar::tell(SearchResult result)
{
    // Found returns at once; the other two results break out of the switch to reach the beep.
    switch (result) {
    case SearchResult::Found: statusLabel_->clear(); return;
    case SearchResult::NotFound: statusLabel_->setText(QStringLiteral("Not found")); break;
    case SearchResult::InvalidPattern: statusLabel_->setText(QStringLiteral("Not a valid regular expression")); break;
    }
    QApplication::beep();
}

bool SearchBar::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses in the two fields are handled. Returning true below keeps a key from the
    // line edit and from the widgets above it, while false lets the line edit work as usual.
    if (event->type() != QEvent::KeyPress || (watched != findField_ && watched != replaceField_))
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (watched == replaceField_)
            replace();
        else
            findAgain(key->modifiers() & Qt::ShiftModifier);
        return true;
    case Qt::Key_Escape:
        // Hiding the bar takes the focus from its field, so the box is given it explicitly
        // afterwards.
        hide();
        box_.setFocus();
        return true;
    default: return false;
    }
}

// Keys that a control in the bar leaves unused end here instead of going on to the parent widget.
void SearchBar::keyPressEvent(QKeyEvent *event) { event->accept(); }

// Moves the focus in a ring within the bar. The base class is not called, so Tab does not lead out
// to the parent's controls.
bool SearchBar::focusNextPrevChild(bool next)
{
    QList<QWidget *> shown;
    for (QWidget *control : std::as_const(tabChain_))
        if (control->isVisibleTo(this) && control->isEnabled())
            shown << control;
    if (shown.isEmpty())
        return false;
    const qsizetype at = shown.indexOf(focusWidget());
    const qsizetype count = shown.size();
    // Adding count - 1 steps back without going negative: with five controls shown, back from 0
    // gives (0 + 4) % 5 = 4, and forward from 4 gives 0. When no listed control has the focus, the
    // first one gets it.
    const qsizetype to = at < 0 ? 0 : (at + (next ? 1 : count - 1)) % count;
    shown[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void SearchBar::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A spontaneous hide comes from the window system, as when the window is minimised, and asks
    // for no new layout. In the other case the bar is no longer visible by now, so barHeight()
    // already gives 0 to whoever receives the signal.
    if (!event->spontaneous())
        emit shownChanged();
}

} // namespace vantrel
