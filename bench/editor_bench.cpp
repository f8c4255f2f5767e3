// Opening, showing, typing in and saving C files through the main editor's commands, against the
// same bytes through a bare QScintilla box, QPlainTextEdit and QSaveFile. Every window is exposed
// and painted as on a screen: an opening or a key is timed until its paint is done and no event is
// left waiting. Runs of 10 MB texts leave the heap in a state that slows the runs after them:
// compare cases run interleaved (--benchmark_enable_random_interleaving=true), or each in a
// process of its own (--benchmark_filter='^EditorSave').
#include "app/main_window.h"
#include "app/window_set.h"
#include "bare_code_box.h"
#include "painting.h"
#include "platform/code_box.h"
#include "platform/memory.h"
#include "quiet_services.h"
#include "storage/recovery_keeper.h"
#include "storage/recovery_session.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace vantrel;

using bench::BareCodeBox;
using bench::NoShell;
using bench::QuietDialogs;
using bench::settle;
using bench::showPainted;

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
QByteArray tenMegabytesCrLf() { return cSource(TenMegabytes); }
// The same with LF breaks, as files written on Linux have.
QByteArray tenMegabytesLf() { return cSource(TenMegabytes).replace("\r\n", "\n"); }
// The same with letters that only Windows-1252 reads, as files written on Windows have.
QByteArray tenMegabytesWindows1252() { return tenMegabytesLf().replace("step", "\xe9tape \x80"); }

// A megabyte in lines of 80 characters, and the same megabyte as one line without blanks.
QByteArray shortLines()
{
    QByteArray line(78, 'x');
    line += "\r\n";
    return line.repeated(OneMegabyte / 80);
}
QByteArray oneLongLine() { return QByteArray(shortLines().size(), 'x'); }
// A megabyte of C in one line, as generated or minified sources have: short pieces, most of them
// different.
QByteArray longCodeLine()
{
    QByteArray line;
    line.reserve(OneMegabyte + 32);
    for (int n = 0; line.size() < OneMegabyte; ++n)
        line += "v" + QByteArray::number(n % 5000) + "=f(" + QByteArray::number(n % 777) + ");";
    return line;
}
QByteArray noText() { return {}; }
// A page of C: as much in view as 10 MB shows, so that typing in it tells the view's cost.
QByteArray onePage() { return cSource(4000); }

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
        if (!showPainted(windows.mainWindow()))
            throw std::runtime_error("the main window was never exposed");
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

// The file opened in the editor, painted, with nothing left waiting.
void openInEditor(benchmark::State &state, QByteArray (*content)())
{
    Editor editor(content());
    bench::PaintCount paints(editor.box->viewport());
    for (auto _ : state) {
        editor.open->trigger();
        editor.box->repaint();
        settle();
    }
    if (editor.box->SendScintilla(QsciScintilla::SCI_GETLENGTH) < editor.bytes.size() || paints.paints == 0)
        state.SkipWithError("the editor does not hold and show the file");
    state.SetBytesProcessed(state.iterations() * editor.bytes.size());
}

void EditorOpen1MB(benchmark::State &state) { openInEditor(state, shortLines); }
void EditorOpenLongLine(benchmark::State &state) { openInEditor(state, oneLongLine); }
void EditorOpenLongCodeLine(benchmark::State &state) { openInEditor(state, longCodeLine); }
// The case's name says the file's line breaks and encoding.
const auto EditorOpenCRLF = openInEditor;
const auto EditorOpenLF = openInEditor;
const auto EditorOpenWindows1252 = openInEditor;

// The floor of an opening: the file's bytes taken with read() and appended in one piece to a bare
// box that keeps no undo, painted.
QByteArray rawRead(const QByteArray &path)
{
    const int file = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    ::fstat(file, &status);
    QByteArray bytes(qsizetype(status.st_size), Qt::Uninitialized);
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t got = ::read(file, bytes.data() + done, size_t(bytes.size() - done));
        if (got <= 0)
            break;
        done += got;
    }
    ::close(file);
    return bytes;
}

void Baseline_RawReadAppend(benchmark::State &state, QByteArray (*content)())
{
    Fixture fixture(content());
    const QByteArray path = QFile::encodeName(fixture.source);
    BareCodeBox bare(BareCodeBox::None);
    QsciScintilla &box = bare.box;
    box.resize(EditorSize);
    showPainted(&box);
    box.SendScintilla(QsciScintilla::SCI_SETUNDOCOLLECTION, 0);
    for (auto _ : state) {
        const QByteArray bytes = rawRead(path);
        box.SendScintilla(QsciScintilla::SCI_CLEARALL);
        box.SendScintilla(QsciScintilla::SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()), bytes.constData());
        box.repaint();
        settle();
    }
    if (box.SendScintilla(QsciScintilla::SCI_GETLENGTH) != fixture.bytes.size())
        state.SkipWithError("the box does not hold the file");
    state.SetBytesProcessed(state.iterations() * fixture.bytes.size());
}

// The 10 MB file read, decoded and filled into a bare box of the editor's size, shown and painted.
template <class Fill>
void fillShown(benchmark::State &state, QWidget &box, Fill fill)
{
    Fixture fixture(cSource(TenMegabytes));
    box.resize(EditorSize);
    showPainted(&box);
    for (auto _ : state) {
        fill(readAndDecode(fixture.source));
        box.repaint();
        settle();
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

// One recovery copy of the editor's 10 MB: taken from the box, made into its file and written as
// every save is (synced, renamed, the folder synced), against QSaveFile writing the same bytes.
void RecoveryCopyWrite(benchmark::State &state)
{
    Editor editor(cSource(TenMegabytes));
    editor.open->trigger();
    RecoverySession session(editor.dir.filePath(QStringLiteral("recovery")));
    RecoveryKeeper keeper(session, RecoveredBox::Editor, editor.box,
                          [] { return std::optional<RecoveryCopy>(RecoveryCopy{}); });
    for (auto _ : state) {
        keeper.changed();
        keeper.writeNow();
    }
    state.SetBytesProcessed(state.iterations() * editor.bytes.size());
}

// One character typed and taken back, each key handled and painted as on a screen before the next.
void typeAndTakeBack(QWidget *box)
{
    QTest::keyClick(box, Qt::Key_A);
    settle();
    QTest::keyClick(box, Qt::Key_Backspace);
    settle();
}

// Types at a place in the editor's file: its end, or the middle of its first line.
void typeInEditor(benchmark::State &state, QByteArray content, bool atEnd)
{
    Editor editor(std::move(content));
    editor.open->trigger();
    editor.box->setFocus();
    if (atEnd)
        editor.box->SendScintilla(QsciScintilla::SCI_DOCUMENTEND);
    else
        editor.box->SendScintilla(QsciScintilla::SCI_GOTOPOS,
                                  editor.box->SendScintilla(QsciScintilla::SCI_GETLENGTH) / 2);
    // Going there highlights the text up to it once; that is the opening's cost, not the typing's.
    editor.box->repaint();
    settle();
    bench::PaintCount paints(editor.box->viewport());
    for (auto _ : state)
        typeAndTakeBack(editor.box);
    if (paints.paints == 0)
        state.SkipWithError("the keys were never painted");
}

// The same typing in a bare box with the C highlighting, as the yardstick.
void typeInBareBox(benchmark::State &state, const QByteArray &content, bool atEnd)
{
    BareCodeBox bare(BareCodeBox::None);
    QsciScintilla &box = bare.box;
    box.resize(EditorSize);
    showPainted(&box);
    box.SendScintilla(QsciScintilla::SCI_APPENDTEXT, static_cast<unsigned long>(content.size()), content.constData());
    box.setFocus();
    if (atEnd)
        box.SendScintilla(QsciScintilla::SCI_DOCUMENTEND);
    else
        box.SendScintilla(QsciScintilla::SCI_GOTOPOS, static_cast<unsigned long>(content.size() / 2));
    box.repaint();
    settle();
    bench::PaintCount paints(box.viewport());
    for (auto _ : state)
        typeAndTakeBack(&box);
    if (paints.paints == 0)
        state.SkipWithError("the keys were never painted");
}

void EditorTypeAtEnd(benchmark::State &state, QByteArray (*content)()) { typeInEditor(state, content(), true); }
void Baseline_ScintillaTypeAtEnd(benchmark::State &state, QByteArray (*content)())
{
    typeInBareBox(state, content(), true);
}
// A key in the middle of a line of a megabyte.
void EditorKeyInLongLine(benchmark::State &state) { typeInEditor(state, oneLongLine(), false); }
void Baseline_ScintillaKeyInLongLine(benchmark::State &state) { typeInBareBox(state, oneLongLine(), false); }
void EditorKeyInLongCodeLine(benchmark::State &state) { typeInEditor(state, longCodeLine(), false); }
void Baseline_ScintillaKeyInLongCodeLine(benchmark::State &state) { typeInBareBox(state, longCodeLine(), false); }

BENCHMARK_CAPTURE(EditorOpenCRLF, 10MB, tenMegabytesCrLf)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(EditorOpenLF, 10MB, tenMegabytesLf)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(EditorOpenWindows1252, 10MB, tenMegabytesWindows1252)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Baseline_RawReadAppend, 10MB, tenMegabytesCrLf)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Baseline_ScintillaFill)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Baseline_PlainTextEditFill)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(EditorOpen1MB)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(EditorOpenLongLine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Baseline_RawReadAppend, 1MB, shortLines)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Baseline_RawReadAppend, LongLine, oneLongLine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(EditorOpenLongCodeLine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Baseline_RawReadAppend, LongCodeLine, longCodeLine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(EditorSave)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Baseline_QSaveFileWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RecoveryCopyWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(EditorTypeAtEnd, Empty, noText)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(EditorTypeAtEnd, Page, onePage)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(EditorTypeAtEnd, 10MB, tenMegabytesCrLf)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(Baseline_ScintillaTypeAtEnd, Empty, noText)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(Baseline_ScintillaTypeAtEnd, 10MB, tenMegabytesCrLf)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(EditorKeyInLongLine)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(Baseline_ScintillaKeyInLongLine)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(EditorKeyInLongCodeLine)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(Baseline_ScintillaKeyInLongCodeLine)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // As the program does at its start.
    vantrel::prepareHeap();
    // Offscreen unless a display is chosen (QT_QPA_PLATFORM=xcb under Xvfb, for one).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window set stores its settings when it goes; keep them out of the user's own folder.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
