#include "platform/text_recognition/tesseract_text_recognizer.h"

#include "core/base/errors.h"
#include "core/base/path_rules.h"
#include "core/engine/folder_bookmark.h"
#include "core/studio/local_text_recognition.h"
#include "platform/thumbnails/thumbnail_reader.h"

#include <QPainter>
#include <QPromise>

#include <omp.h>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <optional>
#include <string>

namespace kivo {

namespace {

constexpr QSize rasterBox(2048, 2048);
constexpr QSize designBox(1024, 1024);
// Pictures carry no print resolution worth trusting; text on them is sized for a screen.
constexpr int pictureResolution = 72;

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

// Eight-bit grey, as Tesseract reads best; a transparent picture (a logo, an exported layer) is laid
// on white first, or its clear parts would turn black around the text.
QImage greyOnWhite(const QImage& picture) {
    if (!picture.hasAlphaChannel()) {
        return picture.convertToFormat(QImage::Format_Grayscale8);
    }
    QImage canvas(picture.size(), QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter(&canvas).drawImage(0, 0, picture);
    return canvas.convertToFormat(QImage::Format_Grayscale8);
}

} // namespace

class TesseractTextRecognizer::Engine {
public:
    // The picture's lines of text in reading order, tidied; none when there is no picture or the
    // models cannot be loaded.
    QStringList read(const QImage& picture) {
        if (picture.isNull() || !loaded()) {
            return {};
        }
        // A team of OpenMP threads would take every core of a small machine for one picture. The
        // setting belongs to the calling thread, and the pool may have replaced its thread since the
        // last call.
        omp_set_max_active_levels(0);
        const QImage grey = greyOnWhite(picture);
        api_.SetImage(grey.constBits(), grey.width(), grey.height(), 1, int(grey.bytesPerLine()));
        api_.SetSourceResolution(pictureResolution);
        QStringList lines;
        if (api_.Recognize(nullptr) == 0) {
            const std::unique_ptr<tesseract::ResultIterator> line(api_.GetIterator());
            if (line && !line->Empty(tesseract::RIL_TEXTLINE)) {
                do {
                    const std::unique_ptr<char[]> text(line->GetUTF8Text(tesseract::RIL_TEXTLINE));
                    if (text) {
                        lines.append(QString::fromUtf8(text.get()));
                    }
                } while (line->Next(tesseract::RIL_TEXTLINE));
            }
        }
        api_.Clear();
        return LocalTextRecognition::cleanedLines(lines);
    }

private:
    // Loads the models on first use, once: a failure stays a failure for the life of the engine.
    bool loaded() {
        if (!loaded_) {
            // Tesseract reports what it meets (missing models, odd pictures) on standard error;
            // nobody here reads it.
            api_.SetVariable("debug_file", "/dev/null");
            // Without a data path Tesseract finds the models where the Debian packages install them
            // (or in TESSDATA_PREFIX, when set). Without the Vietnamese model the marks of every
            // Vietnamese word would be lost, so English alone does not count as loaded.
            std::vector<std::string> languages;
            const bool initialised = api_.Init(nullptr, "vie+eng", tesseract::OEM_LSTM_ONLY) == 0;
            if (initialised) {
                api_.GetLoadedLanguagesAsVector(&languages);
            }
            const auto has = [&](const char* language) {
                return std::find(languages.begin(), languages.end(), language) != languages.end();
            };
            loaded_ = initialised && has("vie") && has("eng");
            if (*loaded_) {
                api_.SetPageSegMode(tesseract::PSM_AUTO);
            }
        }
        return *loaded_;
    }

    std::optional<bool> loaded_;
    tesseract::TessBaseAPI api_;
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
