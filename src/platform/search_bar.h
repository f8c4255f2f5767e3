#pragma once

#include "text_search.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QsciScintilla;

namespace vantrel {

// The find and replace bar of a code box, shown below its text: a find field, a replace field with
// Replace and Replace All, and match case, whole word, regular expression and "in selection". What
// it did is said in a short line beside Find Next ("3 replaced", "Not found"). Escape in a field
// hides it and gives the box the focus back.
class SearchBar : public QWidget {
    Q_OBJECT
public:
    SearchBar(QsciScintilla &box, QWidget *parent);

    // Shows the bar, with the replace row when asked for, and puts the focus in the find field. A
    // selection within one line becomes the text to find; one across lines is where Replace All works.
    void showFor(bool replacing);
    // Finds the field's text again with the bar's options; shows the bar when it has none.
    void findAgain(bool backwards = false);
    void replace();
    void replaceAll();

    QLineEdit *findField() const { return findField_; }
    QLineEdit *replaceField() const { return replaceField_; }
    SearchOptions options() const;
    // The height the bar takes in the box.
    int barHeight() const;

signals:
    // The bar was shown or hidden: the box makes room for it.
    void shownChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    // Keys the bar's controls leave go no further: the box would take them as edits of its text.
    void keyPressEvent(QKeyEvent *event) override;
    // Tab moves between the bar's controls; the box would take it as text.
    bool focusNextPrevChild(bool next) override;

private:
    void tell(SearchResult result);
    void setReplaceRowShown(bool shown);

    QsciScintilla &box_;
    QLineEdit *findField_;
    QLineEdit *replaceField_;
    QPushButton *findNextButton_;
    QPushButton *replaceButton_;
    QPushButton *replaceAllButton_;
    QCheckBox *matchCaseBox_;
    QCheckBox *wholeWordBox_;
    QCheckBox *regularExpressionBox_;
    QCheckBox *inSelectionBox_;
    QLabel *statusLabel_;
    QList<QWidget *> tabChain_;
};

} // namespace vantrel
