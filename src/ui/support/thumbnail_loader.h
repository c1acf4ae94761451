#pragma once

#include "app/pages/shared/followed.h"
#include "app/view_model/kivo_view_model.h"
#include "core/models/file_record.h"
#include "core/models/project.h"
#include "platform/thumbnails/thumbnail_generator.h"

#include <QImage>
#include <QObject>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

namespace kivo {

// What a lazy thumbnail does behind its picture: waits a moment after it is shown, then asks the
// thumbnail service for the file's picture inside the granted folder that holds it, one request at a
// time, and forgets the picture when it goes out of sight, when the file changes or when the user
// releases the app's previews.
//
// States: idle (not attempted), loading, loaded (image set) and refused (attempted, no image).
class ThumbnailLoader : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(KivoThumbnailLoader)
    // The FileRecord to show, as list models hand it out.
    Q_PROPERTY(QVariant file READ fileVariant WRITE setFileVariant NOTIFY fileChanged)
    // The view model, for its grants and its preview epoch.
    Q_PROPERTY(kivo::KivoViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    Q_PROPERTY(int pixelSize READ pixelSize WRITE setPixelSize NOTIFY pixelSizeChanged)
    // Whether the view is on screen.
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
    // A QImage; typed loosely, as the QML tools do not know the type.
    Q_PROPERTY(QVariant image READ imageVariant NOTIFY stateChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY stateChanged)
    Q_PROPERTY(bool attempted READ attempted NOTIFY stateChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool oversized READ oversized NOTIFY fileChanged)
    Q_PROPERTY(QString filename READ filename NOTIFY fileChanged)

public:
    // The short wait after the view is shown, so that views a scrolling list passes quickly ask for
    // nothing.
    static constexpr int delayMs = 90;

    // Views get the application's service; tests pass a generator of their own.
    explicit ThumbnailLoader(QObject* parent = nullptr);
    explicit ThumbnailLoader(ThumbnailGenerator& generator, QObject* parent = nullptr);
    // A view that goes gives up its request and its folder.
    ~ThumbnailLoader() override;

    const std::optional<FileRecord>& file() const { return file_; }
    // A new version (another fingerprint) forgets the picture and, while shown, loads again after the
    // delay.
    void setFile(const FileRecord& file);
    QVariant fileVariant() const;
    void setFileVariant(const QVariant& file);

    KivoViewModel* viewModel() const { return viewModel_; }
    void setViewModel(KivoViewModel* viewModel);
    // What the view model says, for tests and for the view model wiring above.
    void setGrants(std::vector<FolderGrant> grants) { grants_ = std::move(grants); }
    // A new epoch drops the picture and leaves the view refused until it is shown anew or its file
    // changes.
    void setPreviewEpoch(const Uuid& epoch);

    int pixelSize() const { return pixelSize_; }
    void setPixelSize(int pixelSize);
    bool shown() const { return shown_; }
    void setShown(bool shown);

    const QImage& image() const { return image_; }
    QVariant imageVariant() const { return image_; }
    bool hasImage() const { return !image_.isNull(); }
    bool attempted() const { return attempted_; }
    bool loading() const { return loading_; }
    bool oversized() const { return file_ && file_->identity.size > thumbnailSizeLimit; }
    QString filename() const { return file_ ? file_->filename() : QString(); }
    // The granted folder held open for the running request.
    const std::optional<FilePath>& accessedFolder() const { return accessedFolder_; }

    // Starts one request for the current file, unless one runs, a picture is shown, or the file may not
    // or cannot be read. Runs by itself after the delay; public so tests need not wait for it.
    void load();

Q_SIGNALS:
    void fileChanged();
    void viewModelChanged();
    void pixelSizeChanged();
    void shownChanged();
    void stateChanged();

private:
    // What load() does once it has begun: a request for the current file, or none (refused).
    void request();
    void cancel();
    // Back to idle (true: refused) without a picture.
    void reset(bool refused);
    void complete(const Uuid& id, const QImage& image);
    void readViewModel();

    ThumbnailGenerator* generator_;
    std::optional<FileRecord> file_;
    Followed<KivoViewModel> viewModel_{this};
    std::vector<FolderGrant> grants_;
    std::optional<Uuid> previewEpoch_;
    int pixelSize_ = 1000;
    bool shown_ = false;
    QTimer delay_;

    bool attempted_ = false;
    QImage image_;
    bool loading_ = false;
    std::optional<Uuid> requestID_;
    std::optional<FilePath> accessedFolder_;
};

} // namespace kivo
