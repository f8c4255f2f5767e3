#include "name_list.h"

#include <QAbstractListModel>
#include <QItemSelectionModel>

namespace vantrel {

// The names of one list box as a model of one column.
class NameListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : int(names.size()); }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= names.size())
            return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return names.at(index.row());
        return {};
    }

    void assign(QStringList replacement)
    {
        beginResetModel();
        names = std::move(replacement);
        endResetModel();
    }

    void append(const QStringList &added)
    {
        if (added.isEmpty())
            return;
        beginInsertRows({}, int(names.size()), int(names.size() + added.size() - 1));
        names.append(added);
        endInsertRows();
    }

    void remove(int row)
    {
        beginRemoveRows({}, row, row);
        names.removeAt(row);
        endRemoveRows();
    }

    QStringList names;
};

NameList::NameList(QWidget *parent) : QListView(parent), names_(new NameListModel(this))
{
    setModel(names_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &NameList::itemSelectionChanged);
}

int NameList::count() const { return int(names_->names.size()); }

QString NameList::text(int row) const { return names_->names.at(row); }

const QStringList &NameList::items() const { return names_->names; }

void NameList::setItems(QStringList names) { names_->assign(std::move(names)); }

void NameList::addItem(const QString &name) { names_->append({name}); }

void NameList::addItems(const QStringList &names) { names_->append(names); }

void NameList::removeItem(int row)
{
    if (row >= 0 && row < count())
        names_->remove(row);
}

void NameList::clear() { names_->assign({}); }

int NameList::currentRow() const { return currentIndex().row(); }

void NameList::setCurrentRow(int row)
{
    selectionModel()->setCurrentIndex(names_->index(row), QItemSelectionModel::ClearAndSelect);
}

int NameList::selectedRow() const
{
    const QModelIndexList selected = selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.constFirst().row();
}

} // namespace vantrel
