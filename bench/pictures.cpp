// A picture the user picks as an own sticker, read as the studio reads it on the picture pool
// (StickerPicturePanel::read): an 8000 × 8000 poster with a photograph's detail, in 8-bit RGBA and in
// 16-bit RGBA, and the memory it takes at its peak beside a file of a gigabyte that holds no picture.
// The posters are written once, row by row, into a temporary folder.

#include "median_reporter.h"

#include "app/pages/sticker_studio/sticker_picture_panel.h"
#include "core/base/file_path.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <png.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace kivo;

constexpr int side = 8000;

// A smooth picture with a camera's grain in every channel, so that the file compresses as a
// photograph's does (about 4 : 1), not as a flat colour's.
void writePoster(const QString& path, int depth) {
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_compression_level(png, 3);
    png_set_IHDR(png, info, side, side, depth, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const int bytes = depth / 8;
    std::vector<png_byte> row(size_t(side) * 4 * size_t(bytes));
    quint32 grain = 12345;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            grain ^= grain << 13;
            grain ^= grain >> 17;
            grain ^= grain << 5;
            const int noise = int(grain & 15) - 8;
            const int values[4] = {x * 255 / side + noise, y * 255 / side + noise, (x + y) * 127 / side + 64 + noise,
                                   255};
            for (int channel = 0; channel < 4; ++channel) {
                const int value = qBound(0, values[channel], 255);
                png_byte* at = &row[(size_t(x) * 4 + size_t(channel)) * size_t(bytes)];
                at[0] = png_byte(value);
                if (bytes == 2) at[1] = png_byte(grain >> 8);
            }
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

QTemporaryDir& folder() {
    static QTemporaryDir temporary;
    return temporary;
}

FilePath poster(int depth) {
    const QString path = folder().filePath(QStringLiteral("poster-%1.png").arg(depth));
    if (!QFile::exists(path)) writePoster(path, depth);
    return FilePath::absolute(path);
}

void BM_OwnSticker(benchmark::State& state) {
    const FilePath file = poster(int(state.range(0)));
    for (auto _ : state) {
        const StickerPicturePanel::Reading reading = StickerPicturePanel::read(file);
        if (!reading.picture) state.SkipWithError("the poster was not taken");
        benchmark::DoNotOptimize(reading.picture);
    }
}

// The memory the process holds at its peak, in MiB, since the peak was last set to the present size.
double peakMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
    }
    return 0;
}

double residentMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
    }
    return 0;
}

void resetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

// What reading `file` takes at its peak beyond what the process held before, in MiB.
double pickPeakMiB(const FilePath& file) {
    const double before = residentMiB();
    resetPeak();
    benchmark::DoNotOptimize(StickerPicturePanel::read(file));
    return peakMiB() - before;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int appArgc = 1;
    QGuiApplication app(appArgc, argv);
    poster(8);
    poster(16);

    // First, while the process has freed nothing it could reuse: a gigabyte of nothing and the 8-bit
    // poster lengthened to a gigabyte, sparse, so that they take no room.
    const QString nothing = folder().filePath(QStringLiteral("nothing.png"));
    const QString large = folder().filePath(QStringLiteral("poster-gigabyte.png"));
    QFile::copy(poster(8).path(), large);
    QFile(nothing).open(QIODevice::WriteOnly);
    for (const QString& path : {nothing, large}) {
        if (::truncate(QFile::encodeName(path).constData(), off_t(1) << 30) != 0) return 1;
    }
    const double nothingPeak = pickPeakMiB(FilePath::absolute(nothing));
    const double largePeak = pickPeakMiB(FilePath::absolute(large));

    initializeInterleaved(argc, argv);
    benchmark::RegisterBenchmark("own_sticker", BM_OwnSticker)
        ->Arg(8)
        ->Arg(16)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1)
        ->Repetitions(5)
        ->DisplayAggregatesOnly(true);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    if (!reporter.milliseconds.contains("own_sticker/8") || !reporter.milliseconds.contains("own_sticker/16")) {
        return 1;
    }
    // The console report ends in a colour reset without a line break: the figures start on their own line.
    std::printf("\nown_sticker_8000_png_ms: %.0f\nown_sticker_8000_png16_ms: %.0f\n"
                "own_sticker_gigabyte_refused_peak_mib: %.1f\nown_sticker_gigabyte_poster_peak_mib: %.1f\n",
                reporter.milliseconds["own_sticker/8"], reporter.milliseconds["own_sticker/16"], nothingPeak,
                largePeak);
    return 0;
}
