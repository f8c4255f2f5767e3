#pragma once

#include <QListWidget>

namespace vantrel {

// The files of one folder whose names match a mask. Listing a folder does not change the working
// folder; the directory list beside it does that.
class FileListBox : public QListWidget {
    Q_OBJECT
public:
    // Starts on the working folder with every file shown.
    explicit FileListBox(QWidget *parent = nullptr);

    // Patterns separated by ";" ("make.bat", "*.c;*.h"), matched without regard to letter case:
    // the kit's projects name their files in either case ("MAKE.BAT").
    QString mask() const { return mask_; }
    void setMask(const QString &mask);

    QString directory() const { return directory_; }
    // Lists a folder; a folder that cannot be read lists nothing.
    void setDirectory(const QString &path);

    // The full path of the chosen entry, or an empty text when none is chosen.
    QString fileName() const;

signals:
    // The user chose an entry, by mouse or by keyboard.
    void fileClicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fill();

    QString directory_;
    QString mask_ = QStringLiteral("*");
};

} // namespace vantrel
