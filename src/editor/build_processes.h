#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

#include <set>
#include <vector>

namespace vantrel {

// The processes a build started, wherever they went. Each build puts a mark of its own in the
// environment it starts with (BuildMark=<mark>); every process it starts inherits it, also one that
// leaves the build's process group or session. While a build runs, the program is the child
// subreaper of its descendants: one whose parent ends is adopted by the program rather than by
// init, and the program reaps it when it ends.
namespace build_processes {

// The environment variable that carries a build's mark.
inline constexpr char MarkVariable[] = "VANTREL_BUILD";

// Makes the program the subreaper of its descendants, or not; false when the system refuses.
bool setChildSubreaper(bool on);
bool isChildSubreaper();

struct Process {
    pid_t pid;
    pid_t parent;
    pid_t group;
    char state; // 'Z' once it has ended and waits to be reaped
    QByteArray name;
};

// This user's processes whose environment holds the mark; processes that have ended (zombies)
// have no environment left and are never found.
std::vector<Process> marked(const QByteArray &mark);

// The program's own children that have ended and wait to be reaped.
std::vector<Process> endedChildren();

// The processes the program holds a process descriptor (pidfd) of. Qt holds one for each child it
// started and waits for, until it has reaped it; a child without one is waited for by nobody.
std::set<pid_t> watchedByDescriptor();

// Reaps an ended child of the program; false when it has not ended or is no child of the program.
bool reap(pid_t pid, int *status = nullptr);

// Whether a process of that name is a Wine server, which the build's Stop never signals itself.
bool isWineServer(const Process &process);

// Whether a Wine server of this user serves the Wine folder now. A server works in a folder named
// for the Wine folder's device and inode ("server-<dev>-<inode>", in hexadecimal).
bool wineServerRunsFor(const QString &prefix);

} // namespace build_processes

} // namespace vantrel
