// Reading the text of 10 labels as the quick rename editor asks for it, against the Tesseract command
// a user would run instead (`tesseract label.png stdout -l vie+eng`), side by side in one run.
//
// Each label is a PNG in a granted folder: a poster, a price tag, a slide cover and the like, with
// Vietnamese and English lines in DejaVu Sans. Kivo's side is one recogniser made anew, its models
// loaded as the editor's first request loads them, reading the 10 files one after the other, as one
// run of the program reads them; the command's side is 10 whole processes, one a label, each loading
// the same models. Before measuring, every label must give the same lines both ways.
//
// Prints text_recognition_10_labels_ms (Kivo's median), text_recognition_vs_tesseract (Kivo's median
// over the command's; the goal is at most 0.8) and text_recognition_cold_vs_tesseract (each label read
// by a recogniser of its own, which loads the models first, over the same command runs).

#include "core/engine/folder_bookmark.h"
#include "core/metadata/metadata.h"
#include "median_reporter.h"
#include "platform/text_recognition/tesseract_text_recognizer.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

using namespace kivo;

namespace {

struct Line {
    QString text;
    int pixels;
    bool bold;
    QColor colour;
    QPoint at;
};

struct Label {
    QSize size;
    QColor paper;
    // A band of another colour behind some lines, as labels print their price or slogan.
    QRect band;
    QColor bandColour;
    std::vector<Line> lines;
};

const QColor ink(20, 20, 20);
const QColor cream(250, 246, 238);

std::vector<Label> labels() {
    return {
        {QSize(2048, 1536),
         cream,
         QRect(0, 1100, 2048, 436),
         QColor(40, 90, 160),
         {{u"POSTER 12"_qs, 96, true, ink, {160, 320}},
          {u"Khuyến mãi mùa hè"_qs, 72, false, ink, {160, 620}},
          {u"Giảm giá 30% toàn bộ sản phẩm"_qs, 72, false, Qt::white, {160, 1340}}}},
        {QSize(1200, 600),
         Qt::white,
         {},
         {},
         {{u"Bài 3 - Slide 07"_qs, 64, true, ink, {80, 200}}, {u"Thiết kế bao bì"_qs, 48, false, ink, {80, 360}}}},
        {QSize(1600, 900),
         QColor(255, 236, 200),
         {},
         {},
         {{u"BANNER Tết 2025"_qs, 88, true, QColor(150, 20, 20), {120, 300}},
          {u"Chúc mừng năm mới"_qs, 64, false, ink, {120, 520}},
          {u"Cửa hàng Hoa Mai"_qs, 48, false, ink, {120, 700}}}},
        {QSize(1000, 1000),
         Qt::white,
         QRect(0, 700, 1000, 300),
         QColor(30, 30, 30),
         {{u"Cà phê sữa đá"_qs, 72, true, ink, {80, 260}},
          {u"Giá 25.000đ"_qs, 56, false, ink, {80, 460}},
          {u"Mở cửa 7:00"_qs, 56, false, Qt::white, {80, 880}}}},
        {QSize(1920, 1080),
         QColor(235, 245, 255),
         {},
         {},
         {{u"Cover Story 04"_qs, 96, true, ink, {140, 360}},
          {u"Tạp chí Du lịch Việt Nam"_qs, 60, false, ink, {140, 600}},
          {u"Số tháng Sáu"_qs, 60, false, ink, {140, 780}}}},
        {QSize(1400, 500),
         Qt::white,
         {},
         {},
         {{u"Feed 18 - Quảng cáo"_qs, 64, false, ink, {60, 180}},
          {u"Nước ép trái cây tươi"_qs, 52, false, ink, {60, 340}}}},
        {QSize(1200, 1600),
         cream,
         {},
         {},
         {{u"Mockup hộp quà"_qs, 80, true, ink, {100, 300}},
          {u"Kích thước 20 x 30 cm"_qs, 56, false, ink, {100, 520}},
          {u"Màu đỏ và vàng"_qs, 56, false, ink, {100, 700}},
          {u"Duyệt lần 2"_qs, 56, false, ink, {100, 880}}}},
        {QSize(1800, 700),
         Qt::white,
         QRect(0, 0, 1800, 260),
         QColor(0, 110, 80),
         {{u"Story 9"_qs, 96, true, Qt::white, {100, 170}},
          {u"Ưu đãi cuối tuần cho học sinh"_qs, 60, false, ink, {100, 480}}}},
        {QSize(1600, 1200),
         QColor(245, 245, 245),
         {},
         {},
         {{u"Card 21 - Thiệp cưới"_qs, 72, true, ink, {120, 300}},
          {u"Trân trọng kính mời"_qs, 60, false, ink, {120, 520}},
          {u"Nhà hàng Sen Vàng, Huế"_qs, 60, false, ink, {120, 720}}}},
        {QSize(1280, 720),
         Qt::white,
         {},
         {},
         {{u"Page 5 of 12"_qs, 64, false, ink, {100, 220}},
          {u"Báo cáo doanh thu quý một"_qs, 52, false, ink, {100, 400}}}},
    };
}

QImage drawn(const Label& label) {
    QImage image(label.size, QImage::Format_RGB32);
    image.fill(label.paper);
    QPainter painter(&image);
    if (!label.band.isEmpty()) {
        painter.fillRect(label.band, label.bandColour);
    }
    for (const Line& line : label.lines) {
        QFont font("DejaVu Sans");
        font.setPixelSize(line.pixels);
        font.setBold(line.bold);
        painter.setFont(font);
        painter.setPen(line.colour);
        painter.drawText(line.at, line.text);
    }
    return image;
}

struct Fixture {
    QTemporaryDir scratch;
    std::vector<FileRecord> files;
    std::vector<FolderGrant> grants;
};

std::unique_ptr<Fixture> fixture;

QStringList readByKivo(TesseractTextRecognizer& recognizer, const FileRecord& file) {
    QFuture<QStringList> reading = recognizer.recognizeText(file, fixture->grants);
    reading.waitForFinished();
    return reading.result();
}

// One whole process of the command, its standard output as lines, as the editor tidies them: trimmed, empty ones (the
// blank line between blocks, the closing form feed) dropped.
QStringList readByCommand(const FileRecord& file) {
    QProcess tesseract;
    tesseract.start(u"tesseract"_qs, {file.url.path(), u"stdout"_qs, u"-l"_qs, u"vie+eng"_qs});
    if (!tesseract.waitForFinished(-1) || tesseract.exitCode() != 0) {
        return {};
    }
    QStringList lines;
    for (const QString& line : QString::fromUtf8(tesseract.readAllStandardOutput()).split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty()) {
            lines.append(trimmed);
        }
    }
    return lines;
}

bool prepare() {
    fixture = std::make_unique<Fixture>();
    const auto folder = FilePath::fromPath(QDir(fixture->scratch.path()).canonicalPath());
    if (!folder) {
        return false;
    }
    fixture->grants = {
        FolderGrant{newUuid(), FolderBookmark::create(*folder), folder->path(), FolderGrant::Role::watch}};
    const std::vector<Label> all = labels();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const FilePath path = *folder / QStringLiteral("nhãn %1.png").arg(i + 1);
        if (!drawn(all[i]).save(path.path(), "PNG")) {
            return false;
        }
        fixture->files.push_back(Metadata::record(path, *folder));
    }
    TesseractTextRecognizer recognizer;
    int same = 0;
    for (const FileRecord& file : fixture->files) {
        const QStringList kivo = readByKivo(recognizer, file);
        const QStringList command = readByCommand(file);
        if (!kivo.isEmpty() && kivo == command) {
            ++same;
        } else {
            std::fprintf(stderr, "%s read differently:\n  kivo: %s\n  tesseract: %s\n", qPrintable(file.url.name()),
                         qPrintable(kivo.join(u" | ")), qPrintable(command.join(u" | ")));
        }
    }
    std::printf("text_recognition_same_text: %d/%zu\n", same, fixture->files.size());
    return same == int(fixture->files.size());
}

void BM_Kivo10Labels(benchmark::State& state) {
    for (auto _ : state) {
        TesseractTextRecognizer recognizer;
        for (const FileRecord& file : fixture->files) {
            benchmark::DoNotOptimize(readByKivo(recognizer, file));
        }
    }
}

void BM_TesseractCommand10Labels(benchmark::State& state) {
    for (auto _ : state) {
        for (const FileRecord& file : fixture->files) {
            if (readByCommand(file).isEmpty()) {
                state.SkipWithError("tesseract read nothing");
            }
        }
    }
}

// Each label read as if it were the first of the program's life: a recogniser of its own, which
// loads the models before reading. What a user pays who reads one label and no more.
void BM_KivoEachLabelFirst(benchmark::State& state) {
    for (auto _ : state) {
        for (const FileRecord& file : fixture->files) {
            TesseractTextRecognizer recognizer;
            benchmark::DoNotOptimize(readByKivo(recognizer, file));
        }
    }
}

BENCHMARK(BM_Kivo10Labels)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(7);
BENCHMARK(BM_KivoEachLabelFirst)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(7);
BENCHMARK(BM_TesseractCommand10Labels)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(7);

} // namespace

int main(int argc, char** argv) {
    // Text is drawn with the fonts of a GUI application; no screen is needed for it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    initializeInterleaved(argc, argv);
    if (!prepare()) {
        std::fprintf(stderr, "the labels were not read as the tesseract command reads them\n");
        return 1;
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    fixture.reset();
    const double kivo = reporter.milliseconds["BM_Kivo10Labels"];
    const double cold = reporter.milliseconds["BM_KivoEachLabelFirst"];
    const double command = reporter.milliseconds["BM_TesseractCommand10Labels"];
    if (kivo <= 0 || cold <= 0 || command <= 0) {
        return 1;
    }
    // The console report ends in a colour reset without a line break: the figures start on their own line.
    std::printf("\ntext_recognition_10_labels_ms: %.0f\ntext_recognition_vs_tesseract: %.2f\n"
                "text_recognition_cold_vs_tesseract: %.2f\n",
                kivo, kivo / command, cold / command);
    return 0;
}
