// kivo-render-gallery [--output FOLDER] [SHEET...]: draws the drawing library's contact sheets to
// FOLDER/SHEET.png (all sheets when none is named), some also as numbers to FOLDER/SHEET.csv. CTest
// runs it over every sheet, so a sheet that stops drawing shows as a failing test rather than as a
// stale picture.

#include "gallery_sheets.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <functional>
#include <map>

namespace {

const std::map<QString, std::function<QImage()>>& sheets() {
    static const std::map<QString, std::function<QImage()>> table{
        {QStringLiteral("outlines"), kivo::gallery::outlinesSheet},
        {QStringLiteral("folder-icons"), kivo::gallery::folderIconsSheet},
        {QStringLiteral("trace"), kivo::gallery::traceSheet},
        {QStringLiteral("forms"), kivo::gallery::formsSheet},
        {QStringLiteral("plastic"), kivo::gallery::plasticSheet},
        {QStringLiteral("frames"), kivo::gallery::framesSheet},
        {QStringLiteral("materials"), kivo::gallery::materialsSheet},
        {QStringLiteral("stickers"), kivo::gallery::stickersSheet},
    };
    return table;
}

// Sheets whose numbers are worth having too: written next to the picture as SHEET.csv.
const std::map<QString, std::function<QByteArray()>>& tables() {
    static const std::map<QString, std::function<QByteArray()>> table{
        {QStringLiteral("trace"), kivo::gallery::traceCsv},
    };
    return table;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

int main(int argc, char** argv) {
    // Labels need fonts, and fonts need a GUI application, but no window is ever shown: the same
    // pictures come out on a desktop, in CI and under Xvfb.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Draws the contact sheets of the drawing library."));
    parser.addHelpOption();
    const QCommandLineOption output(QStringLiteral("output"), QStringLiteral("Folder for the pictures."),
                                    QStringLiteral("folder"), QStringLiteral("."));
    parser.addOption(output);
    parser.addPositionalArgument(QStringLiteral("sheet"), QStringLiteral("Sheets to draw (default: all)."),
                                 QStringLiteral("[sheet...]"));
    parser.process(app);

    QStringList names = parser.positionalArguments();
    if (names.isEmpty()) {
        for (const auto& [name, draw] : sheets()) names.append(name);
    }
    const QDir folder(parser.value(output));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "kivo-render-gallery: cannot create %s\n", qPrintable(folder.path()));
        return 1;
    }
    int failures = 0;
    for (const QString& name : names) {
        const auto found = sheets().find(name);
        if (found == sheets().end()) {
            std::fprintf(stderr, "kivo-render-gallery: no sheet named %s\n", qPrintable(name));
            ++failures;
            continue;
        }
        const QString file = folder.filePath(name + QStringLiteral(".png"));
        if (!found->second().save(file)) {
            std::fprintf(stderr, "kivo-render-gallery: cannot write %s\n", qPrintable(file));
            ++failures;
            continue;
        }
        std::printf("%s\n", qPrintable(file));
        if (const auto numbers = tables().find(name); numbers != tables().end()) {
            const QString csv = folder.filePath(name + QStringLiteral(".csv"));
            if (!writeFile(csv, numbers->second())) {
                std::fprintf(stderr, "kivo-render-gallery: cannot write %s\n", qPrintable(csv));
                ++failures;
                continue;
            }
            std::printf("%s\n", qPrintable(csv));
        }
    }
    return failures == 0 ? 0 : 1;
}
