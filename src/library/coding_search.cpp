/*
 * Runs one library search at a time on a worker thread and hands its progress and results back
 * through a future watcher. A start during a running search parks its request and cancels the
 * current one; the finish handler then launches the parked request. Since tasks do not overlap,
 * they can share one file cache.
 */
#include "coding_search.h"

#include <QPromise>
#include <QtConcurrent>

namespace vantrel {

namespace {
// Progress is told every so many codings, not for each one.
constexpr qsizetype ProgressStep = 64;
} // namespace

CodingSearch::CodingSearch(QObject *parent) : QObject(parent)
{
    connect(&watcher_, &QFutureWatcherBase::finished, this, &CodingSearch::finishedOne);
    connect(&watcher_, &QFutureWatcherBase::progressValueChanged, this,
            [this](int value) { emit progressed(value, watcher_.progressMaximum()); });
}

CodingSearch::~CodingSearch()
{
    // Disconnecting first keeps a late finish from emitting results or starting a parked request
    // during destruction.
    watcher_.disconnect(this);
    cancel();
    watcher_.waitForFinished();
}

void CodingSearch::start(const QString &home, const QList<ListedCoding> &codings, const QString &query)
{
    Request request{home, codings, query};
    if (busy_) {
        next_ = std::move(request);
        watcher_.cancel();
        return;
    }
    run(request);
}

void CodingSearch::cancel()
{
    next_.reset();
    if (busy_) {
        dropped_ = true;
        watcher_.cancel();
    }
}

void CodingSearch::run(const Request &request)
{
    auto task = [cache = cache_, request](QPromise<std::vector<FoundCoding>> &promise) {
        const int total = int(request.codings.size());
        promise.setProgressRange(0, total);
        const std::optional<CodingIndex> index =
            readCodingIndex(request.home, request.codings, *cache, [&promise](qsizetype done) {
                if (done % ProgressStep == 0)
                    promise.setProgressValue(int(done));
                return !promise.isCanceled();
            });
        if (!index)
            return;
        promise.setProgressValue(total);
        promise.addResult(index->find(request.query));
    };
    busy_ = true;
    dropped_ = false;
    watcher_.setFuture(QtConcurrent::run(task));
}

void CodingSearch::finishedOne()
{
    if (next_) {
        const Request request = std::move(*next_);
        // A moved-from optional still holds a value; without the reset the next finish would run
        // an emptied request.
        next_.reset();
        run(request);
        return;
    }
    busy_ = false;
    const QFuture<std::vector<FoundCoding>> future = watcher_.future();
    // A cancel can land after the result was added, so the flag is tested as well as the count.
    if (!dropped_ && future.resultCount() > 0)
        emit found(future.result());
}

} // namespace vantrel
