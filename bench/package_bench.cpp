// Saving and loading a package of a 100,000-line coding, against writing the same bytes through
// QSaveFile, reading them with QFile and filling them into a bare QScintilla box.

#include "bare_code_box.h"
#include "library/coding_package.h"
#include "library/load_package_window.h"
#include "library/make_package_window.h"
#include "platform/code_box.h"
#include "platform/forms.h"
#include "platform/memory.h"
#include "platform/shell.h"
#include "storage/ini_file.h"
#include "storage/text_codec.h"
#include "storage/text_holder.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace vantrel;

namespace {

constexpr int CodingLines = 100000;

// A window that makes the package and one that loads it, sharing one file. Members are made in the
// order written: forms is given dialogs and shell, both windows are given forms, and path is taken
// from dir, so this order must stay.
struct PackageWindows {
    QtDialogs dialogs;
    DesktopShell shell;
    Forms forms{dialogs, shell};
    MakePackageWindow make{forms};
    LoadPackageWindow load{forms};
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("big.pcp"));

    PackageWindows()
    {
        QStringList code;
        code.reserve(CodingLines);
        for (int i = 0; i < CodingLines; ++i)
            code.append(QStringLiteral("\tint value%1 = table[%1]; /* \"x\" = y; caf\u00e9 */").arg(i));
        // The widgets are found by object name; findChild returns null for a name the window does
        // not have, so a rename there must be followed here.
        make.findChild<QLineEdit *>(QStringLiteral("nameField"))->setText(QStringLiteral("big"));
        TextBox(make.findChild<CodeBox *>(QStringLiteral("codeBox")), TextBoxKind::Code).assignLines(code);
        TextBox(make.findChild<QPlainTextEdit *>(QStringLiteral("descriptionBox")), TextBoxKind::RtfDescription)
            .setText(QStringLiteral("A long coding.\r\n"));
        // The file exists from here on, so the cases that read it also work when a filter leaves
        // PackageSave out.
        save();
    }
    // Takes the package from the window's boxes anew each time, so a timed save includes reading
    // the boxes.
    void save() { writePackage(path, make.package(), &make); }
    QByteArray bytes() const
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
};

// Made at first use and gone before the application is.
std::unique_ptr<PackageWindows> sharedWindows;

// Must not be called before main has made the QApplication, since widgets cannot exist without
// one. All cases share the result.
PackageWindows &windows()
{
    if (!sharedWindows)
        sharedWindows = std::make_unique<PackageWindows>();
    return *sharedWindows;
}

void PackageSave(benchmark::State &state)
{
    PackageWindows &w = windows();
    for (auto _ : state)
        w.save();
    state.SetBytesProcessed(state.iterations() * w.bytes().size());
}
BENCHMARK(PackageSave)->Unit(benchmark::kMillisecond)->UseRealTime();

// One window takes every load, so from the second pass on a load replaces the coding already held.
void PackageLoad(benchmark::State &state)
{
    PackageWindows &w = windows();
    for (auto _ : state)
        w.load.loadPackage(w.path);
    // Checked once, outside the timing: a load that brought nothing in would otherwise pass for a
    // fast one.
    if (w.load.findChild<CodeBox *>(QStringLiteral("codeBox"))->heldUtf8() !=
        w.make.findChild<CodeBox *>(QStringLiteral("codeBox"))->heldUtf8())
        state.SkipWithError("the load window does not hold the coding");
    state.SetBytesProcessed(state.iterations() * w.bytes().size());
}
BENCHMARK(PackageLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

// The package file read, decoded and filled whole into a bare box with the C highlighting.
void Baseline_PackageScintillaFill(benchmark::State &state)
{
    PackageWindows &w = windows();
    // This box is never shown, so no painting is timed.
    bench::BareCodeBox bare;
    for (auto _ : state) {
        QFile file(w.path);
        file.open(QIODevice::ReadOnly);
        bare.box.setText(decodeText(file.readAll()));
    }
    state.SetBytesProcessed(state.iterations() * w.bytes().size());
}
BENCHMARK(Baseline_PackageScintillaFill)->Unit(benchmark::kMillisecond);

// The yardstick of a save: the same bytes written and committed through QSaveFile.
void Baseline_PackageSaveFileWrite(benchmark::State &state)
{
    PackageWindows &w = windows();
    const QByteArray bytes = w.bytes();
    // A file of its own, so that the package the other cases read stays untouched.
    const QString path = w.dir.filePath(QStringLiteral("plain.bin"));
    for (auto _ : state) {
        QSaveFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        file.commit();
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(Baseline_PackageSaveFileWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of a load: the bytes are read but not decoded, parsed or shown.
void QFileReadSameBytes(benchmark::State &state)
{
    PackageWindows &w = windows();
    for (auto _ : state) {
        QFile file(w.path);
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(file.readAll());
    }
    state.SetBytesProcessed(state.iterations() * w.bytes().size());
}
BENCHMARK(QFileReadSameBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

// Where the time of a package goes: the file format alone, and the code box alone.
void PackageFormatOnly(benchmark::State &state)
{
    PackageWindows &w = windows();
    const QByteArray bytes = w.bytes();
    for (auto _ : state) {
        // Parsed and turned back into bytes in memory, with no file and no widget involved.
        const IniFile file = IniFile::parseBytes(bytes);
        benchmark::DoNotOptimize(file.toBytes());
    }
}
BENCHMARK(PackageFormatOnly)->Unit(benchmark::kMillisecond);

void CodeBoxLinesOnly(benchmark::State &state)
{
    PackageWindows &w = windows();
    auto *box = w.make.findChild<CodeBox *>(QStringLiteral("codeBox"));
    // The lines come from the box itself, so the shared window gets its own coding back, which
    // PackageSave writes and PackageLoad compares with.
    const QStringList lines = TextBox(box, TextBoxKind::Code).lines();
    for (auto _ : state) {
        TextBox(box, TextBoxKind::Code).assignLines(lines);
        benchmark::DoNotOptimize(TextBox(box, TextBoxKind::Code).lines());
    }
}
BENCHMARK(CodeBoxLinesOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // As the program does at its start.
    vantrel::prepareHeap();
    // Set before the QApplication is made, which reads it while starting. A value already in the
    // environment wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // sharedWindows is a global and would outlive application, a local of main, but its widgets
    // have to go first. Does nothing when no case made the windows.
    sharedWindows.reset();
    benchmark::Shutdown();
    return 0;
}
