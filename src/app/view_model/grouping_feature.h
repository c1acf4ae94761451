#pragma once

// The studio's grouping (`viewModel.grouping`): chosen project files moved into a new folder at once,
// without review, and the notice of the last grouping, told in the studio for the project it happened
// in until the next one or until the studio is left.

#include "app/view_model/notice.h"
#include "app/view_model/published_property.h"
#include "core/base/file_path.h"
#include "core/base/uuid.h"
#include "core/models/file_record.h"

#include <QObject>
#include <QString>

#include <optional>
#include <vector>

namespace kivo {

class ActionRunner;
class SnapshotView;

class GroupingFeature : public QObject {
    Q_OBJECT

    KIVO_NOTICE(notice, setNotice);
    // The id of the project the notice belongs to (empty without a notice).
    Q_PROPERTY(QString noticeProject READ noticeProject NOTIFY noticeChanged)

public:
    GroupingFeature(ActionRunner& runner, const SnapshotView& view);

    // Moves `files` into the new folder `folderName` under `parentFolder`; a view-model action. The
    // studio's project at the call is the one the notice is told for.
    void group(std::vector<FileRecord> files, QString folderName, FilePath parentFolder);
    // The studio is left: the notice has been seen where it happened.
    void dismissNotice() { setNotice(std::nullopt); }

    QString noticeProject() const { return notice_ && project_ ? uuidText(*project_) : QString(); }

private:
    ActionRunner& runner_;
    const SnapshotView& view_;
    std::optional<Uuid> project_; // none: the waiting files
};

} // namespace kivo
