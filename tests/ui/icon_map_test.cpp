#include "render/icon_names.h"
#include "ui/support/icon_provider.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace kivo;

TEST(IconMap, IconsAreTintedAndNeverBlank) {
    const QColor tint = QColor::fromRgbF(0.02f, 0.43f, 0.85f);
    for (const char* symbol : {"magnifyingglass", "no.such.symbol"}) {
        const QImage icon = renderIcon(symbol, tint, QSize(32, 32));
        ASSERT_EQ(icon.size(), QSize(32, 32));
        int covered = 0;
        for (int y = 0; y < icon.height(); ++y) {
            for (int x = 0; x < icon.width(); ++x) {
                const QColor pixel = icon.pixelColor(x, y);
                if (pixel.alpha() == 255) {
                    ++covered;
                    EXPECT_EQ(pixel.rgb(), tint.rgb()) << symbol;
                }
            }
        }
        EXPECT_GT(covered, 20) << symbol;
    }
}

TEST(IconMap, ProviderReadsTheColourFromTheQuery) {
    IconProvider provider;
    QSize size;
    const QImage icon = provider.requestImage("heart.fill?color=%23ffff0000", &size, QSize(-1, 24));
    EXPECT_EQ(size, QSize(24, 24));
    EXPECT_EQ(icon.pixelColor(12, 12), QColor(Qt::red));
}

namespace {

// Every symbol name the views ask for, by file: the strings given to a property or member named
// like `symbol` (`symbol`, `fallbackSymbol`, `folderSymbol` …), to the `name` of a KivoSymbol, or
// straight to Icons.source. Both branches of a choice count, since either may be drawn.
QMap<QString, QString> symbolNamesInViews(const QString& folder) {
    static const QRegularExpression literal(QStringLiteral("\"([^\"]*)\""));
    // The literals of `text`, but those handed to a function (`title.indexOf("Cài đặt")`) or compared
    // (`filter === "Tất cả"`): only a chosen value is drawn.
    const auto literalsIn = [](const QString& text) {
        QStringList found;
        for (auto it = literal.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            const QString before = text.left(match.capturedStart()).trimmed();
            const QString after = text.mid(match.capturedEnd()).trimmed();
            const bool argument = before.endsWith(u'(') || before.endsWith(u',');
            const bool compared = before.endsWith(u'=') || after.startsWith(u'=') || after.startsWith(u'!');
            if (!argument && !compared) {
                found << match.captured(1);
            }
        }
        return found;
    };
    static const QRegularExpression symbolMember(QStringLiteral("\\b\\w*[sS]ymbol\\s*:(.*)$"));
    static const QRegularExpression nameMember(QStringLiteral("^\\s*name\\s*:(.*)$"));
    static const QRegularExpression iconSource(QStringLiteral("Icons\\.(?:source|fileName)\\((.*)$"));
    static const QRegularExpression typeOpening(QStringLiteral("\\b([A-Z]\\w*)\\s*\\{"));
    QMap<QString, QString> names;
    QDirIterator files(folder, {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        // The type of each open brace, so that a `name:` is known to be a KivoSymbol's.
        QStringList scopes;
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        for (const QString& line : lines) {
            const QString code = line.section(QStringLiteral("//"), 0, 0);
            QStringList found;
            if (const auto match = symbolMember.match(code); match.hasMatch()) {
                found << literalsIn(match.captured(1));
            }
            // The first argument of Icons.source is the symbol.
            if (const auto match = iconSource.match(code); match.hasMatch()) {
                found << literalsIn(QLatin1Char(' ') + match.captured(1)).mid(0, 1);
            }
            if (const auto match = nameMember.match(code);
                match.hasMatch() && !scopes.isEmpty() && scopes.last() == QLatin1String("KivoSymbol")) {
                found << literalsIn(match.captured(1));
            }
            for (const QString& name : std::as_const(found)) {
                if (!name.isEmpty()) {
                    names.insert(name, QFileInfo(path).fileName());
                }
            }
            const QString type = typeOpening.match(code).captured(1);
            bool typed = false;
            for (const QChar c : code) {
                if (c == u'{') {
                    scopes << (typed ? QString() : type);
                    typed = true;
                } else if (c == u'}' && !scopes.isEmpty()) {
                    scopes.removeLast();
                }
            }
        }
    }
    return names;
}

} // namespace

// A name the map does not know would show the stand-in circle, and a known one whose file draws
// nothing would leave a blank: every name the views use must draw its own picture.
TEST(IconMap, EverySymbolTheViewsUseDrawsItsOwnPicture) {
    const QMap<QString, QString> names = symbolNamesInViews(QStringLiteral(KIVO_QML_SOURCES));
    // The walk itself must find the views' symbols, or it proves nothing.
    ASSERT_GT(names.size(), 60);
    for (const char* known : {"doc.viewfinder", "sparkles.rectangle.stack", "trash", "info.circle", "pencil.line"}) {
        EXPECT_TRUE(names.contains(QLatin1String(known))) << known;
    }
    const QColor tint(Qt::black);
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        const std::string where = it.key().toStdString() + " (" + it.value().toStdString() + ")";
        const std::optional<QString> file = knownIconFileName(it.key());
        ASSERT_TRUE(file.has_value()) << where << " has no icon in the map";
        const QImage icon = renderIcon(it.key(), tint, QSize(32, 32));
        int covered = 0;
        for (int y = 0; y < icon.height(); ++y) {
            for (int x = 0; x < icon.width(); ++x) {
                covered += icon.pixelColor(x, y).alpha() > 128 ? 1 : 0;
            }
        }
        EXPECT_GT(covered, 20) << where << " draws " << file->toStdString() << " with " << covered << " pixels";
    }
}

// The sticker studio's way in is drawn as a stack of notes, never as an empty frame.
TEST(IconMap, TheStickerStudioSymbolIsNoEmptyBox) {
    EXPECT_EQ(iconFileName(QStringLiteral("sparkles.rectangle.stack")), QStringLiteral("stickies"));
    EXPECT_EQ(iconFileName(QStringLiteral("sparkles.rectangle.stack.fill")), QStringLiteral("stickies-fill"));
}
