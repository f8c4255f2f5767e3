#pragma once

#include <QListView>
#include <QStringList>

namespace vantrel {

class NameListModel;

// A list box of names, one selectable at a time. The names are held as one list of texts, so a
// list of many thousands fills, empties and is read back at the cost of the texts alone.
class NameList : public QListView {
    Q_OBJECT
public:
    explicit NameList(QWidget *parent = nullptr);

    int count() const;
    // The name on a row, 0 <= row < count().
    QString text(int row) const;
    // Every name in list order, as held (no copy of the texts is made).
    const QStringList &items() const;

    // Replaces every name; nothing is selected afterwards.
    void setItems(QStringList names);
    void addItem(const QString &name);
    void addItems(const QStringList &names);
    // Takes a row off the list; a row outside the list is ignored.
    void removeItem(int row);
    void clear();

    // The row of the current entry, or -1.
    int currentRow() const;
    // Makes a row current and the one selected entry, as a click on it does.
    void setCurrentRow(int row);
    // The row of the selected entry, or -1 when nothing is selected.
    int selectedRow() const;

signals:
    // The selection changed, by the user or by setCurrentRow().
    void itemSelectionChanged();

private:
    NameListModel *names_;
};

} // namespace vantrel
