#pragma once

#include <QListView>
#include <QStringList>

#include <optional>
#include <vector>

namespace vantrel {

class NameListModel;

// A list box of names, one selectable at a time, showing a NameListModel: a model of its own, or
// one that it shares with others (the coding catalogue's lists). Changes made through the list
// change the model it shows. When the model is filled again the selected name stays selected if it
// is still there; a removed selected entry leaves nothing selected; neither is told as a selection.
class NameList : public QListView {
    Q_OBJECT
public:
    // Shows the names given, which the list does not own, or a model of its own.
    explicit NameList(QWidget *parent = nullptr, NameListModel *names = nullptr);

    // Shows another model, which the list does not own.
    void showNames(NameListModel *names);

    int count() const;
    // The name on a row, 0 <= row < count().
    QString text(int row) const;
    // Every name in list order.
    QStringList items() const;
    // The first row holding exactly that name, or -1.
    int indexOf(const QString &name) const;
    // Every name in list order as its UTF-8 bytes, where the list holds them: valid until the list
    // changes.
    std::vector<QByteArrayView> utf8Items() const;

    // Replaces every name; nothing is selected afterwards.
    void setItems(const QStringList &names);
    // The same with the names given as UTF-8.
    void setUtf8Items(const std::vector<QByteArrayView> &names);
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
    NameListModel *names_ = nullptr;
    std::optional<QByteArray> keptSelection_;
    bool removingSelection_ = false;
};

} // namespace vantrel
