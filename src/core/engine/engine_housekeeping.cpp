#include "core/engine/engine_worker.h"

#include "core/base/errors.h"
#include "core/base/path_safety.h"
#include "core/operations/recovery_texts.h"
#include "core/operations/rename_suggestions.h"
#include "core/studio/file_insights.h"

#include <algorithm>

namespace kivo {

namespace {

// The automatic sweep runs at most once a day and only takes stages a week old; the user's own
// review may take any stage.
constexpr double sweepInterval = 86'400;
constexpr double sweepMinimumAge = 604'800;
constexpr qsizetype reportedRetained = 3;

} // namespace

const AppTemporaryStorage& EngineWorker::temporaryStorage() {
    if (!temporaryStorage_) {
        temporaryStorage_ = std::make_unique<AppTemporaryStorage>(dataDirectory_);
    }
    return *temporaryStorage_;
}

std::vector<FileRecord> EngineWorker::automaticAICandidates() {
    // A confident placement under a clear name needs no advice.
    std::vector<FileRecord> files;
    for (const Classification& classification : folders_->classifications()) {
        if (classification.state != ConfidenceState::ready ||
            RenameSuggestions::questionable(classification.file.filename())) {
            files.push_back(classification.file);
        }
    }
    files.insert(files.end(), names_->unclearProjectFiles().begin(), names_->unclearProjectFiles().end());
    files = FileInsights::unique(files);
    const Instant now = services_.clock();
    std::erase_if(files, [&](const FileRecord& file) { return names_->deferred(file, now); });
    std::ranges::stable_sort(files, std::greater<>(), [](const FileRecord& file) { return file.identity.modified; });
    return files;
}

std::optional<std::vector<JournalEntry>> EngineWorker::cleanupJournal() const {
    return handoff_->journalEntries();
}

AppTempCleanupPlan EngineWorker::inspectAppStorage() {
    const auto entries = cleanupJournal();
    return temporaryStorage().inspect(entries, 0, services_.clock());
}

std::pair<AppTempCleanupPlan, QStringList> EngineWorker::cleanupAppStorage(const AppTempCleanupPlan& reviewed) {
    const auto entries = cleanupJournal();
    QStringList lines = temporaryStorage().clean(reviewed, entries, services_.clock());
    return {inspectAppStorage(), std::move(lines)};
}

QStringList EngineWorker::maintainTemporaryStorage() {
    const Instant now = services_.clock();
    // A clock that went back counts as too early as well.
    if (lastTemporarySweep_ && now - *lastTemporarySweep_ < sweepInterval) {
        return {};
    }
    // The first sweep of a run takes, whatever their age, the stages an earlier run left that no
    // unsettled handoff still needs: that run ended before it could take them itself. Later sweeps
    // take, once a week old, what this run could not remove when its handoffs ended.
    const bool afterStart = !lastTemporarySweep_;
    // Set before the work, so that a failing sweep also waits a full day.
    lastTemporarySweep_ = now;
    try {
        const auto entries = cleanupJournal();
        const AppTempCleanupPlan plan = temporaryStorage().inspect(entries, afterStart ? 0 : sweepMinimumAge, now);
        if (plan.candidates.empty()) {
            return {};
        }
        const QStringList lines = temporaryStorage().clean(plan, entries, now);
        if (afterStart) {
            tellUnpublished(plan, lines, entries);
        }
        QStringList messages;
        if (!afterStart) {
            messages << QStringLiteral("Private temporary storage: ") + QString::number(plan.candidates.size()) +
                            QStringLiteral(" expired staging folders checked.");
        }
        qsizetype retained = 0;
        for (const QString& line : lines) {
            if (line.contains(QStringLiteral("retained")) && retained++ < reportedRetained) {
                messages << line;
            }
        }
        return messages;
    } catch (const std::exception& error) {
        return {QStringLiteral("Private temporary cleanup deferred: ") + errorText(error)};
    }
}

void EngineWorker::tellUnpublished(const AppTempCleanupPlan& swept, const QStringList& lines,
                                   const std::optional<std::vector<JournalEntry>>& entries) {
    // A stage some journal entry refers to reached publication, whose end reconciliation tells.
    const auto journaled = [&](const FilePath& stage) {
        return entries && std::ranges::any_of(*entries, [&](const JournalEntry& entry) {
                   return PathSafety::key(entry.operation.source.parent()) == PathSafety::key(stage);
               });
    };
    QStringList names;
    for (std::size_t i = 0; i < swept.candidates.size() && i < std::size_t(lines.size()); ++i) {
        const AppTempCandidate& stage = swept.candidates[i];
        if (lines[qsizetype(i)].startsWith(QStringLiteral("Removed")) && !stage.archiveName.isEmpty() &&
            !journaled(stage.directory)) {
            names << stage.archiveName;
        }
    }
    if (!names.isEmpty()) {
        plans_->owedNotices().owe(RecoveryNote{std::nullopt, RecoveryTexts::unpublishedHandoff(names)});
    }
}

Snapshot EngineWorker::releasePreviewMetadata() {
    studio_->releaseInventory();
    names_->releaseUnclearProjectFiles();
    return snapshot(
        {QStringLiteral("Loaded project inventory and preview metadata released. Reload a project when needed.")});
}

void EngineWorker::revealAppStorage() const {
    if (services_.fileViewer && !services_.fileViewer->reveal(dataDirectory_)) {
        throw KivoError(folderNotShownText() + dataDirectory_.path());
    }
}

} // namespace kivo
