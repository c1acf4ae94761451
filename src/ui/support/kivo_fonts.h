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
// Fixed-width, for texts typed to look stamped: the desktop's monospace face.
QFont monoFont(qreal pixelSize, int weight = QFont::Normal);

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
    Q_INVOKABLE static QFont plain(qreal pixelSize, int weight = QFont::Normal) {
        return plainFont(pixelSize, weight);
    }
    Q_INVOKABLE static QFont emoji(qreal pixelSize) { return emojiFont(pixelSize); }
    Q_INVOKABLE static QFont mono(qreal pixelSize, int weight = QFont::Normal) { return monoFont(pixelSize, weight); }
};

} // namespace kivo
