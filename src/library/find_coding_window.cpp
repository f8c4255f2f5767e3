#include "find_coding_window.h"

#include "coding_catalog.h"
#include "coding_library.h"
#include "coding_panel.h"
#include "coding_types.h"

#include "platform/guard.h"
#include "platform/name_list_model.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace vantrel {

namespace {

// The pause in typing after which the results follow the query.
constexpr int TypingPause = 250;
// Reading that takes longer than this shows its progress.
constexpr int ProgressDelay = 500;

enum Column { TypeColumn, NameColumn, FoundColumn };

// The entries of the catalogue's seven lists, in tab order and list order.
QList<ListedCoding> listedCodings(const CodingCatalog &catalog)
{
    QList<ListedCoding> listed;
    for (int type = 0; type < CodingTypeCount; ++type) {
        const NameListModel &list = catalog.list(type);
        for (int row = 0; row < list.count(); ++row)
            listed.append({type, row, list.text(row)});
    }
    return listed;
}

// The position of a found coding in its list now: where it was when the search ran, or, when the
// list has changed since, the first entry of that name; -1 when it is no longer listed.
int currentRow(const NameListModel &list, const FoundCoding &found)
{
    if (found.row < list.count() && list.text(found.row) == found.name)
        return found.row;
    return list.indexOf(found.name);
}

} // namespace

FindCodingWindow::FindCodingWindow(Dialogs &dialogs, const CodingLibrary &library, CodingPanel &panel,
                                   QWidget *mainWindow)
    : QDialog(mainWindow), dialogs_(dialogs), library_(library), panel_(panel)
{
    setObjectName(QStringLiteral("FindCoding"));
    setWindowTitle(QStringLiteral("Find Coding"));
    setModal(false);
    resize(560, 360);

    query_ = new QLineEdit(this);
    query_->setObjectName(QStringLiteral("Query"));
    query_->setPlaceholderText(QStringLiteral("Words in a name, description or code"));
    query_->setClearButtonEnabled(true);

    results_ = new QTreeWidget(this);
    results_->setObjectName(QStringLiteral("Results"));
    results_->setHeaderLabels({QStringLiteral("Type"), QStringLiteral("Name"), QStringLiteral("Found in")});
    results_->setRootIsDecorated(false);
    results_->setUniformRowHeights(true);
    results_->setAllColumnsShowFocus(true);
    results_->setSelectionMode(QAbstractItemView::SingleSelection);
    results_->header()->resizeSection(TypeColumn, 70);
    results_->header()->resizeSection(NameColumn, 150);

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("Progress"));
    progress_->setFormat(QStringLiteral("Reading the library: %v of %m codings"));
    progress_->hide();

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("Status"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(query_);
    layout->addWidget(results_, 1);
    layout->addWidget(progress_);
    layout->addWidget(status_);

    pause_.setSingleShot(true);
    pause_.setInterval(TypingPause);
    progressDelay_.setSingleShot(true);
    progressDelay_.setInterval(ProgressDelay);

    connect(query_, &QLineEdit::textChanged, this, [this] { pause_.start(); });
    connectGuarded(dialogs, &pause_, &QTimer::timeout, this, [this] { search(); });
    connect(&progressDelay_, &QTimer::timeout, this, [this] {
        if (search_.running())
            progress_->show();
    });
    connect(&search_, &CodingSearch::progressed, this, &FindCodingWindow::showProgress);
    connect(&search_, &CodingSearch::found, this, &FindCodingWindow::showResults);
    connectGuarded(dialogs, results_, &QTreeWidget::itemActivated, this,
                   [this](const QTreeWidgetItem *item, int) { goTo(item); });
    connectGuarded(dialogs, query_, &QLineEdit::returnPressed, this, [this] {
        if (!searching()) {
            goTo(results_->currentItem() ? results_->currentItem() : results_->topLevelItem(0));
            return;
        }
        // Typed faster than the search: go to the first result of what was typed when it comes.
        goWhenFound_ = true;
        if (pause_.isActive())
            search();
    });
}

void FindCodingWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    query_->setFocus();
    query_->selectAll();
}

bool FindCodingWindow::event(QEvent *event)
{
    // Coming back to the window, perhaps after adding or removing codings, shows the library as
    // it is now.
    if (event->type() == QEvent::WindowActivate && !query_->text().trimmed().isEmpty())
        pause_.start();
    return QDialog::event(event);
}

void FindCodingWindow::search()
{
    pause_.stop();
    if (queryWords(query_->text()).isEmpty()) {
        search_.cancel();
        showResults({});
        return;
    }
    search_.start(library_.homeFolder(), listedCodings(library_.catalog()), query_->text());
    progress_->setRange(0, 0);
    if (!progressDelay_.isActive() && !progress_->isVisible())
        progressDelay_.start();
}

void FindCodingWindow::showProgress(int done, int total)
{
    progress_->setRange(0, total);
    progress_->setValue(done);
}

void FindCodingWindow::showResults(const std::vector<FoundCoding> &results)
{
    progressDelay_.stop();
    progress_->hide();

    // The coding shown before stays the current one when it is still found.
    const QTreeWidgetItem *current = results_->currentItem();
    std::optional<FoundCoding> wasCurrent;
    if (current)
        wasCurrent = found_.at(current->data(TypeColumn, Qt::UserRole).toULongLong());
    found_ = results;
    results_->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(qsizetype(found_.size()));
    int keep = 0;
    for (std::size_t i = 0; i < found_.size(); ++i) {
        const FoundCoding &found = found_[i];
        auto *item = new QTreeWidgetItem({codingTypeName(found.type), found.name, found.shown});
        item->setData(TypeColumn, Qt::UserRole, quint64(i));
        items.append(item);
        if (wasCurrent && found.type == wasCurrent->type && found.name == wasCurrent->name &&
            found.row == wasCurrent->row)
            keep = int(i);
    }
    results_->addTopLevelItems(items);
    if (!items.isEmpty())
        results_->setCurrentItem(items.at(keep));

    if (queryWords(query_->text()).isEmpty())
        status_->clear();
    else if (found_.empty())
        status_->setText(QStringLiteral("No coding found"));
    else
        status_->setText(found_.size() == 1 ? QStringLiteral("1 coding found")
                                            : QStringLiteral("%1 codings found").arg(found_.size()));
    if (std::exchange(goWhenFound_, false) && !items.isEmpty())
        runGuarded(dialogs_, [this, first = items.constFirst()] { goTo(first); });
}

void FindCodingWindow::goTo(const QTreeWidgetItem *item)
{
    if (!item)
        return;
    const FoundCoding &found = found_.at(item->data(TypeColumn, Qt::UserRole).toULongLong());
    const int row = currentRow(library_.catalog().list(found.type), found);
    if (row < 0) {
        search(); // removed since the search: show the library as it is now
        return;
    }
    panel_.showCoding(found.type, row);
}

} // namespace vantrel
