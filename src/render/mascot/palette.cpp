/*
 * Builds the shades and per-slice brushes for one body colour and its two strengths, and keeps
 * them in a table keyed by those three inputs. A repeated key returns the same shared object.
 */
#include "render/mascot/palette.h"

#include <QHashFunctions>

#include <limits>

namespace kivo {

// baseS and nearS read base and near, so those must stay declared earlier in the struct. NaN
// equals no light direction.
Palette::Palette(const BotColor& color, double shadow, double highlight)
    : base(color), far(color.shade(-0.3 * shadow, 0.05 * shadow)), near(color.shade(-0.12 * shadow, 0.03 * shadow)),
      light(color.shade(0.04 * highlight, 0)), dark(color.shade(-0.3 * shadow, 0.05 * shadow)),
      capTop(color.shade(0.035 * highlight, 0)), capBottom(color.shade(-0.035 * shadow, 0)), baseS(base.color()),
      nearS(near.color()), gradLx(std::numeric_limits<double>::quiet_NaN()),
      gradLy(std::numeric_limits<double>::quiet_NaN()) {
    for (int i = 0; i < PALETTE_SLICES; ++i) {
        const double t = i / double(PALETTE_SLICES - 1);
        // Slice 9 (0.5625) is the last one filled; slice 10 (0.625) stays empty.
        if (t <= 0.6) crispMix[size_t(i)] = QBrush(far.mix(near, t / 0.6).color());
        smoothMix[size_t(i)] = t < 0.5 ? QBrush(far.mix(base, 2 * t).color()) : baseS;
    }
}

size_t qHash(const PaletteKey& key, size_t seed) noexcept {
    // 0 and −0 are equal keys, so they must hash alike.
    const auto plain = [](double v) { return v == 0 ? 0.0 : v; };
    return qHashMulti(seed, key.color, plain(key.shadow), plain(key.highlight));
}

std::shared_ptr<Palette> PaletteCache::palette(const PaletteKey& key) {
    if (const auto found = palettes_.constFind(key); found != palettes_.cend()) return *found;
    auto made = std::make_shared<Palette>(key.color, key.shadow, key.highlight);
    // Clearing drops only the table's references; palettes still held by callers live on.
    if (palettes_.size() > limit) palettes_.clear();
    palettes_.insert(key, made);
    return made;
}

PaletteCache& PaletteCache::shared() {
    static PaletteCache cache;
    return cache;
}

} // namespace kivo
