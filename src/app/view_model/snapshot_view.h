#pragma once

// What a feature may read of the view model, and hear change: the engine's last snapshot as the view
// model published it, the studio's project and session, and the clock. The view model owns the
// values and announces their changes here; a feature changes them only through actions.

#include "core/base/instant.h"
#include "core/base/uuid.h"
#include "core/engine/snapshot.h"
#include "core/studio/workspace_session.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace kivo {

class SnapshotView : public QObject {
    Q_OBJECT

public:
    // The published values the view reads, each owned by the view model, which outlives the view.
    struct Sources {
        const AppState& state;
        const QList<Classification>& files;
        const QStringList& issues;
        const std::vector<FileRecord>& inventory;
        const std::optional<Uuid>& inventoryProject;
        const std::optional<Uuid>& studioProjectID;
        const WorkspaceSession& workspace;
        std::function<Instant()> now;
    };

    SnapshotView(Sources sources, QObject* parent) : QObject(parent), sources_(std::move(sources)) {}

    const AppState& state() const { return sources_.state; }
    const QList<Classification>& files() const { return sources_.files; }
    const QStringList& issues() const { return sources_.issues; }
    const std::vector<FileRecord>& inventory() const { return sources_.inventory; }
    const std::optional<Uuid>& inventoryProject() const { return sources_.inventoryProject; }
    const std::optional<Uuid>& studioProjectID() const { return sources_.studioProjectID; }
    const WorkspaceSession& workspace() const { return sources_.workspace; }
    Instant now() const { return sources_.now(); }

    bool dryRun() const { return state().settings.dryRun; }
    std::optional<Project> project(const std::optional<Uuid>& id) const;

    Q_SIGNAL void stateChanged();
    Q_SIGNAL void filesChanged();
    Q_SIGNAL void issuesChanged();
    // The main window's alert.
    Q_SIGNAL void errorChanged();

private:
    Sources sources_;
};

} // namespace kivo
