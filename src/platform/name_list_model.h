#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QStringList>

#include <vector>

namespace vantrel {

// An ordered list of names as a model of one column: their UTF-8 bytes one after another in one
// buffer, and where each starts. A list of many thousands fills, empties and is saved at about the
// cost of copying their bytes; a name becomes a text only when it is shown or asked for.
class NameListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : count(); }
    QVariant data(const QModelIndex &index, int role) const override;

    int count() const { return int(starts_.size()); }
    // The bytes of the name on a row, 0 <= row < count(): valid until the list changes.
    QByteArrayView at(int row) const;
    QString text(int row) const;
    // Every name in list order, as texts or as views of their bytes (valid until the list changes).
    QStringList items() const;
    std::vector<QByteArrayView> utf8Items() const;
    // The first row holding exactly that name, or -1.
    int indexOf(const QString &name) const;
    int indexOf(QByteArrayView utf8Name) const;

    // Replaces every name (views are told of a reset).
    void assign(const std::vector<QByteArrayView> &names);
    void assign(const QStringList &names);
    void append(const QStringList &names);
    // Takes a row off the list; a row outside the list is ignored.
    void remove(int row);

private:
    void put(QByteArrayView name);

    QByteArray bytes_;
    std::vector<qsizetype> starts_;
};

} // namespace vantrel
