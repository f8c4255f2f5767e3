#pragma once

#include <QString>

#include <exception>

namespace vantrel {

// The program's own error family. A handler that throws one of these ends there and the guard
// shows its message in the standard exception report.
class Error : public std::exception {
public:
    explicit Error(QString message);

    const QString &message() const { return message_; }
    const char *what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// Ends a handler without any message: the guard swallows it.
class SilentAbort {};

[[noreturn]] void abortSilently();

// The file errors whose texts the program shows.
Error cannotOpenFile(const QString &path);
Error cannotCreateFile(const QString &path);
Error unableToWriteTo(const QString &fileName);
// A folder that does not exist was made the working folder.
Error folderNotFound(const QString &path);

} // namespace vantrel
