#include "core/engine/folders.h"

#include "core/base/parallel_for.h"
#include "core/classification/classification_pass.h"
#include "core/engine/engine_worker.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

namespace kivo {

namespace {

// Neighbours are files of the same watched folder sharing a name token, modified in the same or an
// adjacent ten-minute bucket. Both caps bound the work when one folder fills with similar names.
constexpr std::size_t neighbourCap = 64;
constexpr double bucketSeconds = 600;
// Files whose neighbours are gathered before they are scored together.
constexpr std::size_t classifiedTogether = 4096;

std::int64_t timeBucket(const FileRecord& file) {
    return static_cast<std::int64_t>(std::trunc(file.identity.modified.unixSeconds() / bucketSeconds));
}

// A folder, a token and a bucket, as the classification pass numbers folders and tokens: a scan builds
// and looks up hundreds of thousands of these, which as joined texts cost more than the scoring.
struct NeighbourKey {
    int folder = 0;
    int token = 0;
    std::int64_t bucket = 0;

    bool operator==(const NeighbourKey&) const = default;
};

size_t qHash(const NeighbourKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.folder, key.token, key.bucket);
}

} // namespace

const QList<Classification>& Folders::classifications() {
    if (classified_) {
        return *classified_;
    }
    ClassificationPass pass(engine_.state().projects, engine_.state().learning, engine_.state().settings.thresholds,
                            services_.clock());

    // Ignored files are indexed too: they still count as neighbours of the others. Two records of one
    // path (a file under two watched folders) are one neighbour, so each path gets a number.
    QHash<NeighbourKey, std::vector<std::size_t>> index;
    QHash<QString, int> pathNumbers;
    std::vector<int> pathNumber;
    pathNumber.reserve(files_.size());
    for (const FileRecord& file : files_) {
        const std::size_t added = pass.add(file);
        auto number = pathNumbers.constFind(file.id());
        if (number == pathNumbers.constEnd()) {
            number = pathNumbers.insert(file.id(), int(pathNumbers.size()));
        }
        pathNumber.push_back(*number);
        const std::int64_t bucket = timeBucket(file);
        for (const int token : pass.tokens(added)) {
            auto& listed = index[NeighbourKey{pass.folder(added), token, bucket}];
            if (listed.size() < neighbourCap) {
                listed.push_back(added);
            }
        }
    }

    QList<Classification> result;
    result.reserve(static_cast<qsizetype>(files_.size()));
    std::vector<std::pair<std::size_t, FileRecord>> ignored;
    // For each path number, the file whose neighbours last took it: one look-up instead of a search
    // through the neighbours taken so far.
    std::vector<std::size_t> takenFor(pathNumbers.size(), files_.size());
    // The files are taken a block at a time: their neighbours are gathered here, then they are scored
    // on several threads at once (the pass is read-only by then), then their results are finished
    // here in file order. A block bounds the neighbour lists kept at once.
    struct Job {
        std::size_t file = 0;
        std::size_t firstNeighbour = 0;
        std::size_t neighbourCount = 0;
        const Assignment* confirmed = nullptr;
    };
    std::vector<Job> jobs;
    std::vector<std::size_t> neighbours;
    std::vector<Classification> scored;
    // Appends the neighbours of file `i` to `neighbours`, answering how many.
    const auto takeNeighbours = [&](std::size_t i) {
        std::size_t taken = 0;
        const std::int64_t bucket = timeBucket(files_[i]);
        for (const int token : pass.tokens(i)) {
            for (const std::int64_t near : {bucket - 1, bucket, bucket + 1}) {
                const auto listed = index.constFind(NeighbourKey{pass.folder(i), token, near});
                if (listed == index.constEnd()) {
                    continue;
                }
                for (const std::size_t other : *listed) {
                    if (taken == neighbourCap) {
                        return taken;
                    }
                    if (takenFor[std::size_t(pathNumber[other])] != i) {
                        takenFor[std::size_t(pathNumber[other])] = i;
                        neighbours.push_back(other);
                        ++taken;
                    }
                }
            }
        }
        return taken;
    };
    for (std::size_t blockStart = 0; blockStart < files_.size(); blockStart += classifiedTogether) {
        jobs.clear();
        neighbours.clear();
        for (std::size_t i = blockStart; i < std::min(files_.size(), blockStart + classifiedTogether); ++i) {
            const QString fingerprint = files_[i].fingerprint();
            if (engine_.state().ignored.contains(fingerprint)) {
                ignored.emplace_back(i, files_[i]);
                continue;
            }
            const std::size_t firstNeighbour = neighbours.size();
            const std::size_t neighbourCount = takeNeighbours(i);
            const auto assignment = engine_.state().assignments.find(fingerprint);
            jobs.push_back({i, firstNeighbour, neighbourCount,
                            assignment == engine_.state().assignments.end() ? nullptr : &assignment->second});
        }
        scored.assign(jobs.size(), Classification{});
        parallelFor(jobs.size(), [&](std::size_t begin, std::size_t end) {
            for (std::size_t j = begin; j < end; ++j) {
                const Job& job = jobs[j];
                scored[j] =
                    pass.classify(job.file, std::span(neighbours).subspan(job.firstNeighbour, job.neighbourCount),
                                  job.confirmed, ClassificationPass::keptForWaitingFile);
            }
        });
        for (std::size_t j = 0; j < jobs.size(); ++j) {
            Classification& classification = scored[j];
            if (!jobs[j].confirmed) {
                if (const auto prediction = classification.prediction(); prediction && prediction->score > 0) {
                    classification.category = engine_.service<Studio>().document().category(
                        files_[jobs[j].file].fileExtension(), prediction->projectID, classification.category);
                }
            }
            result.push_back(std::move(classification));
        }
    }
    classified_ = std::move(result);
    ignored_ = std::move(ignored);
    // The waiting files' records are their classifications' from now on; the listing's room goes too.
    files_ = std::vector<FileRecord>();
    return *classified_;
}

void Folders::forgetClassifications() {
    if (!classified_) {
        return;
    }
    // The listing's records come back from the classifications and the ignored files, in its order.
    std::vector<FileRecord> records;
    records.reserve(std::size_t(classified_->size()) + ignored_.size());
    auto ignored = ignored_.begin();
    for (const Classification& classification : std::as_const(*classified_)) {
        for (; ignored != ignored_.end() && ignored->first == records.size(); ++ignored) {
            records.push_back(std::move(ignored->second));
        }
        records.push_back(classification.file);
    }
    for (; ignored != ignored_.end(); ++ignored) {
        records.push_back(std::move(ignored->second));
    }
    files_ = std::move(records);
    ignored_.clear();
    classified_.reset();
}

void Folders::list(std::vector<FileRecord> records) {
    files_ = std::move(records);
    ignored_.clear();
    classified_.reset();
}

bool Folders::lists(const std::vector<FileRecord>& records) const {
    if (!classified_) {
        return records == files_;
    }
    if (records.size() != std::size_t(classified_->size()) + ignored_.size()) {
        return false;
    }
    auto ignored = ignored_.begin();
    auto classified = classified_->cbegin();
    for (std::size_t at = 0; at < records.size(); ++at) {
        const FileRecord& listed =
            ignored != ignored_.end() && ignored->first == at ? (ignored++)->second : (classified++)->file;
        if (listed != records[at]) {
            return false;
        }
    }
    return true;
}

void Folders::describe(Snapshot& snapshot) {
    snapshot.files = classifications();
}

} // namespace kivo
