// Start-up as the user meets it: a new process that builds the whole window set and shows the main
// window (offscreen), with no settings file and with seven coding lists of 1,000, 10,000 and
// 100,000 names, against a new process that shows an empty QMainWindow. Each run starts this
// program again with --start=<what> and times it until the window is exposed, painted and has no
// event left waiting: what a list does after the show (laying out its rows) is the user's wait too.
#include "app/application.h"
#include "app/main_window.h"
#include "app/window_set.h"
#include "painting.h"
#include "platform/memory.h"
#include "quiet_services.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace vantrel;

using bench::NoShell;

// A home folder and a configuration folder of their own; the settings file holds seven lists of
// `names` names each, or is missing when there are none.
struct Home {
    explicit Home(int names)
    {
        QDir(dir.path()).mkpath(QStringLiteral("config"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
        QDir::setCurrent(dir.path());
        if (names == 0)
            return;
        QByteArray settings = "[PreCodingLists]\r\nFormVersion=0\r\n";
        for (int list = 1; list <= 7; ++list) {
            settings += "\r\n[PreCodingLists.ListBox" + QByteArray::number(list) +
                        "_Items]\r\nCount=" + QByteArray::number(names) + "\r\n";
            for (int i = 0; i < names; ++i)
                settings += "Item" + QByteArray::number(i) + "=coding-" + QByteArray::number(list) + "-" +
                            QByteArray::number(i) + "\r\n";
        }
        QFile file(dir.filePath(QStringLiteral("config/Vantrel.ini")));
        file.open(QIODevice::WriteOnly);
        file.write(settings);
    }
    QTemporaryDir dir;
};

// Runs this program to start one window and times it.
void timeStart(benchmark::State &state, const QString &what)
{
    for (auto _ : state) {
        QProcess process;
        process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--start=") + what});
        if (!process.waitForFinished(60000) || process.exitCode() != 0)
            state.SkipWithError("the started program failed");
    }
}

void startUp(benchmark::State &state, int names)
{
    Home home(names);
    timeStart(state, QStringLiteral("window-set"));
}

void Baseline_BareMainWindow(benchmark::State &state) { timeStart(state, QStringLiteral("bare")); }

// What any window with text costs before its own controls: a QMainWindow with a menu, a label and
// a bare QScintilla box, which load the fonts, the menu bar's icons and the editing component.
void Baseline_MenuLabelAndCodeBox(benchmark::State &state) { timeStart(state, QStringLiteral("least")); }

// The started program: shows its window, lets it be painted, and ends without tidying up.
int startOneWindow(int argc, char **argv, const QByteArray &what)
{
    QApplication application(argc, argv);
    QWidget *shown = nullptr;
    if (what == "bare") {
        shown = new QMainWindow;
    } else if (what == "least") {
        auto *window = new QMainWindow;
        window->menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
        auto *client = new QWidget;
        new QLabel(QStringLiteral("Preview:"), client);
        (new QsciScintilla(client))->setGeometry(60, 0, 400, 300);
        window->setCentralWidget(client);
        shown = window;
    } else {
        setUpApplication(); // as the program does before its first window
        static bench::QuietDialogs dialogs;
        static NoShell shell;
        auto *windows = new WindowSet(dialogs, shell);
        shown = windows->mainWindow();
    }
    if (!bench::showPainted(shown))
        return 1;
    std::fflush(nullptr);
    std::_Exit(0);
}

} // namespace

int main(int argc, char **argv)
{
    // As the program does at its start.
    vantrel::prepareHeap();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && QByteArray(argv[1]).startsWith("--start="))
        return startOneWindow(argc, argv, QByteArray(argv[1]).mid(8));
    QCoreApplication application(argc, argv);
    benchmark::RegisterBenchmark("StartUp/Fresh", startUp, 0)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("StartUp/SevenThousandNames", startUp, 1000)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("StartUp/SeventyThousandNames", startUp, 10000)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("StartUp/SevenHundredThousandNames", startUp, 100000)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Baseline_BareMainWindow", Baseline_BareMainWindow)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Baseline_MenuLabelAndCodeBox", Baseline_MenuLabelAndCodeBox)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
