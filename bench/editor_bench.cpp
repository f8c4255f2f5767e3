// Opening, showing, typing in and saving C files through the main editor's commands, against the
// same bytes through a bare QScintilla box, QPlainTextEdit and QSaveFile. Runs of 10 MB texts leave
// the heap in a state that slows the runs after them: compare each in a process of its own
// (--benchmark_filter='^EditorSave/').
#include "app/main_window.h"
#include "app/window_set.h"
#include "bare_code_box.h"
#include "platform/code_box.h"
#include "platform/memory.h"
#include "quiet_services.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

using namespace vantrel;

using bench::BareCodeBox;
using bench::NoShell;
using bench::QuietDialogs;

constexpr qsizetype TenMegabytes = 10 * 1024 * 1024;
constexpr qsizetype OneMegabyte = 1024 * 1024;

// C source with CR LF line breaks, as the kit's files have, of about the size asked for.
QByteArray cSource(qsizetype size)
{
    QByteArray bytes;
    bytes.reserve(size + 128);
    for (int n = 0; bytes.size() < size; ++n) {
        if (n % 20 == 0)
            bytes += "\r\nint function_" + QByteArray::number(n) + "(int value)\r\n{\r\n";
        bytes += "    value = value * " + QByteArray::number(n % 97) + " + table[" + QByteArray::number(n % 256) +
                 "]; /* step */\r\n";
        if (n % 20 == 19)
            bytes += "    return value;\r\n}\r\n";
    }
    return bytes;
}

// A megabyte in lines of 80 characters, and the same megabyte as one line without blanks.
QByteArray shortLines()
{
    QByteArray line(78, 'x');
    line += "\r\n";
    return line.repeated(OneMegabyte / 80);
}
QByteArray oneLongLine() { return QByteArray(shortLines().size(), 'x'); }

struct Fixture {
    explicit Fixture(QByteArray content) : bytes(std::move(content))
    {
        QFile file(source);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    QTemporaryDir dir;
    QByteArray bytes;
    QString source = dir.filePath(QStringLiteral("big.c"));
};

struct Editor : Fixture {
    explicit Editor(QByteArray content) : Fixture(std::move(content))
    {
        windows.mainWindow()->show();
        open->setEnabled(true);
    }
    QuietDialogs dialogs{source}; // answers "Open a C File" with the source
    NoShell shell;
    WindowSet windows{dialogs, shell};
    QAction *open = windows.control<QAction>(QStringLiteral("MainWindow"), QStringLiteral("openCFileItem"));
    QAction *save = windows.control<QAction>(QStringLiteral("MainWindow"), QStringLiteral("saveItem"));
    CodeBox *box = windows.control<CodeBox>(QStringLiteral("MainWindow"), QStringLiteral("editor"));
};

// The yardsticks' boxes have the editor's size.
const QSize EditorSize(583, 528);

QString readAndDecode(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

void openAndShow(benchmark::State &state, QByteArray content)
{
    Editor editor(std::move(content));
    for (auto _ : state) {
        editor.open->trigger();
        editor.box->repaint();
    }
    if (editor.box->SendScintilla(QsciScintilla::SCI_GETLENGTH) != editor.bytes.size())
        state.SkipWithError("the editor does not hold the file");
    state.SetBytesProcessed(state.iterations() * editor.bytes.size());
}

void EditorOpen(benchmark::State &state) { openAndShow(state, cSource(TenMegabytes)); }
void EditorOpen1MB(benchmark::State &state) { openAndShow(state, shortLines()); }
void EditorOpenLongLine(benchmark::State &state) { openAndShow(state, oneLongLine()); }

// The 10 MB file read, decoded and filled into a bare box of the editor's size, shown and painted.
template <class Fill>
void fillShown(benchmark::State &state, QWidget &box, Fill fill)
{
    Fixture fixture(cSource(TenMegabytes));
    box.resize(EditorSize);
    box.show();
    for (auto _ : state) {
        fill(readAndDecode(fixture.source));
        box.repaint();
    }
    state.SetBytesProcessed(state.iterations() * fixture.bytes.size());
}

void Baseline_ScintillaFill(benchmark::State &state)
{
    BareCodeBox bare;
    fillShown(state, bare.box, [&](const QString &text) { bare.box.setText(text); });
}

void Baseline_PlainTextEditFill(benchmark::State &state)
{
    QPlainTextEdit box;
    fillShown(state, box, [&](const QString &text) { box.setPlainText(text); });
}

void EditorSave(benchmark::State &state)
{
    Editor editor(cSource(TenMegabytes));
    editor.open->trigger(); // the caption now names the file, so Save writes it
    for (auto _ : state)
        editor.save->trigger();
    state.SetBytesProcessed(state.iterations() * editor.bytes.size());
}

// Every save of the program writes the way QSaveFile does: to a temporary file that is synced
// and renamed.
void Baseline_QSaveFileWrite(benchmark::State &state)
{
    Fixture fixture(cSource(TenMegabytes));
    for (auto _ : state) {
        QSaveFile file(fixture.source);
        file.open(QIODevice::WriteOnly);
        file.write(fixture.bytes);
        file.commit();
    }
    state.SetBytesProcessed(state.iterations() * fixture.bytes.size());
}

// One character typed at the end of the document and taken back, each shown: the same in an
// empty document and after 10 MB.
void EditorTypeAtEnd(benchmark::State &state)
{
    Editor editor(state.range(0) == 0 ? QByteArray() : cSource(TenMegabytes));
    editor.open->trigger();
    editor.box->setFocus();
    editor.box->SendScintilla(QsciScintilla::SCI_DOCUMENTEND);
    // Going to the end highlights the whole text once; that is the opening's cost, not the typing's.
    editor.box->repaint();
    for (auto _ : state) {
        QTest::keyClick(editor.box, Qt::Key_A);
        editor.box->repaint();
        QTest::keyClick(editor.box, Qt::Key_Backspace);
        editor.box->repaint();
    }
}

// The same typing in a bare box with the C highlighting, as the yardstick.
void Baseline_ScintillaTypeAtEnd(benchmark::State &state)
{
    BareCodeBox bare;
    QsciScintilla &box = bare.box;
    box.resize(EditorSize);
    box.show();
    box.setText(state.range(0) == 0 ? QString() : QString::fromUtf8(cSource(TenMegabytes)));
    box.setFocus();
    box.SendScintilla(QsciScintilla::SCI_DOCUMENTEND);
    box.repaint();
    for (auto _ : state) {
        QTest::keyClick(&box, Qt::Key_A);
        box.repaint();
        QTest::keyClick(&box, Qt::Key_Backspace);
        box.repaint();
    }
}

BENCHMARK(EditorOpen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Baseline_ScintillaFill)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Baseline_PlainTextEditFill)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(EditorOpen1MB)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(EditorOpenLongLine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(EditorSave)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Baseline_QSaveFileWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(EditorTypeAtEnd)->Arg(0)->Arg(10)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(Baseline_ScintillaTypeAtEnd)->Arg(0)->Arg(10)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // As the program does at its start.
    vantrel::prepareHeap();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window set stores its settings when it goes; keep them out of the user's own folder.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
