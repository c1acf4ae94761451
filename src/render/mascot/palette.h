#pragma once

// The colours and fills an avatar's vector shadings are made of, derived from its body colour and its
// shadow and highlight strengths. Deriving them costs colour-space conversions, so every frame looks
// them up in one cache shared by all avatars. Interface thread only.

#include "render/mascot/bot_color.h"

#include <QBrush>
#include <QHash>

#include <array>
#include <memory>
#include <optional>

namespace kivo {

inline constexpr int PALETTE_SLICES = 17; // one fill per side slice of the extrusion

struct Palette {
    Palette(const BotColor& color, double shadow, double highlight);

    BotColor base;
    BotColor far;       // the back of the extrusion
    BotColor near;      // the sides near the front
    BotColor light;     // the lit edge of the crisp side gradient
    BotColor dark;      // its dark edge
    BotColor capTop;    // the lit end of the crisp front face
    BotColor capBottom; // its dark end
    QBrush baseS;
    QBrush nearS;
    // Back to front: far blending towards near over the back 60 %, then nothing (the crisp side
    // gradient takes over).
    std::array<std::optional<QBrush>, PALETTE_SLICES> crispMix;
    // Back to front: far blending towards base over the back half, then base.
    std::array<QBrush, PALETTE_SLICES> smoothMix;
    // The crisp gradients and the light direction they were made for; made on first need.
    double gradLx;
    double gradLy;
    std::optional<QBrush> lit;
    std::optional<QBrush> cap;
};

struct PaletteKey {
    BotColor color;
    double shadow = 0;
    double highlight = 0;

    bool operator==(const PaletteKey&) const = default;
};

size_t qHash(const PaletteKey& key, size_t seed = 0) noexcept;

class PaletteCache {
public:
    // Holding more than this many, the cache is emptied before the next palette is stored. A palette
    // is a few gradients of a few KiB; the colours a user tries in the companion settings stay far
    // below the limit.
    static constexpr qsizetype limit = 200;

    // The palette for the key, built on a miss. Shared: the crisp gradients made for one avatar
    // serve every avatar of the same colours.
    std::shared_ptr<Palette> palette(const PaletteKey& key);
    qsizetype size() const { return palettes_.size(); }
    bool holds(const PaletteKey& key) const { return palettes_.contains(key); }

    static PaletteCache& shared();

private:
    QHash<PaletteKey, std::shared_ptr<Palette>> palettes_;
};

} // namespace kivo
