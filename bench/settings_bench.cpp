// Restoring and saving seven coding lists through the stored-properties component, and an add to
// the coding catalogue with its save, against writing the same bytes through QSaveFile and reading
// them into seven list boxes by hand.
#include "library/coding_catalog.h"
#include "platform/memory.h"
#include "platform/name_list.h"
#include "quiet_services.h"
#include "storage/form_storage.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

struct ListsWindow {
    explicit ListsWindow(const QString &file, int names)
    {
        for (int n = 1; n <= 7; ++n) {
            auto *list = new vantrel::NameList(&window);
            list->setObjectName(QStringLiteral("ListBox%1").arg(n));
            QStringList listed;
            for (int i = 0; i < names; ++i)
                listed.append(QStringLiteral("coding-%1-%2").arg(n).arg(i));
            list->setItems(listed);
            storage.StoredProps.append(QStringLiteral("ListBox%1.Items").arg(n));
        }
        storage.IniFileName = file;
        storage.IniSection = QStringLiteral("PreCodingLists");
        storage.setActive(false);
    }
    QWidget window;
    vantrel::bench::QuietDialogs dialogs;
    vantrel::TFormStorage storage{&window, dialogs};
};

QString settingsPath(const QTemporaryDir &dir) { return dir.filePath(QStringLiteral("Vantrel.ini")); }

void SaveSettings(benchmark::State &state)
{
    QTemporaryDir dir;
    ListsWindow lists(settingsPath(dir), int(state.range(0)));
    for (auto _ : state)
        lists.storage.SaveStoredState();
    state.SetBytesProcessed(state.iterations() * QFile(settingsPath(dir)).size());
}

void RestoreSettings(benchmark::State &state)
{
    QTemporaryDir dir;
    ListsWindow lists(settingsPath(dir), int(state.range(0)));
    lists.storage.SaveStoredState();
    for (auto _ : state)
        lists.storage.RestoreStoredState();
    state.SetBytesProcessed(state.iterations() * QFile(settingsPath(dir)).size());
}

QByteArray writtenSettings(const QTemporaryDir &dir, int names)
{
    ListsWindow lists(settingsPath(dir), names);
    lists.storage.SaveStoredState();
    QFile file(settingsPath(dir));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// One name added to a catalogue of seven lists of this many names, and saved: the settings file
// as the user's command leaves it.
void CatalogAdd(benchmark::State &state)
{
    QTemporaryDir dir;
    const QByteArray bytes = writtenSettings(dir, int(state.range(0)));
    vantrel::CodingCatalog catalog(settingsPath(dir), dir.path());
    catalog.load();
    int added = 0;
    for (auto _ : state) {
        catalog.add(added % 7, QStringLiteral("added-%1").arg(added));
        ++added;
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// The yardstick of a save: the same bytes written and committed through QSaveFile, as every file
// of the program is written.
void Baseline_SaveFileWrite(benchmark::State &state)
{
    QTemporaryDir dir;
    const QByteArray bytes = writtenSettings(dir, int(state.range(0)));
    const QString path = dir.filePath(QStringLiteral("plain.ini"));
    for (auto _ : state) {
        QSaveFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        file.commit();
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// The yardstick of a restore: the same file read, decoded and split into lines, and its names
// added to seven list boxes.
void Baseline_ReadAndFill(benchmark::State &state)
{
    QTemporaryDir dir;
    const QByteArray bytes = writtenSettings(dir, int(state.range(0)));
    QWidget window;
    std::vector<QListWidget *> lists;
    for (int n = 0; n < 7; ++n)
        lists.push_back(new QListWidget(&window));
    for (auto _ : state) {
        QFile file(settingsPath(dir));
        file.open(QIODevice::ReadOnly);
        const QString text = QString::fromUtf8(file.readAll());
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        QStringList names;
        size_t list = 0;
        for (const QString &line : lines) {
            if (line.startsWith(u'[') && !names.isEmpty()) {
                QListWidget *target = lists[list++ % 7];
                target->clear();
                target->addItems(names);
                names.clear();
            } else if (line.startsWith(QLatin1String("Item"))) {
                names.append(line.mid(line.indexOf(u'=') + 1));
            }
        }
        lists[list % 7]->clear();
        lists[list % 7]->addItems(names);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

BENCHMARK(SaveSettings)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CatalogAdd)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Baseline_SaveFileWrite)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RestoreSettings)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Baseline_ReadAndFill)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // As the program does at its start.
    vantrel::prepareHeap();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
