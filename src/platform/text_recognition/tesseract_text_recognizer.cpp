#include "platform/text_recognition/tesseract_text_recognizer.h"

#include "core/base/errors.h"
#include "core/base/path_rules.h"
#include "core/engine/folder_bookmark.h"
#include "core/studio/local_text_recognition.h"
#include "platform/modules/program_module.h"
#include "platform/text_recognition/text_reading_engine.h"
#include "platform/thumbnails/thumbnail_reader.h"

#include <QPromise>

#include <memory>

namespace kivo {

namespace {

constexpr QSize rasterBox(2048, 2048);
constexpr QSize designBox(1024, 1024);

QFuture<QStringList> answered(const QStringList& lines) {
    QPromise<QStringList> promise;
    promise.start();
    promise.addResult(lines);
    promise.finish();
    return promise.future();
}

// The file lies inside the granted folder that holds it most closely, and that folder is still the one
// the user granted: the same judgement the thumbnails make.
bool insideGrant(const FilePath& file, const std::vector<FolderGrant>& grants) {
    const FolderGrant* grant = mostSpecificGrant(grants, file);
    if (!grant) {
        return false;
    }
    const auto resolved = FolderBookmark::resolve(grant->bookmark);
    return resolved && !resolved->stale && PathSafety::contains(file, resolved->folder);
}

// Read from the open file piece by piece, as the model's previews are, so a large document costs no
// more memory than its picture.
QImage designThumbnail(const FileRecord& file) {
    QImage picture = ThumbnailReader::designPicture(file.url, file.identity, designBox);
    if (picture.isNull()) {
        throw KivoError(QStringLiteral("Không tạo được ảnh thu nhỏ cho file thiết kế."));
    }
    return picture;
}

} // namespace

class TesseractTextRecognizer::Engine {
public:
    // The picture's lines of text in reading order, tidied; none when there is no picture or the
    // module or its models cannot be loaded.
    QStringList read(const QImage& picture) {
        if (picture.isNull() || !opened()) {
            return {};
        }
        return LocalTextRecognition::cleanedLines(engine_->lines(picture));
    }

private:
    // Tesseract lives in a module of its own, opened on the first picture, once.
    bool opened() {
        if (!tried_) {
            tried_ = true;
            const auto entry =
                reinterpret_cast<TextReadingEntry>(programModuleSymbol(textReadingModule, textReadingSymbol));
            engine_.reset(entry ? entry() : nullptr);
        }
        return engine_ != nullptr;
    }

    bool tried_ = false;
    std::unique_ptr<TextReadingEngine> engine_;
};

TesseractTextRecognizer::TesseractTextRecognizer() : engine_(std::make_unique<Engine>()) {
    pool_.setMaxThreadCount(1);
}

TesseractTextRecognizer::~TesseractTextRecognizer() {
    pool_.waitForDone();
}

QFuture<QStringList> TesseractTextRecognizer::recognizeText(const FileRecord& file,
                                                            const std::vector<FolderGrant>& grants) {
    if (!LocalTextRecognition::isSupported(file)) {
        return answered({});
    }
    auto promise = std::make_shared<QPromise<QStringList>>();
    QFuture<QStringList> future = promise->future();
    promise->start();
    pool_.start([engine = engine_.get(), promise, file, grants] {
        QStringList lines;
        try {
            if (insideGrant(file.url, grants)) {
                // No link followed, the version checked before and after reading, no raster picture
                // over the size limit read at all.
                if (LocalTextRecognition::isDesignFile(file)) {
                    lines = engine->read(designThumbnail(file));
                } else {
                    lines = engine->read(ThumbnailReader::picture(file.url, file.identity, rasterBox));
                }
            }
        } catch (...) {
            // Every failure reads as a picture without text; the caller cannot and need not tell.
        }
        promise->addResult(lines);
        promise->finish();
    });
    return future;
}

} // namespace kivo
