#include "core/engine/handoff.h"

#include "core/base/errors.h"
#include "core/base/item_exists.h"
#include "core/base/path_safety.h"
#include "core/metadata/folder_identity.h"
#include "core/metadata/metadata.h"
#include "core/metadata/project_inventory.h"
#include "core/operations/interruption_texts.h"
#include "core/operations/operation_executor.h"
#include "core/operations/recovery_texts.h"
#include "core/operations/run_report.h"
#include "core/persistence/local_store.h"

#include <sys/stat.h>

#include <algorithm>

namespace kivo {

namespace {

// Limits of one handoff: the project's files in bytes, how long every file must have been left
// alone, and how much the private staging area may already hold.
constexpr std::uint64_t projectLimit = 21'474'836'480; // 20 × 2^30
constexpr double quietTime = 30;
constexpr std::uint64_t stagingLimit = 2'147'483'648; // 2^31

} // namespace

Handoff::Handoff(const FilePath& dataDirectory, const EngineServices& services, EngineContext& engine, Studio& studio,
                 Staging staging)
    : services_(services), engine_(engine), studio_(studio), staging_(std::move(staging)),
      journal_(dataDirectory.appending(QStringLiteral("handoff-journal.json"))) {}

Snapshot Handoff::createHandoff(const Uuid& projectID, const std::vector<FileRecord>& reviewed,
                                const FolderGrant& grant) {
    const QString inaccessible = QStringLiteral("Choose an accessible export folder outside this project.");
    const QString changed =
        QStringLiteral("Project changed or contains active files. Reload and review the handoff again.");

    // Both held until the handoff ends, so neither folder is let go while the archive is written.
    AccessSession granted(engine_.state().grants);
    AccessSession chosen({grant});
    const std::optional<Project> project = engine_.reachableProject(projectID, granted.scope);
    if (!project || chosen.scope.homes.empty()) {
        throw KivoError(inaccessible);
    }
    const FilePath projectFolder = project->destinationFolder;
    const FilePath exportFolder = chosen.scope.homes.front();
    if (PathSafety::contains(exportFolder, projectFolder)) {
        throw KivoError(inaccessible);
    }

    const auto readProject = [&] {
        return namingFailures(projectFolder.name(), [&] { return ProjectInventory::read(projectFolder); });
    };
    const std::vector<FileRecord> inventory = readProject();
    if (inventory.empty() || inventory != reviewed) {
        throw KivoError(changed);
    }
    const Instant now = services_.clock();
    // A modification date in the future counts as active too: the difference is negative.
    if (std::ranges::any_of(inventory,
                            [&](const FileRecord& file) { return now - file.identity.modified < quietTime; })) {
        throw KivoError(changed);
    }
    std::uint64_t total = 0;
    for (const FileRecord& file : inventory) {
        // Compared before adding, so no sum can wrap around.
        if (file.identity.size > projectLimit - total) {
            throw KivoError(QStringLiteral("Handoff limit is 20 GB per project."));
        }
        total += file.identity.size;
    }
    const QString archiveName = projectFolder.name() + QStringLiteral("-handoff.zip");
    if (!PathSafety::validName(archiveName) || archiveName.startsWith(u'.')) {
        throw KivoError(QStringLiteral("Project folder name cannot be used for a safe ZIP filename."));
    }

    // Remembered before the staging checks, so the folder stays listed even when they refuse.
    StudioState remembered = studio_.document();
    std::erase_if(remembered.exportGrants,
                  [&](const FolderGrant& other) { return other.displayPath == grant.displayPath; });
    remembered.exportGrants.push_back(grant);
    studio_.commit(std::move(remembered));

    const AppTempCleanupPlan staging = staging_.measure();
    if (!staging.usage.complete) {
        throw KivoError(
            QStringLiteral("Private staging could not be fully measured. Inspect Kivo Storage in Settings before "
                           "creating another handoff."));
    }
    if (staging.usage.temporaryBytes >= stagingLimit) {
        throw KivoError(
            QStringLiteral("Private ZIP staging is over 2 GB. Review app temporary cleanup in Settings before "
                           "creating another handoff."));
    }
    const FilePath destination = exportFolder.appending(archiveName);
    if (itemExists(destination)) {
        throw KivoError(
            QStringLiteral("A handoff with this name exists. Choose another export folder; nothing was overwritten."));
    }
    // Publication is a rename, which only works within one file system; an archive is never copied.
    const AppTemporaryStorage& storage = staging_.storage();
    const auto device = [](const FilePath& folder) {
        return namingFailures(folder.name(), [&] { return FolderIdentity::of(folder).device; });
    };
    if (device(exportFolder) != device(storage.appData())) {
        throw KivoError(QStringLiteral("Export must be on the same volume as Kivo's application data."));
    }

    const FilePath stage =
        namingFailures(archiveName, [&] { return storage.createStage(archiveName, services_.clock()); });
    // However the handoff ends, its stage goes with it once nothing in it can be used: a refused
    // handoff never needs its archive again, and a published one leaves only its marker. A stage an
    // unsettled publication still needs stays for reconciliation, and one that cannot be removed now
    // goes at the next start.
    const StageDiscard discard{*this, stage};
    const FilePath stagedArchive = stage.appending(archiveName);
    if (!services_.archiver) {
        throw KivoError(QStringLiteral("No archiver is available to create the handoff."));
    }
    const ArchiverRun run = services_.archiver->archive(projectFolder, stagedArchive);
    if (run.exitStatus != 0) {
        // The system's reason, in the user's words, when the tool knows it: a full disk says so.
        throw KivoError(QStringLiteral("Archive creation failed: ") +
                        (run.failure ? run.failure->description()
                                     : QString::fromUtf8(run.standardError.left(ArchiverRun::reportedErrorBytes))));
    }
    if (itemExists(stagedArchive)) {
        namingFailures(archiveName, [&] { storage.recordArchive(stage); });
    }
    if (readProject() != inventory) {
        throw KivoError(
            QStringLiteral("Project changed during archiving. Nothing was exported; reload before retrying."));
    }

    // The archive was just written by the tool itself: it is not a file someone is still working on.
    OperationExecutor executor(OperationJournal(journal_, services_.clock), SafetyValidator{0});
    const Uuid batch = newUuid();
    const PlannedOperation publish{newUuid(),
                                   batch,
                                   stagedArchive,
                                   destination,
                                   namingFailures(archiveName, [&] { return Metadata::identity(stagedArchive); }),
                                   OperationType::move,
                                   std::nullopt};
    namingFailures(archiveName, [&] { storage.markPublishing(stage); });
    // A handoff publishes even in a dry run: the project is only read, and the archive is new.
    const BatchResult result = executor.execute(OperationPlan{batch, services_.clock(), {publish}},
                                                AccessScope{{stage}, {exportFolder}}, false);
    handoffs_ = executor.journal().document().entries;
    QStringList notices;
    if (std::optional<QString> notice = executor.journal().setAsideNotice()) {
        notices << *notice;
    }

    if (std::ranges::find(result.completed, publish.id) != result.completed.end()) {
        return engine_.snapshot(
            {QStringLiteral("Handoff created: ") + destination.path() +
             QStringLiteral(". Original project unchanged. ZIP outputs are not included in Clean Undo.")},
            notices);
    }
    QStringList messages = notices;
    for (const auto& [id, message] : result.failed) messages << message;
    for (const auto& [id, message] : result.skipped) messages << message;
    throw KivoError(messages.join(u'\n'));
}

void Handoff::discardStage(const FilePath& stage) const {
    try {
        staging_.storage().discard(stage, journalEntries(), services_.clock());
    } catch (const std::exception&) {
        // What cannot go now goes at the next start, or with the user's review.
    }
}

std::optional<std::vector<JournalEntry>> Handoff::journalEntries() const {
    struct stat info {};
    if (::lstat(journal_.nativeBytes().c_str(), &info) != 0) {
        return std::nullopt;
    }
    return OperationJournal(journal_, services_.clock).document().entries;
}

QStringList Handoff::reconcile(QStringList& settled) {
    const FilePath& url = journal_;
    if (!itemExists(url)) {
        // A first publication cut short while it wrote the journal may have left its temporary file.
        store_io::removeLeftovers(url);
        handoffs_.clear();
        return {};
    }
    AccessSession session(studio_.document().exportGrants);
    OperationExecutor executor(OperationJournal(url, services_.clock), SafetyValidator{0});
    std::vector<Uuid> unsettled;
    for (const JournalEntry& entry : executor.journal().document().entries) {
        if (entry.status == OperationStatus::planned || entry.status == OperationStatus::started) {
            unsettled.push_back(entry.operation.id);
        }
    }
    QStringList settledNow;
    QStringList messages =
        executor.reconcile(AccessScope{{staging_.storage().handoffs()}, session.scope.homes}, nullptr, &settledNow);
    messages.removeIf([&](const QString& line) { return settledNow.contains(line); });
    // An archive the disk shows never published is no file of the user's left in its place: it lay
    // in the private stage, which goes now, as does the stage of an archive found published. What the
    // user must know is that nothing was exported. A publication left for the user to inspect keeps
    // its stage, the place the user is told to look at.
    QStringList unpublished;
    for (const JournalEntry& entry : executor.journal().document().entries) {
        if (std::ranges::find(unsettled, entry.operation.id) == unsettled.end()) {
            continue;
        }
        const bool notRun = entry.status == OperationStatus::failed && entry.error == InterruptionTexts::notRun;
        if (notRun) {
            unpublished << entry.operation.source.name();
        }
        if (notRun || entry.status == OperationStatus::completed) {
            discardStage(entry.operation.source.parent());
        }
    }
    for (const QString& line : settledNow) {
        settled << (!unpublished.isEmpty() && line == RunReport::notRun(unpublished)
                        ? RecoveryTexts::unpublishedHandoff(unpublished)
                        : RecoveryTexts::interruptedHandoff(line));
    }
    if (std::optional<QString> notice = executor.journal().setAsideNotice()) {
        messages << *notice;
    }
    handoffs_ = executor.journal().document().entries;
    messages += session.errors;
    return messages;
}

void Handoff::describe(Snapshot& snapshot) const {
    snapshot.handoffs = handoffs_;
}

} // namespace kivo
