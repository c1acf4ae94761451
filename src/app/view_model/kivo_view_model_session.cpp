#include "app/view_model/kivo_view_model.h"

#include "core/base/errors.h"

namespace kivo {

namespace {

const QString unreadableSessionNotice =
    QStringLiteral("Không đọc được phiên trước; phiên mới chưa ghi đè bản lưu lỗi.");
const QString unsavedSessionPrefix = QStringLiteral("Chưa lưu được phiên: ");

} // namespace

void KivoViewModel::restoreWorkspace(const FilePath& dataFolder) {
    workspaceStore_.emplace(dataFolder.appending(QStringLiteral("workspace.json")), DocumentBounds::settings);
    // The assignments below reach the observers, which neither save nor clear anything meanwhile: the
    // file is written again only when something changes after the restore.
    restoringWorkspace_ = true;
    WorkspaceSession saved;
    try {
        saved = workspaceStore_->load(WorkspaceSession{});
    } catch (const std::exception&) {
        // Without a store nothing is ever written, so the unreadable file survives for the user to
        // recover instead of being replaced by an empty session.
        restoringWorkspace_ = false;
        setSessionNotice(unreadableSessionNotice);
        workspaceStore_.reset();
        return;
    }
    setWorkspace(saved);
    navigation_.setPage(json::fromRawValue<Page>(saved.page).value_or(Page::overview));
    setStudioProjectID(saved.projectID);
    setStudioSection(json::fromRawValue<StudioSection>(saved.section).value_or(StudioSection::timeline));
    features_.restoreFrom(saved);
    restoringWorkspace_ = false;
}

void KivoViewModel::checkpoint() {
    if (restoringWorkspace_ || !workspaceStore_) {
        return;
    }
    WorkspaceSession session = workspace_;
    session.page = navigation_.pageName();
    session.projectID = studioProjectID_;
    session.section = json::rawValue(studioSection_);
    features_.saveInto(session);
    setWorkspace(std::move(session));
    try {
        workspaceStore_->save(workspace_);
        sessionUnsaved_ = false;
        setSessionNotice(std::nullopt);
    } catch (const std::exception& error) {
        // The session stays in memory; the next change, or the engine's next answer, tries again.
        sessionUnsaved_ = true;
        setSessionNotice(unsavedSessionPrefix + errorText(error));
    }
}

void KivoViewModel::storeWorkspace(WorkspaceSession session) {
    setWorkspace(std::move(session));
    // Writes the view model's own fields back over whatever the caller passed for them.
    checkpoint();
}

void KivoViewModel::setStudioProjectID(std::optional<Uuid> value) {
    const bool changed = value != studioProjectID_;
    studioProjectID_ = std::move(value);
    Q_EMIT studioProjectIDChanged();
    // The studio's folder, selection, preview and rule belong to the project they were chosen in, and
    // so do the engine's messages the studio shows under its tools: the last answer was about the files
    // of the source left (the files it loaded), not of the one now shown.
    if (changed && !restoringWorkspace_) {
        clearStudioSelection();
        setMessages({});
    }
    checkpoint();
}

void KivoViewModel::clearStudioSelection() {
    WorkspaceSession session = workspace_;
    session.folder.clear();
    session.selected.clear();
    session.previewID.reset();
    session.rule.reset();
    setWorkspace(std::move(session));
}

} // namespace kivo
