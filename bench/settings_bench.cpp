// Restoring and saving the seven coding lists of the catalogue, and an add with its save, against
// writing the same bytes through QSaveFile and reading them into seven list boxes by hand.
#include "library/coding_catalog.h"
#include "platform/memory.h"
#include "platform/name_list_model.h"
#include "storage/file_io.h"
#include "storage/ini_file.h"
#include "storage/list_section.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

QString settingsPath(const QTemporaryDir &dir) { return dir.filePath(QStringLiteral("Vantrel.ini")); }

// A settings file whose seven lists hold this many names each.
QByteArray writtenSettings(const QTemporaryDir &dir, int names)
{
    vantrel::IniFile file;
    for (int position = 0; position < 7; ++position) {
        QStringList listed;
        for (int i = 0; i < names; ++i)
            listed.append(QStringLiteral("coding-%1-%2").arg(position + 1).arg(i));
        vantrel::writeList(file, vantrel::codingListSection(position), listed);
    }
    const QByteArray bytes = file.toBytes();
    vantrel::writeWholeFile(settingsPath(dir), bytes);
    return bytes;
}

// All seven lists written, as a close does.
void SaveSettings(benchmark::State &state)
{
    QTemporaryDir dir;
    const QByteArray bytes = writtenSettings(dir, int(state.range(0)));
    vantrel::CodingCatalog catalog(settingsPath(dir), dir.path());
    catalog.load();
    for (auto _ : state)
        catalog.save(true);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// The lists read into a new catalogue, as a start does.
void RestoreSettings(benchmark::State &state)
{
    QTemporaryDir dir;
    const QByteArray bytes = writtenSettings(dir, int(state.range(0)));
    for (auto _ : state) {
        vantrel::CodingCatalog catalog(settingsPath(dir), dir.path());
        catalog.load();
        benchmark::DoNotOptimize(catalog.list(6).count());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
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

// The yardstick of a save: the same bytes written and committed through QSaveFile.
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

// The floor of a save that is on disk when it returns, as every save of the program is: the same
// QSaveFile write, then the folder flushed so that the rename itself outlives a power cut.
void Baseline_SaveFileWriteFlushed(benchmark::State &state)
{
    QTemporaryDir dir;
    const QByteArray bytes = writtenSettings(dir, int(state.range(0)));
    const QString path = dir.filePath(QStringLiteral("plain.ini"));
    const QByteArray folder = QFile::encodeName(dir.path());
    for (auto _ : state) {
        QSaveFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        file.commit();
        const int descriptor = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::fsync(descriptor);
        ::close(descriptor);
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
BENCHMARK(Baseline_SaveFileWriteFlushed)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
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
