#pragma once

// The sorting page's run (`viewModel.sorting`), kept with the session: the files the user put off,
// when the run began, the filter of the card stack and the file pinned at its top; and a file dropped
// on the drop tile, which is brought to that top.

#include "app/view_model/published_property.h"
#include "core/base/file_path.h"
#include "core/base/instant.h"
#include "core/studio/workspace_session.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>
#include <set>

namespace kivo {

class ActionRunner;
class SnapshotView;

class SortingFeature : public QObject {
    Q_OBJECT

    // Every assignment is saved with the session.
    KIVO_WRITABLE_THEN(std::set<QString>, skipped, setSkipped, saved());
    KIVO_WRITABLE_THEN(std::optional<Instant>, started, setStarted, saved());
    KIVO_WRITABLE_THEN(QString, filter, setFilter, saved(), QStringLiteral("All"));
    KIVO_WRITABLE_THEN(std::optional<QString>, pinnedFingerprint, setPinnedFingerprint, saved());

public:
    // A dropped file is shown through `showOverview`.
    SortingFeature(ActionRunner& runner, const SnapshotView& view, std::function<void()> showOverview);

    // The part of the UI session this feature keeps: taken back at start (a run does not carry
    // over to another day), written at each checkpoint.
    void restoreFrom(const WorkspaceSession& saved);
    void saveInto(WorkspaceSession& session) const;
    // Something the session keeps changed.
    Q_SIGNAL void sessionChanged();

    // Brings one file dropped on the drop tile to the top of the sorting page.
    void drop(FilePath file);
    // The URLs dropped on the drop tile (TileDrop): a file of this computer goes to drop(), a refusal
    // or anything else to the main window's alert.
    Q_INVOKABLE void dropUrls(const QList<QUrl>& urls);

private:
    void saved();

    ActionRunner& runner_;
    const SnapshotView& view_;
    std::function<void()> showOverview_;
};

} // namespace kivo
