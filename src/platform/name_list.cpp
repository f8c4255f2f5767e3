#include "name_list.h"
#include "name_list_model.h"

#include "utf8_text.h"

#include <QItemSelectionModel>

#include <cstring>
#include <utility>

namespace vantrel {

QVariant NameListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return utf8Text(at(index.row()));
    return {};
}

QByteArrayView NameListModel::at(int row) const
{
    const qsizetype start = starts_[size_t(row)];
    const qsizetype end = size_t(row) + 1 < starts_.size() ? starts_[size_t(row) + 1] : bytes_.size();
    return QByteArrayView(bytes_).sliced(start, end - start);
}

QString NameListModel::text(int row) const { return utf8Text(at(row)); }

QStringList NameListModel::items() const
{
    QStringList names;
    names.reserve(count());
    for (int row = 0; row < count(); ++row)
        names.append(text(row));
    return names;
}

std::vector<QByteArrayView> NameListModel::utf8Items() const
{
    std::vector<QByteArrayView> names;
    names.reserve(size_t(count()));
    for (int row = 0; row < count(); ++row)
        names.push_back(at(row));
    return names;
}

int NameListModel::indexOf(const QString &name) const
{
    // Every name held decodes to valid UTF-16, so a name that is not valid UTF-16 is not held; any
    // other is held exactly when its UTF-8 bytes are.
    if (!QStringView(name).isValidUtf16())
        return -1;
    return indexOf(QByteArrayView(name.toUtf8()));
}

int NameListModel::indexOf(QByteArrayView utf8Name) const
{
    for (int row = 0; row < count(); ++row)
        if (at(row) == utf8Name)
            return row;
    return -1;
}

void NameListModel::assign(const std::vector<QByteArrayView> &names)
{
    beginResetModel();
    qsizetype length = 0;
    for (QByteArrayView name : names)
        length += name.size();
    // Built aside first: the names may be views of this list's own bytes.
    QByteArray bytes(length, Qt::Uninitialized);
    std::vector<qsizetype> starts(names.size());
    qsizetype at = 0;
    for (size_t row = 0; row < names.size(); ++row) {
        starts[row] = at;
        if (!names[row].isEmpty()) // an empty name may point nowhere
            std::memcpy(bytes.data() + at, names[row].data(), size_t(names[row].size()));
        at += names[row].size();
    }
    bytes_ = std::move(bytes);
    starts_ = std::move(starts);
    endResetModel();
}

void NameListModel::assign(const QStringList &names)
{
    std::vector<QByteArray> encoded;
    encoded.reserve(size_t(names.size()));
    for (const QString &name : names)
        encoded.push_back(name.toUtf8());
    assign(std::vector<QByteArrayView>(encoded.cbegin(), encoded.cend()));
}

void NameListModel::append(const QStringList &names)
{
    if (names.isEmpty())
        return;
    beginInsertRows({}, count(), count() + int(names.size()) - 1);
    for (const QString &name : names)
        put(name.toUtf8());
    endInsertRows();
}

void NameListModel::remove(int row)
{
    if (row < 0 || row >= count())
        return;
    beginRemoveRows({}, row, row);
    const qsizetype length = at(row).size();
    bytes_.remove(starts_[size_t(row)], length);
    starts_.erase(starts_.begin() + row);
    for (auto later = starts_.begin() + row; later != starts_.end(); ++later)
        *later -= length;
    endRemoveRows();
}

void NameListModel::put(QByteArrayView name)
{
    starts_.push_back(bytes_.size());
    bytes_.append(name);
}

NameList::NameList(QWidget *parent, NameListModel *names) : QListView(parent)
{
    // Every row is one line of text in one font: the view measures one row instead of asking for
    // each row's size after the list is shown, which took most of a start with 700,000 names.
    setUniformItemSizes(true);
    showNames(names ? names : new NameListModel(this));
}

void NameList::showNames(NameListModel *names)
{
    if (names_ == names)
        return;
    if (names_) {
        disconnect(names_, nullptr, this, nullptr);
        if (names_->parent() == this)
            names_->deleteLater();
    }
    names_ = names;
    // A removed selected entry leaves nothing selected, and a removal is not a click. Connected
    // before the view takes the model: the view's own handling hands the selection to a neighbour.
    connect(names_, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex &, int first, int last) {
        const int selected = selectedRow();
        removingSelection_ = selected >= first && selected <= last;
        blockSignals(true);
    });
    QItemSelectionModel *previous = selectionModel();
    setModel(names_);
    delete previous;
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &NameList::itemSelectionChanged);
    connect(names_, &QAbstractItemModel::rowsRemoved, this, [this] {
        if (std::exchange(removingSelection_, false))
            clearSelection();
        blockSignals(false);
    });
    // A list filled again keeps its selected name where the name is still there; that is not a
    // click either.
    connect(names_, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        const int selected = selectedRow();
        keptSelection_ = selected >= 0 ? std::optional<QByteArray>(names_->at(selected).toByteArray()) : std::nullopt;
        blockSignals(true);
    });
    connect(names_, &QAbstractItemModel::modelReset, this, [this] {
        if (keptSelection_) {
            const int row = names_->indexOf(QByteArrayView(*keptSelection_));
            keptSelection_.reset();
            if (row >= 0)
                selectionModel()->setCurrentIndex(names_->index(row), QItemSelectionModel::ClearAndSelect);
        }
        blockSignals(false);
    });
}

int NameList::count() const { return names_->count(); }

QString NameList::text(int row) const { return names_->text(row); }

QStringList NameList::items() const { return names_->items(); }

int NameList::indexOf(const QString &name) const { return names_->indexOf(name); }

std::vector<QByteArrayView> NameList::utf8Items() const { return names_->utf8Items(); }

void NameList::setItems(const QStringList &names) { names_->assign(names); }

void NameList::setUtf8Items(const std::vector<QByteArrayView> &names) { names_->assign(names); }

void NameList::addItem(const QString &name) { names_->append({name}); }

void NameList::addItems(const QStringList &names) { names_->append(names); }

void NameList::removeItem(int row) { names_->remove(row); }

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
