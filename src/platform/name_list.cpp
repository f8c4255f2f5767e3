#include "name_list.h"

#include "utf8_text.h"

#include <QAbstractListModel>
#include <QItemSelectionModel>

#include <cstring>

namespace vantrel {

// The names of one list box as a model of one column: their UTF-8 bytes one after another, and
// where each starts.
class NameListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : count(); }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= count())
            return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return utf8Text(at(index.row()));
        return {};
    }

    int count() const { return int(starts_.size()); }

    QByteArrayView at(int row) const
    {
        const qsizetype start = starts_[size_t(row)];
        const qsizetype end = size_t(row) + 1 < starts_.size() ? starts_[size_t(row) + 1] : bytes_.size();
        return QByteArrayView(bytes_).sliced(start, end - start);
    }

    void assign(const std::vector<QByteArrayView> &names)
    {
        beginResetModel();
        qsizetype length = 0;
        for (QByteArrayView name : names)
            length += name.size();
        bytes_ = QByteArray(length, Qt::Uninitialized);
        starts_.resize(names.size());
        qsizetype at = 0;
        for (size_t row = 0; row < names.size(); ++row) {
            starts_[row] = at;
            if (!names[row].isEmpty()) // an empty name may point nowhere
                std::memcpy(bytes_.data() + at, names[row].data(), size_t(names[row].size()));
            at += names[row].size();
        }
        endResetModel();
    }

    void append(const QStringList &names)
    {
        if (names.isEmpty())
            return;
        beginInsertRows({}, count(), count() + int(names.size()) - 1);
        for (const QString &name : names)
            put(name.toUtf8());
        endInsertRows();
    }

    void remove(int row)
    {
        beginRemoveRows({}, row, row);
        const qsizetype length = at(row).size();
        bytes_.remove(starts_[size_t(row)], length);
        starts_.erase(starts_.begin() + row);
        for (auto later = starts_.begin() + row; later != starts_.end(); ++later)
            *later -= length;
        endRemoveRows();
    }

private:
    void put(QByteArrayView name)
    {
        starts_.push_back(bytes_.size());
        bytes_.append(name);
    }

    QByteArray bytes_;
    std::vector<qsizetype> starts_;
};

NameList::NameList(QWidget *parent) : QListView(parent), names_(new NameListModel(this))
{
    setModel(names_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &NameList::itemSelectionChanged);
}

int NameList::count() const { return names_->count(); }

QString NameList::text(int row) const { return utf8Text(names_->at(row)); }

QStringList NameList::items() const
{
    QStringList names;
    names.reserve(count());
    for (int row = 0; row < count(); ++row)
        names.append(text(row));
    return names;
}

int NameList::indexOf(const QString &name) const
{
    // Every name held decodes to valid UTF-16, so a name that is not valid UTF-16 is not held; any
    // other is held exactly when its UTF-8 bytes are.
    if (!QStringView(name).isValidUtf16())
        return -1;
    const QByteArray bytes = name.toUtf8();
    for (int row = 0; row < count(); ++row)
        if (names_->at(row) == bytes)
            return row;
    return -1;
}

std::vector<QByteArrayView> NameList::utf8Items() const
{
    std::vector<QByteArrayView> names;
    names.reserve(size_t(count()));
    for (int row = 0; row < count(); ++row)
        names.push_back(names_->at(row));
    return names;
}

void NameList::setItems(const QStringList &names)
{
    std::vector<QByteArray> encoded;
    encoded.reserve(size_t(names.size()));
    for (const QString &name : names)
        encoded.push_back(name.toUtf8());
    setUtf8Items({encoded.cbegin(), encoded.cend()});
}

void NameList::setUtf8Items(const std::vector<QByteArrayView> &names) { names_->assign(names); }

void NameList::addItem(const QString &name) { names_->append({name}); }

void NameList::addItems(const QStringList &names) { names_->append(names); }

void NameList::removeItem(int row)
{
    if (row >= 0 && row < count())
        names_->remove(row);
}

void NameList::clear() { setUtf8Items({}); }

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
