/*
 * Loads the files one project's tile shows, and uses a text key to decide when to ask again. The
 * property setters, the view model's signals and componentComplete all lead to refresh, which
 * compares the key and starts a numbered request when it differs.
 */
#include "ui/support/project_peek_loader.h"

#include "app/view_model/kivo_view_model.h"
#include "app/view_model/view_rows.h"

#include <QHash>

namespace kivo {

ProjectPeekLoader::ProjectPeekLoader(QObject* parent) : QObject(parent) {}

QString ProjectPeekLoader::loadKey(const Uuid& projectID, const Uuid& previewEpoch,
                                   const std::vector<FolderGrant>& grants) {
    QStringList hashes;
    for (const FolderGrant& grant : grants) {
        hashes << QString::number(qint64(qHash(grant.bookmark)));
    }
    return uuidText(projectID) + u'|' + uuidText(previewEpoch) + QStringLiteral("|[") +
           hashes.join(QStringLiteral(", ")) + u']';
}

void ProjectPeekLoader::setViewModel(KivoViewModel* viewModel) {
    const bool changed = viewModel_.change(viewModel, [this](KivoViewModel* followed) {
        connectEach(followed, {&KivoViewModel::stateChanged, &KivoViewModel::previewEpochChanged}, this,
                    &ProjectPeekLoader::refresh);
    });
    if (changed) {
        Q_EMIT viewModelChanged();
        refresh();
    }
}

void ProjectPeekLoader::setProjectId(const QString& id) {
    if (projectId_ == id) {
        return;
    }
    projectId_ = id;
    Q_EMIT projectIdChanged();
    refresh();
}

void ProjectPeekLoader::componentComplete() {
    complete_ = true;
    refresh();
}

void ProjectPeekLoader::refresh() {
    const std::optional<Uuid> project = parseUuid(projectId_);
    // QML sets the properties one by one, so nothing is asked before the component is complete. An
    // id that does not parse leaves the last key and files in place.
    if (!complete_ || !viewModel_ || !project) {
        return;
    }
    const QString key = loadKey(*project, viewModel_->previewEpoch(), viewModel_->state().grants);
    if (key == key_) {
        return;
    }
    // Stored before the request goes out, so state changes during the wait find the same key and
    // start no second request.
    key_ = key;
    Q_EMIT loadKeyChanged();
    const std::uint64_t asked = ++request_;
    // Continued on the view model, which outlives every tile: the tile itself may be gone by then.
    viewModel_->projects()->folderPeek(*project).then(
        viewModel_.get(), [self = QPointer<ProjectPeekLoader>(this), asked](const std::vector<FileRecord>& files) {
            // If request 2 starts while 1 is still open, the late answer to 1 finds `request_` at
            // 2 and is dropped.
            if (!self || self->request_ != asked) {
                return;
            }
            QVariantList rows;
            for (const FileRecord& file : files) {
                rows << ViewRows::fileRecord(file);
            }
            self->files_ = rows;
            Q_EMIT self->filesChanged();
        });
}

} // namespace kivo

#include "moc_project_peek_loader.cpp"
