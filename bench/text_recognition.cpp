// One recognition as the quick rename editor asks for it: a 2048 × 1536 PNG poster with three lines
// of text, read from its file, decoded and recognised, with the engine's models already loaded.
//
// Prints recognize_poster_ms (the median of one recognition; the goal is under 2000 ms).

#include "core/engine/folder_bookmark.h"
#include "core/metadata/metadata.h"
#include "median_reporter.h"
#include "platform/text_recognition/tesseract_text_recognizer.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

using namespace kivo;

namespace {

struct Fixture {
    QTemporaryDir scratch;
    FileRecord file;
    std::vector<FolderGrant> grants;
    TesseractTextRecognizer recognizer;
};

std::unique_ptr<Fixture> fixture;

QImage poster() {
    QImage image(2048, 1536, QImage::Format_RGB32);
    image.fill(QColor(250, 246, 238));
    QPainter painter(&image);
    painter.fillRect(0, 1100, 2048, 436, QColor(40, 90, 160));
    QFont font("DejaVu Sans");
    font.setPixelSize(96);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(20, 20, 20));
    painter.drawText(160, 320, u"POSTER 12"_qs);
    font.setPixelSize(72);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(160, 620, u"Khuyến mãi mùa hè"_qs);
    painter.setPen(Qt::white);
    painter.drawText(160, 1340, u"Giảm giá 30% toàn bộ sản phẩm"_qs);
    return image;
}

bool prepare() {
    fixture = std::make_unique<Fixture>();
    const auto folder = FilePath::fromPath(QDir(fixture->scratch.path()).canonicalPath());
    if (!folder || !poster().save((*folder / "poster.png").path(), "PNG")) {
        return false;
    }
    fixture->file = Metadata::record(*folder / "poster.png", *folder);
    fixture->grants = {
        FolderGrant{newUuid(), FolderBookmark::create(*folder), folder->path(), FolderGrant::Role::watch}};
    // Loads the models: the editor's first request pays for that, every later one does not.
    return fixture->recognizer.recognizeText(fixture->file, fixture->grants).result().size() == 3;
}

void recognizePoster(benchmark::State& state) {
    qsizetype lines = 0;
    for (auto _ : state) {
        lines = fixture->recognizer.recognizeText(fixture->file, fixture->grants).result().size();
    }
    state.counters["lines"] = double(lines);
}
BENCHMARK(recognizePoster)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    // Text is drawn with the fonts of a GUI application; no screen is needed for it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!prepare()) {
        std::fprintf(stderr, "the poster was not read as three lines\n");
        return 1;
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    fixture.reset();
    const double recognize = reporter.milliseconds["recognizePoster"];
    if (recognize <= 0) {
        return 1;
    }
    // The console report ends in a colour reset without a line break: the figures start on their own line.
    std::printf("\nrecognize_poster_ms: %.0f\n", recognize);
    return 0;
}
