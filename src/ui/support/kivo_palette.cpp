#include "ui/support/kivo_palette.h"

namespace kivo {

const Palette& Palette::colours() {
    static const Palette made = [] {
        Palette palette;
        palette.accent = rgb(0.02, 0.43, 0.85);
        palette.violet = palette.accent;
        palette.mint = rgb(0.80, 0.91, 1.00);
        palette.ink = rgb(0.08, 0.13, 0.22);
        palette.rose = rgb(1.00, 0.81, 0.87);
        palette.peach = rgb(1.00, 0.89, 0.58);
        palette.lime = rgb(0.86, 0.96, 0.67);
        palette.aqua = rgb(0.72, 0.93, 0.94);
        palette.canvas = rgb(0.96, 0.975, 0.99);
        palette.card = rgb(1, 1, 1);
        palette.accentText = rgb(0.02, 0.38, 0.78);
        palette.primary = rgb(0, 0, 0, 0.85);
        // Dark enough for small text on the canvas, on a card and on every tone (4.5:1 at least);
        // the desktop's usual half-black reads at 3.9:1 on the canvas.
        palette.secondary = rgb(0, 0, 0, 0.6);
        palette.gray = rgb(0.557, 0.557, 0.576);
        // The desktop's red as it is shown for contrast: its usual #FF3B30 reads at 3.3:1 on the canvas.
        palette.red = QColor(0xD7, 0x00, 0x15);
        palette.green = QColor(0x34, 0xC7, 0x59);
        palette.orange = QColor(0xFF, 0x95, 0x00);
        return palette;
    }();
    return made;
}

QColor KivoPalette::withAlpha(const QColor& color, double alpha) {
    QColor result = color;
    result.setAlphaF(float(qBound(0.0, alpha, 1.0)));
    return result;
}

QColor CalmTone::color(Tone tone) {
    const Palette& palette = Palette::colours();
    switch (tone) {
    case Rose:
        return palette.rose;
    case Apricot:
        return palette.peach;
    case Violet:
        // The tone named violet is the pale-blue mint, not the palette's violet.
        return palette.mint;
    case Sky:
        return rgb(0.62, 0.78, 1.0);
    case Neutral:
        break;
    }
    return palette.violet;
}

} // namespace kivo

#include "moc_kivo_palette.cpp"
