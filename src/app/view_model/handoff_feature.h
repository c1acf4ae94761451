#pragma once

// The studio's handoff (`viewModel.handoff`): the whole project as one archive in a folder the user
// picks, the journal of past handoffs the delivery tool lists, and the last success, told in the
// studio for the project it happened in until the next handoff.

#include "app/view_model/notice.h"
#include "app/view_model/published_property.h"
#include "core/base/uuid.h"
#include "core/engine/snapshot.h"

#include <QObject>
#include <QString>

#include <optional>
#include <vector>

namespace kivo {

class ActionRunner;
class SnapshotView;

class HandoffFeature : public QObject {
    Q_OBJECT

    // The handoffs' journal entries, as the engine said last.
    KIVO_PUBLISHED(std::vector<JournalEntry>, entries, setEntries);
    // The last handoff's success, naming the archive, and the id of the project it belongs to (empty
    // without a notice).
    KIVO_NOTICE(notice, setNotice);
    Q_PROPERTY(QString noticeProject READ noticeProject NOTIFY noticeChanged)

public:
    HandoffFeature(ActionRunner& runner, const SnapshotView& view);

    // Takes the handoffs of a snapshot.
    void follow(const Snapshot& snapshot);
    // Shows the panel for the archive's folder and makes the archive of the files the user sees now;
    // only for the loaded inventory's project, and like every action not while another runs.
    void create(Uuid projectID);

    QString noticeProject() const { return notice_ ? uuidText(noticeProject_) : QString(); }

private:
    ActionRunner& runner_;
    const SnapshotView& view_;
    Uuid noticeProject_;
};

} // namespace kivo
