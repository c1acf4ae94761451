// The text reading module: Tesseract (platform/text_recognition/text_reading_engine.h). The program
// opens it on the first picture it reads text on.

#include "platform/text_recognition/text_reading_engine.h"

#include <QPainter>

#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Tesseract runs on GCC's OpenMP runtime; the module links that one by name, so that this setting
// reaches the runtime Tesseract uses whichever compiler built the module (Clang's own runtime would
// take the call and leave Tesseract's teams as they are).
extern "C" void omp_set_max_active_levels(int levels);

namespace kivo {

namespace {

// Pictures carry no print resolution worth trusting; text on them is sized for a screen.
constexpr int pictureResolution = 72;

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

class TesseractEngine final : public TextReadingEngine {
public:
    QStringList lines(const QImage& picture) override {
        if (picture.isNull() || !loaded()) {
            return {};
        }
        // A team of OpenMP threads would take every core of a small machine for one picture. The
        // setting belongs to the calling thread, and a pool may have replaced its thread since the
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
        return lines;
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

} // namespace

} // namespace kivo

extern "C" Q_DECL_EXPORT kivo::TextReadingEngine* kivo_text_reading_engine() {
    return new kivo::TesseractEngine();
}
