#pragma once

#include <QString>

#include <exception>

namespace vantrel {

// The program's own error family. A handler that throws one of these ends there and the guard
// shows its message in the standard exception report, with the detail (the system's reason, or
// what the user can do) under it when there is one.
class Error : public std::exception {
public:
    explicit Error(QString message, QString detail = {});

    const QString &message() const { return message_; }
    const QString &detail() const { return detail_; }
    const char *what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QString detail_;
    QByteArray utf8_;
};

// Ends a handler without any message: the guard swallows it.
class SilentAbort {};

[[noreturn]] void abortSilently();

// The file errors whose texts the program shows; the reason is the system's, as the detail.
Error cannotOpenFile(const QString &path, const QString &reason = {});
Error cannotCreateFile(const QString &path, const QString &reason = {});
Error unableToWriteTo(const QString &fileName, const QString &reason = {});
// A folder that does not exist was made the working folder; detail says what the user can do.
Error folderNotFound(const QString &path, const QString &detail = {});

} // namespace vantrel
