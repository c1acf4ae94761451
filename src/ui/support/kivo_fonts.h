#pragma once

#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace kivo {

// The interface's two designs. Rounded (titles, buttons, pills, badges) is Comfortaa, with
// Quicksand behind it; plain is the desktop's sans. "Noto Color Emoji" ends both family lists, so
// emoji come in colour instead of from the first monochrome font that happens to have them.
QFont roundedFont(qreal pixelSize, int weight = QFont::Normal, qreal letterSpacing = 0);
QFont plainFont(qreal pixelSize, int weight = QFont::Normal);
// For texts that are emoji alone: "Noto Color Emoji" first, the desktop's sans behind it. The sans
// first would draw the black emoji glyphs some sans faces carry (DejaVu Sans has many).
QFont emojiFont(qreal pixelSize);
// The desktop's monospaced face, for texts whose characters should line up (degrees, names being
// built); "Noto Color Emoji" behind it.
QFont monospacedFont(qreal pixelSize, int weight = QFont::Normal);

// The small text styles, in the plain design: caption for hints and small buttons, caption-2 for
// readouts and the symbols beside them.
inline constexpr qreal captionSize = 11;
inline constexpr qreal caption2Size = 10;

// KivoFonts in views: `font: KivoFonts.rounded(13, Font.DemiBold)`.
class KivoFonts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE static QFont rounded(qreal pixelSize, int weight = QFont::Normal, qreal letterSpacing = 0) {
        return roundedFont(pixelSize, weight, letterSpacing);
    }
    Q_INVOKABLE static QFont plain(qreal pixelSize, int weight = QFont::Normal) { return plainFont(pixelSize, weight); }
    Q_INVOKABLE static QFont emoji(qreal pixelSize) { return emojiFont(pixelSize); }
    Q_INVOKABLE static QFont monospaced(qreal pixelSize, int weight = QFont::Normal) {
        return monospacedFont(pixelSize, weight);
    }
    Q_INVOKABLE static QFont caption(int weight = QFont::Normal) { return plainFont(captionSize, weight); }
    Q_INVOKABLE static QFont caption2(int weight = QFont::Normal) { return plainFont(caption2Size, weight); }
    // The text styles' sizes, for a style set in the monospaced face or a symbol sized to the text.
    Q_PROPERTY(qreal captionSize READ captionPixelSize CONSTANT)
    Q_PROPERTY(qreal caption2Size READ caption2PixelSize CONSTANT)
    static qreal captionPixelSize() { return captionSize; }
    static qreal caption2PixelSize() { return caption2Size; }
};

} // namespace kivo
