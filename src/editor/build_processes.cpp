/*
 * Finds and reaps the processes of a build by reading /proc. marked() and wineServerRunsFor()
 * search this user's processes, endedChildren() looks for zombies of the program, and
 * watchedByDescriptor() tells which processes it holds a descriptor of. Each result is a snapshot:
 * a process can end between two reads, so one that can no longer be read is skipped rather than
 * treated as an error. The only state kept outside the calls is the subreaper setting, which
 * belongs to the whole program.
 */
#include "build_processes.h"

#include <QByteArrayList>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vantrel::build_processes {

namespace {

// An environment of a megabyte is far beyond any real one; what is past it is not looked at.
constexpr size_t EnvironmentLimit = 1 << 20;

// Reads a small file of /proc whole (up to limit bytes); nothing when it cannot be read.
std::optional<QByteArray> readProcFile(const char *path, size_t limit)
{
    const int descriptor = ::open(path, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    QByteArray bytes;
    char buffer[4096];
    // Files in /proc report no useful size, so this reads until the end. The limit is checked
    // before each read, so the result can pass it by less than one buffer.
    while (size_t(bytes.size()) < limit) {
        const ssize_t read = ::read(descriptor, buffer, sizeof buffer);
        if (read < 0 && errno == EINTR)
            continue;
        // An error midway ends the loop as the end of the file does, and what was read so far is
        // returned.
        if (read <= 0)
            break;
        bytes.append(buffer, read);
    }
    ::close(descriptor);
    return bytes;
}

// "pid (name) state ppid pgrp ...": the name may hold blanks and parentheses, so the fields are
// read after the last ')'.
std::optional<Process> readStat(pid_t pid)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", int(pid));
    const std::optional<QByteArray> stat = readProcFile(path, 4096);
    if (!stat)
        return std::nullopt;
    const qsizetype open = stat->indexOf('(');
    const qsizetype close = stat->lastIndexOf(')');
    // The state letter stands two characters after the last ')', so the text must reach that far.
    // In "42 (a) b) S 1 40", the name is "a) b", the state is 'S', and the fields from close + 4
    // on give parent 1 and group 40.
    if (open < 0 || close < open || close + 2 >= stat->size())
        return std::nullopt;
    Process process{pid, 0, 0, (*stat)[close + 2], stat->mid(open + 1, close - open - 1)};
    const QList<QByteArray> fields = stat->mid(close + 4).split(' ');
    if (fields.size() < 2)
        return std::nullopt;
    process.parent = pid_t(fields[0].toInt());
    process.group = pid_t(fields[1].toInt());
    return process;
}

// Calls visit with each process of /proc that belongs to this user.
template <class Visit>
void forEachOwnProcess(Visit visit)
{
    DIR *proc = ::opendir("/proc");
    if (!proc)
        return;
    const uid_t user = ::getuid();
    while (const dirent *entry = ::readdir(proc)) {
        char *end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        // Skips entries that are not processes, such as "self" and "meminfo": the whole name must
        // be a positive number.
        if (pid <= 0 || *end != '\0')
            continue;
        struct stat info {};
        // The owner of a process's folder is the user it runs as. The call also fails when the
        // process has ended since the folder was listed.
        if (::fstatat(::dirfd(proc), entry->d_name, &info, 0) != 0 || info.st_uid != user)
            continue;
        visit(pid_t(pid));
    }
    ::closedir(proc);
}

bool environmentHolds(pid_t pid, const QByteArray &entry)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/environ", int(pid));
    const std::optional<QByteArray> environment = readProcFile(path, EnvironmentLimit);
    if (!environment)
        return false;
    // Entries are separated by NUL bytes; the entry must be a whole one.
    for (qsizetype at = environment->indexOf(entry); at >= 0; at = environment->indexOf(entry, at + 1)) {
        // Without the checks at both ends, mark "12-3" would also match a process marked "12-31".
        // After a partial match the search goes on one byte later.
        const bool startsEntry = at == 0 || environment->at(at - 1) == '\0';
        const qsizetype after = at + entry.size();
        if (startsEntry && (after == environment->size() || environment->at(after) == '\0'))
            return true;
    }
    return false;
}

} // namespace

// The arguments are unsigned long because prctl() is variadic and does not convert them.
bool setChildSubreaper(bool on) { return ::prctl(PR_SET_CHILD_SUBREAPER, on ? 1UL : 0UL, 0UL, 0UL, 0UL) == 0; }

bool isChildSubreaper()
{
    int value = 0;
    return ::prctl(PR_GET_CHILD_SUBREAPER, &value, 0UL, 0UL, 0UL) == 0 && value != 0;
}

std::vector<Process> marked(const QByteArray &mark)
{
    const QByteArray entry = QByteArray(MarkVariable) + QByteArrayView("=") + mark;
    const pid_t self = ::getpid();
    std::vector<Process> found;
    forEachOwnProcess([&](pid_t pid) {
        // The program itself is left out, since BuildRunner sends signals to the processes found
        // here.
        if (pid == self || !environmentHolds(pid, entry))
            return;
        // Catches a process that ended after its environment was read.
        if (const std::optional<Process> process = readStat(pid); process && process->state != 'Z')
            found.push_back(*process);
    });
    return found;
}

std::vector<Process> endedChildren()
{
    // Only direct children can be reaped, and with the subreaper on these include adopted orphans.
    const pid_t self = ::getpid();
    std::vector<Process> found;
    forEachOwnProcess([&](pid_t pid) {
        if (const std::optional<Process> process = readStat(pid);
            process && process->parent == self && process->state == 'Z')
            found.push_back(*process);
    });
    return found;
}

std::set<pid_t> watchedByDescriptor()
{
    std::set<pid_t> watched;
    DIR *descriptors = ::opendir("/proc/self/fdinfo");
    if (!descriptors)
        return watched;
    while (const dirent *entry = ::readdir(descriptors)) {
        if (entry->d_name[0] == '.')
            continue;
        char path[sizeof "/proc/self/fdinfo/" + sizeof entry->d_name];
        std::snprintf(path, sizeof path, "/proc/self/fdinfo/%s", entry->d_name);
        const std::optional<QByteArray> info = readProcFile(path, 4096);
        // A process descriptor's information names its process: "Pid:\t1234".
        const qsizetype at = info ? info->indexOf("\nPid:\t") : -1;
        // Descriptors of files, pipes and the like have no such line, and are passed over like
        // those that cannot be read.
        if (at < 0)
            continue;
        const qsizetype end = info->indexOf('\n', at + 6);
        // The 6 skips the line break, "Pid:" and the tab. A descriptor whose process has already
        // been reaped shows -1, which the test below drops.
        const long pid = info->mid(at + 6, end < 0 ? -1 : end - at - 6).toLong();
        if (pid > 0)
            watched.insert(pid_t(pid));
    }
    ::closedir(descriptors);
    return watched;
}

// Never blocks: waitpid() gives 0 for a child that still runs and -1 for a process that is no
// child, and both return false with status untouched. On success status holds the raw wait status,
// to be read with WIFEXITED and its kin.
bool reap(pid_t pid, int *status)
{
    int ended = 0;
    pid_t result;
    do
        result = ::waitpid(pid, &ended, WNOHANG);
    while (result < 0 && errno == EINTR);
    if (result != pid)
        return false;
    if (status)
        *status = ended;
    return true;
}

bool isWineServer(const Process &process) { return process.name.startsWith("wineserver"); }

bool wineServerRunsFor(const QString &prefix)
{
    struct stat folder {};
    // stat() follows links, so a prefix reached through a symbolic link gives the same device and
    // inode as the folder itself.
    if (::stat(QFile::encodeName(prefix).constData(), &folder) != 0)
        return false;
    char serverFolder[64];
    // Device 2049 and inode 255 give "/server-801-ff". The leading slash makes the comparison
    // below cover the folder's whole name.
    std::snprintf(serverFolder, sizeof serverFolder, "/server-%llx-%llx",
                  static_cast<unsigned long long>(folder.st_dev), static_cast<unsigned long long>(folder.st_ino));
    bool found = false;
    forEachOwnProcess([&](pid_t pid) {
        // The walk cannot be broken off, so the remaining processes are skipped; otherwise a later
        // server of another prefix would overwrite the answer.
        if (found)
            return;
        const std::optional<Process> process = readStat(pid);
        if (!process || !isWineServer(*process) || process->state == 'Z')
            return;
        char link[64];
        std::snprintf(link, sizeof link, "/proc/%d/cwd", int(pid));
        char target[4096];
        // readlink() adds no NUL at the end, so one byte is kept free for it.
        const ssize_t length = ::readlink(link, target, sizeof target - 1);
        if (length <= 0)
            return;
        target[length] = '\0';
        found = QByteArrayView(target, length).endsWith(serverFolder);
    });
    return found;
}

} // namespace vantrel::build_processes
