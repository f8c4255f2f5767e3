// Finding a coding in a library of 10,000 codings of 40 code lines and 3 description lines:
// building the index against reading the same files with read() alone (the floor) and reading and
// decoding them, and one two-word query against a plain case-insensitive contains pass over the
// same texts in memory. The cases that read the library carry its size in their names (/10000).

#include "library/coding_files.h"
#include "library/coding_library_reader.h"
#include "library/coding_types.h"
#include "storage/file_io.h"
#include "storage/text_codec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <thread>

#include <fcntl.h>
#include <unistd.h>

using namespace vantrel;

namespace {

// This one constant sets how much is built. Arg(Codings) below only puts the number in a case's
// name: no case reads state.range(), so a changed Arg alone would rename the case and measure the
// same library.
constexpr int Codings = 10000;
constexpr int CodeLines = 40;
// The texts hold these tokens in small letters or wholly in capitals, so "Sprite_12" matches only
// where case is ignored. A contains pass also finds "buffer_3" inside "buffer_30" to "buffer_39".
const QString Query = QStringLiteral("Sprite_12 buffer_3");

// The codings as files in a temporary folder, with the list that names them. The constructor
// writes everything; afterwards the cases only read it, through a const reference. dir stands
// before home because home is initialised from it.
struct Library {
    QTemporaryDir dir;
    QString home = dir.path();
    QList<ListedCoding> listed;
    qsizetype bytesOnDisk = 0; // of every coding's two files

    Library()
    {
        static const char *const verbs[] = {"draw",  "fill",  "blit",  "sprite", "buffer",
                                            "timer", "sound", "radio", "key",    "file"};
        // A fixed seed gives the same texts on every run of one build. The order in which the
        // arguments of one arg() call draw their tokens is the compiler's choice, so another
        // compiler may build other texts.
        quint32 seed = 12345;
        // The product wraps at 32 bits, as unsigned arithmetic does. The lowest 8 bits are dropped
        // before the remainder is taken, because the low bits of such a generator repeat after
        // short periods.
        auto next = [&seed](quint32 range) {
            seed = seed * 1664525u + 1013904223u;
            return (seed >> 8) % range;
        };
        // Ten words with fifty numbers make 500 different tokens, from "draw_0" to "file_49", so
        // each one turns up in many codings.
        auto token = [&]() -> QString {
            return QString::fromLatin1(verbs[next(10)]) + u'_' + QString::number(next(50));
        };
        for (const QString &type : codingTypeNames())
            QDir().mkpath(home + QStringLiteral("/Source/") + type);
        // The next free row of each type. Codings go to the types in turn, so i = 0 becomes type
        // 0, row 0, and i = CodingTypeCount becomes type 0, row 1.
        int rows[CodingTypeCount] = {};
        for (int i = 0; i < Codings; ++i) {
            const int type = i % CodingTypeCount;
            // The running number keeps names apart where the token repeats; two codings of one
            // type with the same name would share their files.
            const QString name = QStringLiteral("Coding %1 %2").arg(i).arg(token());
            QString code;
            for (int line = 0; line < CodeLines; ++line)
                code +=
                    QStringLiteral("    %1(%2, %3); /* %4 */\r\n").arg(token(), token(), token(), token().toUpper());
            const QString description = QStringLiteral("Uses %1 and %2.\r\nKeeps %3 apart.\r\nSee also %4.\r\n")
                                            .arg(token(), token(), token(), token());
            writeWholeFile(codeFilePath(home, codingTypeName(type), name), encodeText(code));
            writeWholeFile(descriptionFilePath(home, codingTypeName(type), name), encodeText(description));
            // Counted from the encoded texts rather than read back from the files.
            bytesOnDisk += encodeText(code).size() + encodeText(description).size();
            listed.append({type, rows[type]++, name});
        }
        // Files are trusted to keep their stamps only a while after their last change.
        std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    }
};

// Built on the first call and kept until the program ends. Each case calls it before its timed
// loop, so neither the writing nor the wait for the stamps is measured, and a case that is run
// several times does not build it again.
Library &library()
{
    static Library instance;
    return instance;
}

bool always(qsizetype) { return true; }

// The paths are put together inside the timed loop here, whereas the raw floor below prepares them
// beforehand.
void Baseline_ReadAllFiles(benchmark::State &state)
{
    const Library &l = library();
    for (auto _ : state) {
        for (const ListedCoding &coding : l.listed) {
            const QString type = codingTypeName(coding.type);
            benchmark::DoNotOptimize(decodeText(readWholeFile(codeFilePath(l.home, type, coding.name)).value()));
            benchmark::DoNotOptimize(decodeText(readWholeFile(descriptionFilePath(l.home, type, coding.name)).value()));
        }
    }
}
BENCHMARK(Baseline_ReadAllFiles)->Arg(Codings)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: every coding file's bytes taken with read(), nothing else done with them.
void Baseline_RawReadAllFiles(benchmark::State &state)
{
    const Library &l = library();
    std::vector<QByteArray> paths;
    for (const ListedCoding &coding : l.listed) {
        const QString type = codingTypeName(coding.type);
        paths.push_back(QFile::encodeName(codeFilePath(l.home, type, coding.name)));
        paths.push_back(QFile::encodeName(descriptionFilePath(l.home, type, coding.name)));
    }
    // A code file has fewer than 2,200 characters (40 lines of at most 54), so one read takes a
    // whole file and a second one returns 0.
    std::vector<char> buffer(1 << 16);
    for (auto _ : state) {
        qsizetype total = 0;
        for (const QByteArray &path : paths) {
            const int file = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
            // Ends at 0, the end of the file, or at -1, an error, so neither changes the total.
            for (ssize_t got; (got = ::read(file, buffer.data(), buffer.size())) > 0;)
                total += got;
            ::close(file);
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(Baseline_RawReadAllFiles)->Arg(Codings)->Unit(benchmark::kMillisecond)->UseRealTime();

void BuildIndex(benchmark::State &state)
{
    const Library &l = library();
    qsizetype held = 0;
    for (auto _ : state) {
        // A new cache for each pass, so that no file is known from the pass before. Made outside
        // the loop, it would turn this case into the next one.
        CodingFileCache cache;
        const std::optional<CodingIndex> index = readCodingIndex(l.home, l.listed, cache, always);
        held = index->heldBytes();
    }
    // What the index holds in memory against the library's bytes on disk.
    state.counters["held_per_disk_byte"] = double(held) / double(l.bytesOnDisk);
    state.counters["disk_bytes_per_coding"] = double(l.bytesOnDisk) / Codings;
}
BENCHMARK(BuildIndex)->Arg(Codings)->Unit(benchmark::kMillisecond)->UseRealTime();

// The next search with nothing changed on disk: every file is only looked at.
void BuildIndex_NothingChanged(benchmark::State &state)
{
    const Library &l = library();
    CodingFileCache cache;
    // Fills the cache before the timing starts; the index it returns is not needed.
    readCodingIndex(l.home, l.listed, cache, always);
    for (auto _ : state)
        benchmark::DoNotOptimize(readCodingIndex(l.home, l.listed, cache, always));
}
BENCHMARK(BuildIndex_NothingChanged)->Arg(Codings)->Unit(benchmark::kMillisecond)->UseRealTime();

void Baseline_ContainsScan(benchmark::State &state)
{
    const Library &l = library();
    struct Texts {
        QString name, description, code;
    };
    // All texts are decoded into memory first, so that the timed loop touches no file.
    std::vector<Texts> texts;
    for (const ListedCoding &coding : l.listed) {
        const QString type = codingTypeName(coding.type);
        texts.push_back({coding.name, decodeText(*readWholeFile(descriptionFilePath(l.home, type, coding.name))),
                         decodeText(*readWholeFile(codeFilePath(l.home, type, coding.name)))});
    }
    const QStringList words = queryWords(Query);
    qsizetype matches = 0;
    for (auto _ : state) {
        matches = 0;
        for (const Texts &t : texts) {
            // A coding matches when each word is in at least one of its three texts, not
            // necessarily the same one: "Sprite_12" in the name and "buffer_3" in the code is a
            // match. The short texts are searched first, and the first word found nowhere ends the
            // search.
            bool every = true;
            for (const QString &word : words) {
                every = t.name.contains(word, Qt::CaseInsensitive) ||
                        t.description.contains(word, Qt::CaseInsensitive) || t.code.contains(word, Qt::CaseInsensitive);
                if (!every)
                    break;
            }
            matches += every;
        }
        benchmark::DoNotOptimize(matches);
    }
    state.counters["matches"] = double(matches);
}
BENCHMARK(Baseline_ContainsScan)->Unit(benchmark::kMillisecond);

// Index and cache are made once, before the timing. The "matches" counter can be held against the
// one of the contains pass; neither case compares them itself.
void Query_TwoWords(benchmark::State &state)
{
    const Library &l = library();
    CodingFileCache cache;
    const CodingIndex index = *readCodingIndex(l.home, l.listed, cache, always);
    std::size_t matches = 0;
    for (auto _ : state) {
        const std::vector<FoundCoding> found = index.find(Query);
        matches = found.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["matches"] = double(matches);
}
BENCHMARK(Query_TwoWords)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
