#pragma once

// The studio's duplicate search (`viewModel.duplicates`): the groups of files with the same content in
// a project, the search's state and notice, and the copies the user sent to the Trash. The search runs
// beside the view model's actions, neither waiting for them nor holding them up; sending a copy to the
// Trash is one of those actions. A new search or a clearing stop silences the one before.

#include "app/engine_link/cancellation_flag.h"
#include "app/view_model/notice.h"
#include "app/view_model/published_property.h"
#include "core/base/file_path.h"
#include "core/base/uuid.h"
#include "core/models/file_record.h"
#include "core/studio/file_group.h"

#include <QObject>
#include <memory>
#include <optional>
#include <vector>

namespace kivo {

class ActionRunner;

class DuplicatesFeature : public QObject {
    Q_OBJECT

    KIVO_PUBLISHED(bool, busy, setBusy);
    KIVO_NOTICE(notice, setNotice);
    KIVO_PUBLISHED(std::vector<FileGroup>, groups, setGroups);
    // Copies the current search's groups have lost to the Trash; a new search or a clearing stop starts
    // again at 0.
    KIVO_PUBLISHED(int, removed, setRemoved, 0);

public:
    explicit DuplicatesFeature(ActionRunner& runner);

    // Searches the project, or one folder of it; without an engine it ends at once, having found nothing.
    void find(Uuid projectID, std::optional<FilePath> folder);
    // Stops the search under way; `clear` also forgets its groups and notice.
    void cancel(bool clear);
    // Sends `remove` to the Trash, `keep` being the copy that stays; the engine's error goes to the
    // main window's alert.
    void trash(FileRecord remove, FileRecord keep);

private:
    // The previews' own library shows a search's result on a view model without an engine.
    friend class PreviewStage;

    ActionRunner& runner_;
    // The running search's stop, and the token a search must still find to publish.
    std::shared_ptr<CancellationFlag> task_;
    Uuid token_ = newUuid();
};

} // namespace kivo
