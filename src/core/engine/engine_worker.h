#pragma once

#include "core/engine/application_lock.h"
#include "core/engine/engine_context.h"
#include "core/engine/engine_services.h"
#include "core/engine/folders.h"
#include "core/engine/handoff.h"
#include "core/engine/name_suggestions.h"
#include "core/engine/online_ai.h"
#include "core/engine/plans.h"
#include "core/engine/projects.h"
#include "core/engine/snapshot.h"
#include "core/engine/studio.h"
#include "core/engine/zip_cleanup.h"
#include "core/models/app_state.h"
#include "core/operations/journal_entry.h"
#include "core/persistence/local_store.h"
#include "core/studio/app_temporary_storage.h"
#include "core/studio/studio_state.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kivo {

// The one owner of the data folder: its lock and the state document ("state.json": grants,
// settings, projects and learning), which the services that share it save through commit(); and the
// services, each owning the rest of what it keeps and reached through `service<…>()`: scan and grants
// (Folders), projects, learning and the Trash (Projects), plans and runs with the journal (Plans),
// the studio, hand-overs, name suggestions, online advice and the ZIP clean-up. Every call runs here,
// one at a time (the engine thread serialises them), and answers with a Snapshot, a plan or a small
// value. Creating it loads the stores and does nothing else.
class EngineWorker final : public EngineContext {
public:
    // Takes the lock, loads every store and opens the journal. Throws when the data cannot be used;
    // the lock is released again then. Data that can be read but not written (a full disk, a read-only
    // mount, a lock file that cannot be opened for writing) starts the engine read-only instead
    // (Snapshot::readOnly). Writes nothing to a data folder whose journal already holds everything.
    explicit EngineWorker(FilePath directory, EngineServices services = {});
    ~EngineWorker();

    EngineWorker(const EngineWorker&) = delete;
    EngineWorker& operator=(const EngineWorker&) = delete;

    // One of the services, `service<Folders>()`; an engine method call names the service's method.
    template <class Service>
    Service& service();

    Snapshot snapshot(QStringList messages = {}, QStringList issues = {}) override;
    const AppState& state() const override { return state_; }
    // Saves a changed copy of the state document, then adopts it and drops the cached classifications.
    // A failed save throws a text that names the document and the data folder; while the engine is
    // read-only, the reason why, and nothing is written.
    void commit(AppState next);
    // Adopts a changed copy of the state document that the user must be able to go on with even when
    // it cannot be saved (the settings: an onboarding put off or finished must not stay in the way).
    // Saved as commit() saves it while the data folder can be written; otherwise, or when its save
    // fails, which leaves the engine read-only with the reason, it is kept for this run and saved once
    // the data folder can be written again (writable()). Until then the read-only reason says so.
    void commitOrKeep(AppState next);
    // Whether the data folder can be written: true unless the engine is read-only and opening its lock
    // file for writing, folding its journal or saving a state document it keeps (commitOrKeep) still
    // fails now. Once all succeed the engine leaves read-only.
    bool writable();
    // Throws the reason when the data folder cannot be written: for work that must not begin then,
    // since what it would change on disk could not be recorded.
    void requireWritable();

    // The view model's session keeps these lines a start owed the user: later scans no longer tell them.
    void noticesKept(const std::vector<RecoveryNote>& told);

    // Online-advice candidates, and the private staging area.
    std::vector<FileRecord> automaticAICandidates() override;
    std::optional<std::vector<JournalEntry>> cleanupJournal() const;
    AppTempCleanupPlan inspectAppStorage();
    std::pair<AppTempCleanupPlan, QStringList> cleanupAppStorage(const AppTempCleanupPlan& reviewed);
    QStringList maintainTemporaryStorage();
    Snapshot releasePreviewMetadata();
    // Shows the data folder in the file manager; throws folderNotShownText when nothing could.
    void revealAppStorage() const;

    std::optional<Project> reachableProject(const Uuid& projectID, const AccessScope& scope) const override {
        return projects_->reachableProject(projectID, scope);
    }
    void forgetClassifications() override { folders_->forgetClassifications(); }
    void refreshGrants(AccessSession& session) override { folders_->refreshGrants(session); }
    void trashAndForget(const FilePath& file) override { projects_->trashAndForget(file); }
    Snapshot feedback(const FileRecord& file, const Uuid& projectID, Category category,
                      const std::optional<Uuid>& rejected) override {
        return projects_->feedback(file, projectID, category, rejected);
    }
    const StudioState& studio() const { return studio_->document(); }
    const FilePath& dataDirectory() const { return dataDirectory_; }

private:
    const AppTemporaryStorage& temporaryStorage();
    // Owes the user one notice naming the handoffs whose stages the first sweep removed before they
    // reached publication (`lines`: clean's, one per candidate of `swept`).
    void tellUnpublished(const AppTempCleanupPlan& swept, const QStringList& lines,
                         const std::optional<std::vector<JournalEntry>>& entries);

    EngineServices services_;
    FilePath dataDirectory_;
    std::unique_ptr<ApplicationLock> lock_;

    std::unique_ptr<LocalStore<AppState>> store_;
    AppState state_;

    std::optional<Instant> lastTemporarySweep_;
    std::unique_ptr<AppTemporaryStorage> temporaryStorage_; // made on first use, once the data folder exists

    // Each holds what it needs of the engine, and a hand-over the studio: made after what they hold,
    // and gone before it.
    std::unique_ptr<ZipCleanup> zip_;
    std::unique_ptr<OnlineAI> ai_;
    std::unique_ptr<NameSuggestions> names_;
    std::unique_ptr<Studio> studio_;
    std::unique_ptr<Handoff> handoff_;
    std::unique_ptr<Plans> plans_;
    std::unique_ptr<Folders> folders_;
    std::unique_ptr<Projects> projects_;

    std::optional<QString> readOnly_; // why the data folder cannot be written; none while it can
    bool unsaved_ = false;            // state_ holds what commitOrKeep could not save; only while read-only
};

template <>
inline Folders& EngineWorker::service<Folders>() {
    return *folders_;
}

template <>
inline Projects& EngineWorker::service<Projects>() {
    return *projects_;
}

template <>
inline Plans& EngineWorker::service<Plans>() {
    return *plans_;
}

template <>
inline OnlineAI& EngineWorker::service<OnlineAI>() {
    return *ai_;
}

template <>
inline ZipCleanup& EngineWorker::service<ZipCleanup>() {
    return *zip_;
}

template <>
inline NameSuggestions& EngineWorker::service<NameSuggestions>() {
    return *names_;
}

template <>
inline Studio& EngineWorker::service<Studio>() {
    return *studio_;
}

template <>
inline Handoff& EngineWorker::service<Handoff>() {
    return *handoff_;
}

} // namespace kivo
