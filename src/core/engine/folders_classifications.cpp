#include "core/engine/folders.h"

#include "core/base/parallel_for.h"
#include "core/classification/classification_pass.h"
#include "core/engine/engine_worker.h"
#include "core/engine/neighbour_index.h"

#include <QHash>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace kivo {

namespace {

// Neighbours are files of the same watched folder sharing a name token, modified in the same or an
// adjacent ten-minute bucket. Both caps bound the work when one folder fills with similar names.
constexpr std::size_t neighbourCap = 64;
constexpr double bucketSeconds = 600;

std::int64_t timeBucket(const FileRecord& file) {
    return static_cast<std::int64_t>(std::trunc(file.identity.modified.unixSeconds() / bucketSeconds));
}

// A number for each path, the same for the records of one path. A scan lists its files in path order,
// where those records are side by side; only a list a dropped file was added to needs a look-up.
std::vector<int> pathNumbers(const std::vector<FileRecord>& files) {
    std::vector<int> numbers;
    numbers.reserve(files.size());
    const auto byPath = [](const FileRecord& a, const FileRecord& b) { return a.url < b.url; };
    if (std::is_sorted(files.begin(), files.end(), byPath)) {
        for (std::size_t i = 0; i < files.size(); ++i) {
            numbers.push_back(i == 0 ? 0 : numbers.back() + (files[i].url != files[i - 1].url));
        }
        return numbers;
    }
    QHash<QString, int> known;
    for (const FileRecord& file : files) {
        auto number = known.constFind(file.id());
        if (number == known.constEnd()) {
            number = known.insert(file.id(), int(known.size()));
        }
        numbers.push_back(*number);
    }
    return numbers;
}

// The paths one file has taken as neighbours so far, by path number: at most neighbourCap of them, so a
// table of twice as many slots, on the stack of the thread that scores the file, finds each in a probe
// or two.
class TakenPaths {
public:
    TakenPaths() { slots_.fill(-1); }

    // False when the path was taken already.
    bool take(int path) {
        for (std::size_t slot = std::size_t(path) * 2654435761u % slotCount;; slot = (slot + 1) % slotCount) {
            if (slots_[slot] == path) return false;
            if (slots_[slot] < 0) {
                slots_[slot] = path;
                return true;
            }
        }
    }

private:
    static constexpr std::size_t slotCount = 2 * neighbourCap;
    std::array<int, slotCount> slots_;
};

} // namespace

const QList<Classification>& Folders::classifications() {
    if (classified_) {
        return *classified_;
    }
    ClassificationPass pass(engine_.state().projects, engine_.state().learning, engine_.state().settings.thresholds,
                            services_.clock());

    // Ignored files are indexed too: they still count as neighbours of the others. Two records of one
    // path (a file under two watched folders) are one neighbour, so each path gets a number.
    const std::vector<int> pathNumber = pathNumbers(files_);
    pass.addAll(files_);
    NeighbourIndex index(neighbourCap);
    for (std::size_t i = 0; i < files_.size(); ++i) {
        const std::int64_t bucket = timeBucket(files_[i]);
        for (const int token : pass.tokens(i)) {
            index.add({pass.folder(i), token, bucket}, std::uint32_t(i));
        }
    }
    index.seal();

    // Appends the neighbours of file `i` to `neighbours`.
    using Neighbours = QVarLengthArray<std::size_t, neighbourCap>;
    const auto takeNeighbours = [&](std::size_t i, Neighbours& neighbours) {
        TakenPaths taken;
        const std::int64_t bucket = timeBucket(files_[i]);
        for (const int token : pass.tokens(i)) {
            for (const std::int64_t near : {bucket - 1, bucket, bucket + 1}) {
                for (const std::size_t other : index.files({pass.folder(i), token, near})) {
                    if (std::size_t(neighbours.size()) == neighbourCap) {
                        return;
                    }
                    if (taken.take(pathNumber[other])) {
                        neighbours.push_back(other);
                    }
                }
            }
        }
    };

    // Which files are ignored and which the user assigned, read here: most scans have neither, and
    // then need no fingerprint.
    const AppState& state = engine_.state();
    std::vector<char> isIgnored(files_.size(), 0);
    std::vector<const Assignment*> confirmed(files_.size(), nullptr);
    if (!state.ignored.empty() || !state.assignments.empty()) {
        for (std::size_t i = 0; i < files_.size(); ++i) {
            const QString fingerprint = files_[i].fingerprint();
            isIgnored[i] = state.ignored.contains(fingerprint);
            const auto assignment = state.assignments.find(fingerprint);
            if (!isIgnored[i] && assignment != state.assignments.end()) confirmed[i] = &assignment->second;
        }
    }
    // Every other file is scored on the pool's threads and this one at once, its neighbours gathered
    // where it is scored: the pass and the index are only read by then. The scoring allocates
    // nothing; the classifications are written out here after, in file order.
    std::vector<ClassificationPass::Lead> leads(files_.size());
    parallelFor(files_.size(), [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            if (isIgnored[i]) continue;
            Neighbours neighbours;
            takeNeighbours(i, neighbours);
            leads[i] = pass.lead(i, neighbours, confirmed[i]);
        }
    });
    const StudioState& studio = engine_.service<Studio>().document();
    QList<Classification> result;
    result.reserve(static_cast<qsizetype>(files_.size()));
    for (std::size_t i = 0; i < files_.size(); ++i) {
        if (isIgnored[i]) continue;
        Classification classification = pass.written(i, leads[i]);
        if (!confirmed[i] && !studio.categoryRules.empty() && !classification.candidates.empty() &&
            classification.candidates.front().score > 0) {
            classification.category = studio.category(
                files_[i].fileExtension(), classification.candidates.front().projectID, classification.category);
        }
        result.push_back(std::move(classification));
    }
    // The ignored files keep their records and their place in the listing, which the waiting files'
    // classifications no longer hold.
    std::vector<std::pair<std::size_t, FileRecord>> ignored;
    for (std::size_t i = 0; i < files_.size(); ++i) {
        if (isIgnored[i]) ignored.emplace_back(i, std::move(files_[i]));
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
