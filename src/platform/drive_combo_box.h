#pragma once

#include <QComboBox>
#include <QHash>

namespace vantrel {

// A chooser of the mounted file systems. Each remembers the folder last used on it, and choosing
// one offers that folder (its root the first time).
class DriveComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DriveComboBox(QWidget *parent = nullptr);

    // The root folder of the chosen file system, or an empty text when none is chosen.
    QString drive() const;

    // Chooses the file system that holds a folder and remembers the folder as its current one.
    // Raises no signal: the folder list beside it calls this when it moves.
    void setDirectory(const QString &folder);

    // Lists the mounted file systems again, keeping the choice where it can.
    void refresh();

signals:
    // The user chose a file system; the folder is the one last used on it.
    void driveChanged(const QString &folder);

protected:
    void showPopup() override;

private:
    QHash<QString, QString> currentFolders_;
};

} // namespace vantrel
