#include "core/engine/engine_worker.h"

#include "core/classification/classification_pass.h"

#include <QHash>
#include <QSet>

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

QString neighbourKey(const FileRecord& file, const QString& token, std::int64_t bucket) {
    return file.sourceFolder.path() + u'|' + token + u'|' + QString::number(bucket);
}

} // namespace

const QList<Classification>& EngineWorker::classifications() {
    if (cachedClassifications_) {
        return *cachedClassifications_;
    }
    ClassificationPass pass(state_.projects, state_.learning, state_.settings.thresholds, services_.clock());

    // Ignored files are indexed too: they still count as neighbours of the others.
    QHash<QString, std::vector<std::size_t>> index;
    for (const FileRecord& file : files_) {
        const std::size_t added = pass.add(file);
        const std::int64_t bucket = timeBucket(file);
        for (const QString& token : pass.tokens(added)) {
            auto& listed = index[neighbourKey(file, token, bucket)];
            if (listed.size() < neighbourCap) {
                listed.push_back(added);
            }
        }
    }

    QList<Classification> result;
    result.reserve(static_cast<qsizetype>(files_.size()));
    std::vector<std::size_t> neighbours;
    QSet<QString> seen; // paths: two records of one path are one neighbour
    for (std::size_t i = 0; i < files_.size(); ++i) {
        const FileRecord& file = files_[i];
        const QString fingerprint = file.fingerprint();
        if (state_.ignored.contains(fingerprint)) {
            continue;
        }
        neighbours.clear();
        seen.clear();
        const std::int64_t bucket = timeBucket(file);
        for (const QString& token : pass.tokens(i)) {
            for (const std::int64_t near : {bucket - 1, bucket, bucket + 1}) {
                const auto listed = index.constFind(neighbourKey(file, token, near));
                if (listed == index.constEnd()) {
                    continue;
                }
                for (const std::size_t other : *listed) {
                    if (neighbours.size() < neighbourCap && !seen.contains(files_[other].id())) {
                        seen.insert(files_[other].id());
                        neighbours.push_back(other);
                    }
                }
            }
        }
        const auto assignment = state_.assignments.find(fingerprint);
        const Assignment* confirmed = assignment == state_.assignments.end() ? nullptr : &assignment->second;
        Classification classification = pass.classify(i, neighbours, confirmed);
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
