// Opening and saving a 10 MB C file through the main editor's commands, against the same bytes
// through QFile and QPlainTextEdit::setPlainText / toPlainText. Runs of 10 MB texts leave the heap
// in a state that slows the runs after them: compare each in a process of its own
// (--benchmark_filter='^EditorSave/').
#include "app/main_window.h"
#include "app/window_set.h"
#include "platform/shell.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace vantrel;

// Answers "Open a C File" with one file; no other dialog comes up in these runs.
class OpenOneFile : public Dialogs {
public:
    explicit OpenOneFile(QString path) : path_(std::move(path)) {}
    Answer message(QWidget *, const QString &, const QString &, MessageButtons, MessageIcon, const QString &) override
    {
        return Answer::Ok;
    }
    FileDialogResult openFile(const FileDialogRequest &) override { return {path_, {}}; }
    FileDialogResult saveFile(const FileDialogRequest &) override { return {}; }
    QString chooseFolder(QWidget *, const QString &) override { return {}; }
    int execModal(QDialog *) override { return 0; }

private:
    QString path_;
};

class NoShell : public Shell {
public:
    bool open(const QString &, ShowCommand) override { return true; }
};

constexpr qsizetype FileSize = 10 * 1024 * 1024;

// About 10 MB of C source with CR LF line breaks, as the kit's files have.
QByteArray cSource()
{
    QByteArray bytes;
    bytes.reserve(FileSize + 128);
    for (int n = 0; bytes.size() < FileSize; ++n) {
        if (n % 20 == 0)
            bytes += "\r\nint function_" + QByteArray::number(n) + "(int value)\r\n{\r\n";
        bytes += "    value = value * " + QByteArray::number(n % 97) + " + table[" + QByteArray::number(n % 256)
                 + "]; /* step */\r\n";
        if (n % 20 == 19)
            bytes += "    return value;\r\n}\r\n";
    }
    return bytes;
}

struct Fixture {
    Fixture()
    {
        QFile file(source);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    QTemporaryDir dir;
    QByteArray bytes = cSource();
    QString source = dir.filePath(QStringLiteral("big.c"));
};

struct Editor : Fixture {
    Editor()
    {
        windows.mainWindow()->show();
        open->setEnabled(true);
    }
    OpenOneFile dialogs{source};
    NoShell shell;
    WindowSet windows{dialogs, shell};
    QAction *open = windows.control<QAction>(QStringLiteral("TForm1"), QStringLiteral("OpenaCFile1"));
    QAction *save = windows.control<QAction>(QStringLiteral("TForm1"), QStringLiteral("Save1"));
};

// The yardstick's box: the editor's size and wrapping.
struct PlainBox : Fixture {
    PlainBox()
    {
        box.resize(583, 528);
        box.show();
    }
    QPlainTextEdit box;
};

void EditorOpen(benchmark::State &state)
{
    Editor editor;
    for (auto _ : state)
        editor.open->trigger();
    state.SetBytesProcessed(state.iterations() * editor.bytes.size());
}

void EditorSave(benchmark::State &state)
{
    Editor editor;
    editor.open->trigger(); // the caption now names the file, so Save writes it
    for (auto _ : state)
        editor.save->trigger();
    state.SetBytesProcessed(state.iterations() * editor.bytes.size());
}

void QFileSetPlainText(benchmark::State &state)
{
    PlainBox plain;
    for (auto _ : state) {
        QFile file(plain.source);
        file.open(QIODevice::ReadOnly);
        plain.box.setPlainText(QString::fromUtf8(file.readAll()));
    }
    state.SetBytesProcessed(state.iterations() * plain.bytes.size());
}

void finish(QFile &) {}
void finish(QSaveFile &file) { file.commit(); }

// QFile is the plain yardstick; QSaveFile writes the way every save of the program does, to a
// temporary file that is synced and renamed.
template <class File>
void ToPlainTextWrite(benchmark::State &state)
{
    PlainBox plain;
    plain.box.setPlainText(QString::fromUtf8(plain.bytes));
    for (auto _ : state) {
        File file(plain.source);
        file.open(QIODevice::WriteOnly);
        file.write(plain.box.toPlainText().toUtf8());
        finish(file);
    }
    state.SetBytesProcessed(state.iterations() * plain.bytes.size());
}

BENCHMARK(EditorOpen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(QFileSetPlainText)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(EditorSave)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(ToPlainTextWrite, QFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(ToPlainTextWrite, QSaveFile)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window set stores its settings when it goes; keep them out of the user's own folder.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
