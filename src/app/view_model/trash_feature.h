#pragma once

// A waiting or studio file sent to the Trash, and the undo of the last one (`viewModel.trash`). Both
// are view-model actions whose feedback card tells what went or came back.

#include "app/view_model/published_property.h"
#include "core/engine/snapshot.h"
#include "core/models/file_record.h"

#include <QObject>

namespace kivo {

class ActionRunner;

class TrashFeature : public QObject {
    Q_OBJECT

    // The engine can put the last file it sent to the Trash back.
    KIVO_PUBLISHED(bool, canUndo, setCanUndo);

public:
    explicit TrashFeature(ActionRunner& runner);

    // Heard before the view model's state: the sorting page reads `canUndo` when the state changes.
    static constexpr bool followsBeforeState = true;

    // Takes what a snapshot says of the Trash.
    void follow(const Snapshot& snapshot);
    void send(FileRecord file);
    void undoLast();

private:
    // The previews' own library offers the undo on a view model without an engine.
    friend class PreviewStage;

    ActionRunner& runner_;
};

} // namespace kivo
