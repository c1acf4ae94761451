#pragma once

#include "core/classification/text_recognizer.h"

#include <QThreadPool>

#include <memory>

namespace kivo {

// Reads text with Tesseract and its Vietnamese and English models, over the pictures of the
// thumbnail reader: raster files in a box of 2048 pixels, design files (psd, ai) in one of 1024.
// Nothing leaves the computer, nothing is written, nothing is kept between calls but the engine.
//
// One engine, made on the first recognition and reused for every later one, runs on a pool of its
// own with one thread: loading the models costs about as much as a recognition, and an engine must
// not be used from two threads at once. It also keeps Tesseract from spreading one picture over
// every core.
class TesseractTextRecognizer final : public TextRecognizer {
public:
    TesseractTextRecognizer();
    // Waits for the recognitions started and queued: they run to their end.
    ~TesseractTextRecognizer() override;
    TesseractTextRecognizer(const TesseractTextRecognizer&) = delete;
    TesseractTextRecognizer& operator=(const TesseractTextRecognizer&) = delete;

    QFuture<QStringList> recognizeText(const FileRecord& file, const std::vector<FolderGrant>& grants) override;

private:
    class Engine;

    // Touched only on the pool's thread.
    std::unique_ptr<Engine> engine_;
    QThreadPool pool_;
};

} // namespace kivo
