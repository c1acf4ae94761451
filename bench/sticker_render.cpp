// The sticker composition as the studio's apply runs it on the interface thread: a carton folder with
// twelve stickers of every costly kind (bordered emoji, a bordered badge, a bordered 1000 × 800
// picture, a label, two washi tapes, a polaroid with a photo, caption and paperclip, three buddies),
// the cover's texture already made; and the PNG bytes of the result, which the studio stores.

#include "median_reporter.h"
#include "platform/thumbnails/thumbnail_reader.h"
#include "render/folder_styling.h"
#include "render/sticker_composition.h"
#include "render/texture_library.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace kivo;

// `bytes` is declared before the buffer that writes into it, so it outlives the buffer. An image
// that cannot be written yields no usable data, as the result of the save is not looked at here.
QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A picture with some detail in it, so that decoding and encoding do real work.
QImage scene(QSize size, bool transparentCorners) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels. The fill also supplies the see-through corners that
    // the rounded rectangle leaves uncovered.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, size.width(), size.height());
    sky.setColorAt(0, QColor(0x4F, 0x9D, 0xF5));
    sky.setColorAt(1, QColor(0xFF, 0xB3, 0xC7));
    painter.setBrush(sky);
    painter.setPen(Qt::NoPen);
    if (transparentCorners) {
        // The corner radius is a fifth of the width: 200 pixels for the 1000 × 800 picture.
        painter.drawRoundedRect(QRectF(QPointF(0, 0), size), size.width() / 5.0, size.width() / 5.0);
    } else {
        painter.drawRect(QRectF(QPointF(0, 0), size));
    }
    // Everything derives from `i`, so each run encodes the same pixels. For i = 10 at 1000 × 800
    // the hue is 370 % 360 = 10, the centre is (970, 610) and both radii are 30. Circles near an
    // edge are cut by the image.
    for (int i = 0; i < 40; ++i) {
        painter.setBrush(QColor::fromHsv((i * 37) % 360, 160, 230, 180));
        painter.drawEllipse(QPointF((i * 97) % size.width(), (i * 61) % size.height()), 20 + i % 30, 20 + i % 30);
    }
    // Painting ends before the image is returned, so no active painter still refers to it.
    painter.end();
    return image;
}

// Sets only the placement and the border. The caller adds what makes it a certain kind of sticker,
// and all other fields keep their defaults.
FolderStickerItem placed(double x, double y, double rotation, double scale, bool border = true) {
    FolderStickerItem sticker;
    sticker.x = x;
    sticker.y = y;
    sticker.rotation = rotation;
    sticker.scale = scale;
    sticker.hasWhiteBorder = border;
    return sticker;
}

// Both pictures are drawn and encoded here, so callers run this before their timed loop to keep
// that cost out of the figures.
std::vector<FolderStickerItem> design() {
    std::vector<FolderStickerItem> stickers;
    // All entries of the braced list must have one type, so the coordinates are written as
    // doubles: a plain -140 would make a different tuple and the loop would not compile.
    for (const auto& [emoji, x, y] :
         {std::tuple{u"😎"_qs, -140.0, -60.0}, std::tuple{u"🔥"_qs, 150.0, -70.0}, std::tuple{u"🍀"_qs, 160.0, 150.0}}) {
        FolderStickerItem sticker = placed(x, y, 12, 1.1);
        sticker.emoji = emoji;
        stickers.push_back(sticker);
    }
    FolderStickerItem badge = placed(-40, 150, -8, 1.2);
    badge.badgeText = u"TOP SECRET"_qs;
    badge.badgeColor = u"#E63946"_qs;
    stickers.push_back(badge);
    FolderStickerItem picture = placed(60, -10, 6, 1.0);
    // PNG keeps the transparent corners. The polaroid's photo below goes through JPEG, which has
    // no alpha, and is therefore drawn without them.
    picture.customImageData = encoded(scene(QSize(1000, 800), true), "PNG");
    stickers.push_back(picture);
    FolderStickerItem label = placed(-120, 90, -4, 1.0, false);
    label.stickerKind = u"dymo"_qs;
    label.badgeText = u"Dự án 2025"_qs;
    stickers.push_back(label);
    for (const auto& [pattern, text, y] :
         {std::tuple{u"caution"_qs, u"DO NOT TOUCH"_qs, -130.0}, std::tuple{u"floral"_qs, u"CUTE"_qs, 40.0}}) {
        FolderStickerItem washi = placed(0, y, -10, 1.0, false);
        washi.stickerKind = u"washi"_qs;
        washi.washiPattern = pattern;
        washi.badgeText = text;
        stickers.push_back(washi);
    }
    FolderStickerItem polaroid = placed(-90, -20, -6, 0.9, false);
    polaroid.stickerKind = u"polaroid"_qs;
    polaroid.customImageData = encoded(scene(QSize(1200, 900), false), "JPEG");
    polaroid.polaroidCaption = u"Đà Lạt 2024"_qs;
    polaroid.polaroidClip = u"paperclip"_qs;
    stickers.push_back(polaroid);
    for (const auto& [id, x] :
         {std::pair{u"kivo"_qs, -150.0}, std::pair{u"bot_cat"_qs, 0.0}, std::pair{u"bot_alien"_qs, 150.0}}) {
        FolderStickerItem buddy = placed(x, 200, 0, 0.8);
        buddy.stickerKind = u"buddy"_qs;
        buddy.buddyID = id;
        stickers.push_back(buddy);
    }
    return stickers;
}

// Shared by both benchmarks, so the PNG figure belongs to the same picture that the first one
// composes. The gradient called `sky` inside `scene` is a separate local.
const QColor sky = QColor::fromRgbF(0.23f, 0.53f, 0.94f);

// Each iteration composes the whole folder again from the same stickers, which are built once
// outside the timing.
void BM_StickeredFolder(benchmark::State& state) {
    const std::vector<FolderStickerItem> stickers = design();
    for (auto _ : state) {
        const QImage picture = FolderStyling::generateStickeredFolder(sky, stickers, u"carton"_qs, std::nullopt,
                                                                      ThumbnailReader::decodeForDrawing);
        benchmark::DoNotOptimize(picture.constBits());
    }
}

// The folder is composed once before the loop, so only the PNG encoding is timed.
void BM_StickeredFolderPng(benchmark::State& state) {
    const QImage picture = FolderStyling::generateStickeredFolder(sky, design(), u"carton"_qs, std::nullopt,
                                                                  ThumbnailReader::decodeForDrawing);
    for (auto _ : state) {
        const auto bytes = FolderStyling::pngData(picture);
        benchmark::DoNotOptimize(bytes);
    }
}

} // namespace

int main(int argc, char** argv) {
    // Texts and emoji need fonts, and fonts need a GUI application; no window is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt gets a count of its own that covers just the program name, which leaves the benchmark
    // flags in `argv` for the benchmark library. QGuiApplication keeps a reference to the count,
    // so it must outlive `app`.
    int appArgc = 1;
    QGuiApplication app(appArgc, argv);
    // Called for its side effect. Without it, the first composition would also pay for making the
    // texture.
    TextureLibrary::image(u"TextureCarton"_qs);

    initializeInterleaved(argc, argv);

    using Benchmark = void (*)(benchmark::State&);
    // The names given here are the keys looked up in the reporter's results below, so both places
    // must change together.
    for (const auto& [name, function] :
         {std::pair<const char*, Benchmark>{"stickered_folder", BM_StickeredFolder},
          std::pair<const char*, Benchmark>{"stickered_folder_png", BM_StickeredFolderPng}}) {
        // Each repetition averages 5 iterations, and the median is taken over 5 such repetitions.
        // Wall time also counts work done on other threads.
        benchmark::RegisterBenchmark(name, function)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(5)
            ->Repetitions(5)
            ->DisplayAggregatesOnly(true);
    }

    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // Checked before the subscripts below, so a benchmark left out by a command line filter ends
    // in status 1 instead of a printed zero.
    if (!reporter.milliseconds.contains("stickered_folder") ||
        !reporter.milliseconds.contains("stickered_folder_png")) {
        return 1;
    }
    // The console report ends in a colour reset without a line break: the figures start on their own line.
    std::printf("\nstickered_folder_512_ms: %.2f\nstickered_folder_png_ms: %.2f\n",
                reporter.milliseconds["stickered_folder"], reporter.milliseconds["stickered_folder_png"]);
    return 0;
}
