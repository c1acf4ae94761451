#include "app/engine_link/engine_client.h"
#include "app/engine_link/parallel_jobs.h"

namespace kivo {

// The engine thread reads the folder, its folders of one depth listed side by side on the pool, and
// hands the search over; the comparison runs on the pool, so the thread answers other calls while the
// files are read.
EngineApi::Reply<std::vector<FileGroup>> EngineClient::duplicates(const Uuid& projectID,
                                                                  const std::optional<FilePath>& folder,
                                                                  std::shared_ptr<CancellationFlag> cancellation) {
    using Gathered = EngineReply<std::shared_ptr<const DuplicateSearch>>;
    return handle_
        .call([projectID, folder](EngineWorker& engine) {
            return std::make_shared<const DuplicateSearch>(
                engine.service<Projects>().gatherDuplicates(projectID, folder, parallelEach));
        })
        .then(&searches_, [closing = closing_, cancellation = std::move(cancellation)](const Gathered& gathered) {
            if (!gathered.ok()) {
                return EngineReply<std::vector<FileGroup>>{std::nullopt, gathered.error, gathered.cancelled};
            }
            const DuplicateFinder::Cancellation stop = [closing, cancellation] {
                return closing->cancelled() || (cancellation && cancellation->cancelled());
            };
            auto search = [&] { return (*gathered.value)->run(stop, parallelJobs); };
            return replyOf(search);
        });
}

} // namespace kivo
