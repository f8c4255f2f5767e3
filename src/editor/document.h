#pragma once

#include <QObject>
#include <QString>

namespace vantrel {

// The C file being edited: its path, whether it has a name (the path is where it is saved), and
// whether it is saved (nothing changed since it was last written or opened as saved). The main
// window shows the path as its caption and enables "Make" while the document is saved.
//
// The path stays when the document loses its name (New C File, New Project): the caption keeps
// showing the last file until another is opened or saved.
class Document : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const QString &path() const { return path_; }
    bool hasName() const { return named_; }
    bool isSaved() const { return saved_; }

    // Each tells of a real change only.
    void setPath(const QString &path);
    void setNamed(bool named) { named_ = named; }
    void setSaved(bool saved);
    // Tells that the document was opened from its path or saved under a name chosen for it: such
    // files are kept among the recent ones.
    void noteFileUsed() { emit fileUsed(path_); }

signals:
    void fileUsed(const QString &path);
    void pathChanged(const QString &path);
    void savedChanged(bool saved);

private:
    QString path_;
    bool named_ = false;
    bool saved_ = false;
};

} // namespace vantrel
