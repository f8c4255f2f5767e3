#pragma once

#include "coding_index.h"
#include "coding_search.h"

#include <QDialog>
#include <QTimer>

#include <vector>

class QLabel;
class QLineEdit;
class QProgressBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace vantrel {

class CodingLibrary;
class CodingPanel;
class Dialogs;

// "Find Coding": one search over the names, descriptions and code of the codings in the seven
// lists. Going to a result selects its tab and entry in the main window as a click in the list
// does; the window stays open for the next one. Not modal; Escape closes it.
class FindCodingWindow : public QDialog {
    Q_OBJECT
public:
    FindCodingWindow(Dialogs &dialogs, const CodingLibrary &library, CodingPanel &panel, QWidget *mainWindow);

    // A search is waiting for the typing to pause, or running.
    bool searching() const { return pause_.isActive() || search_.running(); }

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void search();
    void showResults(const std::vector<FoundCoding> &results);
    void showProgress(int done, int total);
    void goTo(const QTreeWidgetItem *item);

    Dialogs &dialogs_;
    const CodingLibrary &library_;
    CodingPanel &panel_;
    QLineEdit *query_;
    QTreeWidget *results_;
    QProgressBar *progress_;
    QLabel *status_;
    QTimer pause_;
    QTimer progressDelay_;
    CodingSearch search_;
    std::vector<FoundCoding> found_;
    bool goWhenFound_ = false;
};

} // namespace vantrel
