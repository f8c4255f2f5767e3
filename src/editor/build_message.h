#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace vantrel {

enum class BuildSeverity { Error, Warning, Note };

// A line of a build's output that names a place in a source file, as the compiler wrote it.
struct BuildMessage {
    QString file;   // as written: a Windows path, a POSIX path or a bare name
    int line = 0;   // from 1
    int column = 0; // from 1; 0 when not given
    BuildSeverity severity = BuildSeverity::Error;
};

// Reads one output line of the forms "file(line): ...", "file(line,col): ...", "file:line: ..."
// and "file:line:col: ...", where file may be a Windows path with a drive letter and may hold
// blanks. "warning" or "note" after the place makes the message one; "error", or no word at all
// (compilers that print none for errors), an error. Nothing for every other line, also for lines
// that only look like one: a time of day, a URL, make's own "Error 1".
std::optional<BuildMessage> parseBuildMessage(QStringView line);

} // namespace vantrel
