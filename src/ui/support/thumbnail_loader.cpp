#include "ui/support/thumbnail_loader.h"

#include "app/view_model/kivo_view_model.h"
#include "core/base/errors.h"
#include "core/base/path_safety.h"
#include "core/engine/folder_bookmark.h"
#include "core/metadata/metadata.h"
#include "platform/thumbnails/kivo_feedback_images.h"
#include "platform/thumbnails/thumbnail_service.h"

#include <QScopeGuard>

namespace kivo {

ThumbnailLoader::ThumbnailLoader(QObject* parent) : ThumbnailLoader(ThumbnailService::shared(), parent) {}

ThumbnailLoader::ThumbnailLoader(ThumbnailGenerator& generator, QObject* parent)
    : QObject(parent), generator_(&generator) {
    delay_.setSingleShot(true);
    delay_.setInterval(delayMs);
    connect(&delay_, &QTimer::timeout, this, &ThumbnailLoader::load);
}

ThumbnailLoader::~ThumbnailLoader() {
    cancel();
}

void ThumbnailLoader::setFile(const FileRecord& file) {
    const bool newVersion = !file_ || file_->fingerprint() != file.fingerprint();
    file_ = file;
    if (!newVersion) {
        return;
    }
    delay_.stop();
    reset(false);
    Q_EMIT fileChanged();
    if (shown_) {
        delay_.start();
    }
}

QVariant ThumbnailLoader::fileVariant() const {
    return file_ ? QVariant::fromValue(*file_) : QVariant();
}

void ThumbnailLoader::setFileVariant(const QVariant& file) {
    if (file.metaType() == QMetaType::fromType<FileRecord>()) {
        setFile(file.value<FileRecord>());
    }
}

void ThumbnailLoader::setViewModel(KivoViewModel* viewModel) {
    const bool changed = viewModel_.change(viewModel, [this](KivoViewModel* followed) {
        grants_ = followed->state().grants;
        previewEpoch_ = followed->previewEpoch();
        connectEach(followed, {&KivoViewModel::stateChanged, &KivoViewModel::previewEpochChanged}, this,
                    &ThumbnailLoader::readViewModel);
    });
    if (changed) {
        Q_EMIT viewModelChanged();
    }
}

void ThumbnailLoader::readViewModel() {
    if (viewModel_) {
        setGrants(viewModel_->state().grants);
        setPreviewEpoch(viewModel_->previewEpoch());
    }
}

void ThumbnailLoader::setPreviewEpoch(const Uuid& epoch) {
    const bool released = previewEpoch_ && *previewEpoch_ != epoch;
    previewEpoch_ = epoch;
    if (released) {
        // Not even a load that is still waiting for its moment: the view stays refused until it is
        // shown anew or its file changes.
        delay_.stop();
        reset(true);
    }
}

void ThumbnailLoader::setPixelSize(int pixelSize) {
    if (pixelSize_ != pixelSize) {
        pixelSize_ = pixelSize;
        Q_EMIT pixelSizeChanged();
    }
}

void ThumbnailLoader::setShown(bool shown) {
    if (shown_ == shown) {
        return;
    }
    shown_ = shown;
    Q_EMIT shownChanged();
    if (shown) {
        delay_.start();
    } else {
        delay_.stop();
        reset(false);
    }
}

void ThumbnailLoader::load() {
    if (loading_ || hasImage()) {
        return;
    }
    attempted_ = true;
    // Every way out below leaves the view refused, or loading; say so once.
    const auto announce = qScopeGuard([this] { Q_EMIT stateChanged(); });
    // Runs from the delay's timer: whatever fails on the way shows the fallback picture, as a file that
    // cannot be read does.
    reportingFailure([this] { request(); }, [this](const QString&) { cancel(); });
}

void ThumbnailLoader::request() {
    if (!file_ || file_->identity.size > thumbnailSizeLimit) {
        return;
    }
    const FolderGrant* grant = mostSpecificGrant(grants_, file_->url);
    if (!grant) {
        return;
    }
    const auto resolved = FolderBookmark::resolve(grant->bookmark);
    if (!resolved) {
        cancel();
        return;
    }
    if (resolved->stale || !PathSafety::contains(file_->url, resolved->folder)) {
        return;
    }
    // On Linux the folder's permissions are the access; the folder is held for exactly as long as the
    // request runs all the same, so a platform with per-folder access ends it in the same places.
    accessedFolder_ = resolved->folder;
    try {
        PathSafety::noSymbolicComponents(file_->url);
        if (Metadata::identity(file_->url) != file_->identity) {
            cancel();
            return;
        }
    } catch (const std::exception&) {
        cancel();
        return;
    }
    loading_ = true;
    const Uuid id = newUuid();
    requestID_ = id;
    generator_->generate(id, ThumbnailRequest{file_->url, file_->identity, pixelSize_},
                         [this, id](const QImage& image) { complete(id, image); });
}

void ThumbnailLoader::complete(const Uuid& id, const QImage& image) {
    // The answer to a request that was cancelled or replaced since: not ours any more.
    if (requestID_ != id) {
        return;
    }
    image_ = image;
    if (!image.isNull()) {
        // Delivered from the event loop. The picture is shown all the same when the copy for the action
        // feedback cannot be kept: a later card about this file goes without it, as for a file never shown.
        reportingFailure([&] { KivoFeedbackImages::remember(image, file_->fingerprint()); }, [](const QString&) {});
    }
    loading_ = false;
    accessedFolder_.reset();
    requestID_.reset();
    Q_EMIT stateChanged();
}

void ThumbnailLoader::cancel() {
    if (requestID_) {
        generator_->cancel(*requestID_);
    }
    requestID_.reset();
    loading_ = false;
    accessedFolder_.reset();
}

void ThumbnailLoader::reset(bool refused) {
    cancel();
    image_ = QImage();
    attempted_ = refused;
    Q_EMIT stateChanged();
}

} // namespace kivo

#include "moc_thumbnail_loader.cpp"
