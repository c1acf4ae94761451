// The folder cover materials: each of the twelve texture pictures made from scratch, as the first look
// at a material makes it on the interface thread, and a carton cover painted once its texture is kept
// (the tinted folder, the texture, the gradient, the stamp and label, the cut). All measured side by
// side in one run.

#include "median_reporter.h"
#include "platform/thumbnails/thumbnail_reader.h"
#include "render/folder_skin.h"
#include "render/texture_library.h"

#include <QGuiApplication>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace kivo;

void makeTexture(benchmark::State& state, const QString& name) {
    for (auto _ : state) {
        const QImage picture = TextureLibrary::draw(name);
        benchmark::DoNotOptimize(picture.constBits());
    }
}

void BM_CoveredFolder(benchmark::State& state) {
    const QColor sky = QColor::fromRgbF(0.35f, 0.78f, 0.98f);
    TextureLibrary::image(u"TextureCarton"_qs);
    for (auto _ : state) {
        const QImage cover =
            FolderStyling::coveredFolder(sky, u"carton"_qs, std::nullopt, ThumbnailReader::decodeForDrawing);
        benchmark::DoNotOptimize(cover.constBits());
    }
}

} // namespace

int main(int argc, char** argv) {
    // The carton's stamp needs fonts, and fonts need a GUI application; no window is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int appArgc = 1;
    QGuiApplication app(appArgc, argv);

    initializeInterleaved(argc, argv);

    for (const QString& name : TextureLibrary::names()) {
        benchmark::RegisterBenchmark(("texture/" + name.toStdString()).c_str(),
                                     [name](benchmark::State& state) { makeTexture(state, name); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(5)
            ->Repetitions(5)
            ->DisplayAggregatesOnly(true);
    }
    benchmark::RegisterBenchmark("covered_folder", BM_CoveredFolder)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(10)
        ->Repetitions(5)
        ->DisplayAggregatesOnly(true);

    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    double slowest = 0;
    for (const QString& name : TextureLibrary::names()) {
        const std::string key = "texture/" + name.toStdString();
        if (!reporter.milliseconds.contains(key)) return 1;
        slowest = std::max(slowest, reporter.milliseconds[key]);
    }
    if (!reporter.milliseconds.contains("covered_folder")) return 1;
    // The console report ends in a colour reset without a line break: the figures start on their own line.
    std::printf("\ntexture_first_use_max_ms: %.2f\ncovered_folder_ms: %.2f\n", slowest,
                reporter.milliseconds["covered_folder"]);
    return 0;
}
