/*
 * Hands the studio requests to the engine thread, each as one job whose answer comes back through
 * a future. The jobs hold copies of their arguments, since they can run after the caller has
 * returned and its references are gone. Apart from the duplicate search, a request is finished
 * once its engine call returns. That search continues on a thread pool and watches two stop flags.
 */
#include "app/engine_link/engine_client.h"
#include "app/engine_link/parallel_jobs.h"

namespace kivo {

EngineApi::Reply<Snapshot> EngineClient::storeFolderRule(const Uuid& projectID, const FilePath& folder,
                                                         const FolderNamingRule& rule) {
    return handle_.call(
        [projectID, folder, rule](EngineWorker& engine) { return engine.storeFolderRule(projectID, folder, rule); });
}

EngineApi::Reply<OperationPlan> EngineClient::folderNamingPlan(const Uuid& projectID, const FilePath& folder,
                                                               const std::vector<FileRecord>& records,
                                                               const FolderNamingRule& rule) {
    // The records are copied when the call is made, so later changes to the caller's list do not
    // reach the plan.
    return handle_.call([projectID, folder, records, rule](EngineWorker& engine) {
        return engine.folderNamingPlan(projectID, folder, records, rule);
    });
}

EngineApi::Reply<OperationPlan> EngineClient::smartRenamePlan(const Uuid& projectID,
                                                              const std::vector<FileRecord>& records) {
    return handle_.call(
        [projectID, records](EngineWorker& engine) { return engine.smartRenamePlan(projectID, records); });
}

EngineApi::Reply<OperationPlan> EngineClient::editRename(const OperationPlan& plan, const Uuid& operationID,
                                                         const QString& name) {
    // The job works on a copy: the caller's plan stays as it was, and the edited one is in the
    // reply.
    return handle_.call(
        [plan, operationID, name](EngineWorker& engine) { return engine.editRename(plan, operationID, name); });
}

// The engine thread reads the folder and hands the search over; the comparison runs on the pool, so
// the thread answers other calls while the files are read.
EngineApi::Reply<std::vector<FileGroup>> EngineClient::duplicates(const Uuid& projectID,
                                                                  const std::optional<FilePath>& folder,
                                                                  std::shared_ptr<CancellationFlag> cancellation) {
    using Gathered = EngineReply<std::shared_ptr<const DuplicateSearch>>;
    return handle_
        .call([projectID, folder](EngineWorker& engine) {
            return std::make_shared<const DuplicateSearch>(engine.gatherDuplicates(projectID, folder));
        })
        .then(&searches_, [closing = closing_, cancellation = std::move(cancellation)](const Gathered& gathered) {
            // A failed or cancelled gathering is passed on with its error and cancelled flag, and
            // no comparison starts.
            if (!gathered.ok()) {
                return EngineReply<std::vector<FileGroup>>{std::nullopt, gathered.error, gathered.cancelled};
            }
            // Either flag stops the search. The caller's may be null, and then only the client's
            // closing ends it early. Holding the flag itself, not the client, keeps this check
            // valid while the client is being destroyed.
            const DuplicateFinder::Cancellation stop = [closing, cancellation] {
                return closing->cancelled() || (cancellation && cancellation->cancelled());
            };
            // This pool thread compares files too; its helpers come from a separate pool, so
            // waiting for them takes no thread from other searches.
            auto search = [&] { return (*gathered.value)->run(stop, parallelJobs); };
            return replyOf(search);
        });
}

EngineApi::Reply<Snapshot> EngineClient::trashDuplicate(const FileRecord& remove, const FileRecord& keep) {
    // Both records have the same type, so swapping them would still compile.
    return handle_.call([remove, keep](EngineWorker& engine) { return engine.trashDuplicate(remove, keep); });
}

EngineApi::Reply<Snapshot> EngineClient::openReference(const FileRecord& file) {
    return handle_.call([file](EngineWorker& engine) { return engine.openReference(file); });
}

EngineApi::Reply<Snapshot> EngineClient::createHandoff(const Uuid& projectID, const std::vector<FileRecord>& reviewed,
                                                       const FolderGrant& grant) {
    return handle_.call([projectID, reviewed, grant](EngineWorker& engine) {
        return engine.createHandoff(projectID, reviewed, grant);
    });
}

} // namespace kivo
