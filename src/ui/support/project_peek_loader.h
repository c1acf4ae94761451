#pragma once

#include "app/pages/shared/followed.h"
#include "app/view_model/kivo_view_model.h"
#include "core/base/uuid.h"
#include "core/models/project.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <vector>

namespace kivo {

// The few files a project's grid tile shows peeking out of its folder. It asks the view model's folder
// peek once when the tile is made and again whenever its load key changes, that is when the user
// released the app's previews or a folder grant came, went or was reconnected; snapshots that change
// neither cost nothing. An answer for a key that was superseded meanwhile, or one that arrives after
// the tile went, is dropped. The files live and die with the tile: a tile the grid made anew loads
// again.
class ProjectPeekLoader : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The view model, for its grants, its preview epoch and the projects feature's folder peek.
    Q_PROPERTY(kivo::KivoViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    // The project's id as upper-case UUID text.
    Q_PROPERTY(QString projectId READ projectId WRITE setProjectId NOTIFY projectIdChanged)
    // Rows of ViewRows::fileRecord, the last answer's files.
    Q_PROPERTY(QVariantList files READ files NOTIFY filesChanged)
    // The key the last request was made for; empty before the first.
    Q_PROPERTY(QString loadKey READ currentKey NOTIFY loadKeyChanged)

public:
    explicit ProjectPeekLoader(QObject* parent = nullptr);

    // "PROJECT-ID|EPOCH-ID|[hash, hash]": the project, the previews' epoch and a hash of each grant's
    // bookmark in stored order ("[]" without grants). The hashes only ever meet hashes of this run.
    static QString loadKey(const Uuid& projectID, const Uuid& previewEpoch, const std::vector<FolderGrant>& grants);

    KivoViewModel* viewModel() const { return viewModel_; }
    void setViewModel(KivoViewModel* viewModel);
    QString projectId() const { return projectId_; }
    void setProjectId(const QString& id);
    QVariantList files() const { return files_; }
    QString currentKey() const { return key_; }

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void viewModelChanged();
    void projectIdChanged();
    void filesChanged();
    void loadKeyChanged();

private:
    // Asks again when the key changed.
    void refresh();

    Followed<KivoViewModel> viewModel_{this};
    QString projectId_;
    QVariantList files_;
    QString key_;
    bool complete_ = false;
    std::uint64_t request_ = 0;
};

} // namespace kivo
