#include "ui/support/kivo_fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>

namespace kivo {
namespace {

const QString kEmojiFamily = QStringLiteral("Noto Color Emoji"); // Untranslated: a font's name.

// The family the desktop's sans really resolves to: a generic alias such as "Sans Serif" is not
// looked up again inside a family list, where the next family would then supply every glyph.
QString desktopSans() {
    static const QString family = QFontInfo(QGuiApplication::font()).family();
    return family;
}

QFont withFamilies(QStringList families, qreal pixelSize, int weight) {
    families.append(kEmojiFamily);
    QFont font = QGuiApplication::font();
    font.setFamilies(families);
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setWeight(QFont::Weight(weight));
    return font;
}

} // namespace

QFont roundedFont(qreal pixelSize, int weight, qreal letterSpacing) {
    static const QStringList rounded = [] {
        QStringList installed;
        for (const QString& family : {QStringLiteral("Comfortaa"), QStringLiteral("Quicksand")}) {
            if (QFontDatabase::hasFamily(family)) {
                installed.append(family);
            }
        }
        installed.append(desktopSans());
        return installed;
    }();
    QFont font = withFamilies(rounded, pixelSize, weight);
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

QFont plainFont(qreal pixelSize, int weight) {
    return withFamilies({desktopSans()}, pixelSize, weight);
}

QFont emojiFont(qreal pixelSize) {
    QFont font = QGuiApplication::font();
    font.setFamilies({kEmojiFamily, desktopSans()});
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    return font;
}

QFont monospacedFont(qreal pixelSize, int weight) {
    // The family the system's fixed-pitch choice resolves to: a generic name such as "monospace" is
    // passed over inside a family list, and the emoji face would then draw the digits.
    static const QString family = QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family();
    QFont font = withFamilies({family}, pixelSize, weight);
    font.setStyleHint(QFont::Monospace);
    return font;
}

} // namespace kivo

#include "moc_kivo_fonts.cpp"
