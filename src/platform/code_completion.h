#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

namespace vantrel {

class CodeBox;

// The word before a box's caret: the letters, digits, "_" and "-" just before it.
QString wordBeforeCaret(CodeBox *box);

// Completion in a code box: Ctrl+Space lists the choices for the word before the caret, one a
// line, the first selected. Typing on narrows the list to the longer word (and closes it when
// nothing matches or the word is gone); Up and Down move, Enter or Tab take the selected choice,
// Escape closes the list. Taking a choice selects the word in the box and hands the choice on,
// whose handler puts its text in place of the selection.
class CodeCompletion : public QObject {
    Q_OBJECT
public:
    // The lines shown for a word, in their order.
    using Choices = std::function<QStringList(const QString &word)>;
    // The line taken, by its row in the list shown, with the word (selected in the box).
    using Chosen = std::function<void(int row, const QString &word)>;

    CodeCompletion(CodeBox *box, Choices choices, Chosen chosen);

    // Lists the choices for the word before the caret; beeps when there are none.
    void show();
    bool isShown() const;
    // What the list shows, while it is shown.
    const QStringList &shownLines() const { return shown_; }

private:
    void refresh();
    void take(int id, const QString &line);

    CodeBox *box_;
    Choices choices_;
    Chosen chosen_;
    QStringList shown_;
    bool refreshing_ = false;
};

} // namespace vantrel
