#pragma once

#include "coding_index.h"
#include "coding_library_reader.h"

#include <QFutureWatcher>
#include <QObject>

#include <memory>
#include <optional>
#include <vector>

namespace vantrel {

// Runs searches of the library off the user-interface thread: each one reads what changed of the
// listed codings' files and matches the query. A search started while another runs takes its
// place: the running one stops and only the newest reports its results.
class CodingSearch : public QObject {
    Q_OBJECT
public:
    explicit CodingSearch(QObject *parent = nullptr);
    ~CodingSearch() override;

    void start(const QString &home, const QList<ListedCoding> &codings, const QString &query);
    // Stops the running search and drops the one waiting; neither reports.
    void cancel();
    // Until the newest search has reported (or was cancelled and has stopped).
    bool running() const { return busy_; }

signals:
    // How many of the listed codings have been read.
    void progressed(int done, int total);
    void found(const std::vector<FoundCoding> &results);

private:
    struct Request {
        QString home;
        QList<ListedCoding> codings;
        QString query;
    };
    void run(const Request &request);
    void finishedOne();

    std::shared_ptr<CodingFileCache> cache_ = std::make_shared<CodingFileCache>();
    QFutureWatcher<std::vector<FoundCoding>> watcher_;
    std::optional<Request> next_;
    bool busy_ = false;
    bool dropped_ = false; // cancelled: its results are not reported
};

} // namespace vantrel
