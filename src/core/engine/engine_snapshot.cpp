#include "core/engine/engine_worker.h"

#include "core/classification/classification_pass.h"

#include <QHash>

#include <algorithm>

#include <cmath>

namespace kivo {

namespace {

// Neighbours are files of the same watched folder sharing a name token, modified in the same or an
// adjacent ten-minute bucket. Both caps bound the work when one folder fills with similar names.
constexpr std::size_t neighbourCap = 64;
constexpr double bucketSeconds = 600;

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

const QList<Classification>& EngineWorker::classifications() {
    if (cachedClassifications_) {
        return *cachedClassifications_;
    }
    ClassificationPass pass(state_.projects, state_.learning, state_.settings.thresholds, services_.clock());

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
    std::vector<std::size_t> neighbours;
    // For each path number, the file whose neighbours last took it: one look-up instead of a search
    // through the neighbours taken so far.
    std::vector<std::size_t> takenFor(pathNumbers.size(), files_.size());
    for (std::size_t i = 0; i < files_.size(); ++i) {
        const FileRecord& file = files_[i];
        const QString fingerprint = file.fingerprint();
        if (state_.ignored.contains(fingerprint)) {
            continue;
        }
        neighbours.clear();
        const std::int64_t bucket = timeBucket(file);
        for (const int token : pass.tokens(i)) {
            for (const std::int64_t near : {bucket - 1, bucket, bucket + 1}) {
                const auto listed = index.constFind(NeighbourKey{pass.folder(i), token, near});
                if (listed == index.constEnd()) {
                    continue;
                }
                for (const std::size_t other : *listed) {
                    if (neighbours.size() == neighbourCap) {
                        break;
                    }
                    if (takenFor[std::size_t(pathNumber[other])] != i) {
                        takenFor[std::size_t(pathNumber[other])] = i;
                        neighbours.push_back(other);
                    }
                }
            }
        }
        const auto assignment = state_.assignments.find(fingerprint);
        const Assignment* confirmed = assignment == state_.assignments.end() ? nullptr : &assignment->second;
        Classification classification = pass.classify(i, neighbours, confirmed, ClassificationPass::keptForWaitingFile);
        if (!confirmed) {
            if (const auto prediction = classification.prediction(); prediction && prediction->score > 0) {
                classification.category =
                    studio_.category(file.fileExtension(), prediction->projectID, classification.category);
            }
        }
        result.push_back(std::move(classification));
    }
    cachedClassifications_ = std::move(result);
    return *cachedClassifications_;
}

Snapshot EngineWorker::snapshot(QStringList messages, QStringList issues) {
    Snapshot snapshot;
    snapshot.state = state_;
    snapshot.files = classifications();
    snapshot.history = executor_->journal().document().entries;
    snapshot.messages = std::move(messages);
    snapshot.issues = std::move(issues);
    snapshot.studio = studio_;
    snapshot.inventory = inventory_;
    snapshot.inventoryProject = inventoryProject_;
    snapshot.handoffs = handoffs_;
    snapshot.nameSuggestions = nameSuggestions_;
    snapshot.ai = ai_;
    snapshot.aiHasKey = aiHasKey_;
    snapshot.aiSessionKey = sessionAIKey_.has_value();
    snapshot.aiStorageIssue = aiStorageIssue_;
    snapshot.zipCleanupStatus = zipCleanupStatus_;
    if (zipCleanupLedger_) {
        snapshot.zipCleanupEvents = zipCleanupLedger_->events;
    }
    snapshot.canUndoTrash = lastTrashedFile_.has_value();
    return snapshot;
}

} // namespace kivo
