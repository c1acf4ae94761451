#pragma once

// The mascot's vocabulary: which outlines exist, what the face shows, the moods, the shadings, the
// landing squash curves, the per-shape look and the jump and halo settings. Plain values; the
// renderer reads them and the mascot views keep the raw values in the user defaults.

#include "core/base/json_codec.h"
#include "render/mascot/bot_color.h"

#include <QString>

#include <array>
#include <map>
#include <numbers>

namespace kivo {

// One degree in radians: the poses' angles are written as `6 * degrees`.
inline constexpr double degrees = std::numbers::pi / 180;

enum class BotAvatarType {
    clover,
    flower,
    triangle,
    square,
    blob,
    ghost,
    circle,
    drop,
    star,
    droid,
    mech,
    alien,
    hexagon,
    cat,
    cloud,
    pill,
    pebble,
    puddle
};

enum class BotAvatarFace { eyes, mouth };

// `default_` is the mood named "default" (the word is taken in C++); it shows as "idle".
enum class BotAvatarState { default_, working, sleeping };

enum class BotAvatarShading { plastic, crisp, smooth, flat };

enum class BotAvatarSquashEase { sharp, pulse, soft, bouncy };

// Every case of a mascot enumeration in declaration order. The raw-value tables below list the cases
// in that order, so they are the one list to keep.
template <json::StoredEnum E>
constexpr auto allCases() {
    constexpr auto& values = json::EnumRawValues<E>::values;
    std::array<E, values.size()> cases{};
    for (size_t i = 0; i < values.size(); ++i) cases[i] = values[i].first;
    return cases;
}

// The accessibility label's word for a mood: "idle", "working", "sleeping".
QString label(BotAvatarState state);

struct BotAvatarPreset {
    QString label;  // the shape's display name
    BotColor color; // default body colour
    BotAvatarFace face = BotAvatarFace::eyes;
    double faceX = 50; // face centre on the 100-unit outline grid, y downwards
    double faceY = 50;
    double faceScale = 1; // 1 = the face's design size

    bool operator==(const BotAvatarPreset&) const = default;
};

// One row per type, built on first use (safely, also when two threads ask first) and never changed.
const std::map<BotAvatarType, BotAvatarPreset>& botAvatarPresets();
const BotAvatarPreset& preset(BotAvatarType type);

// How an avatar jumps; `every` of 0 or less means no jumps of its own accord.
struct BotAvatarJumpConfig {
    double height = 26; // outline-grid units at the top of the jump
    double time = 0.68; // seconds in the air
    double stretch = 1.0;
    double squash = 1.15;
    double squashTime = 0.37; // seconds of an automatic jump's landing squash
    BotAvatarSquashEase squashEase = BotAvatarSquashEase::pulse;
    double clickSquashTime = 0.24; // seconds of each squash of a jump started by a click
    double spin = 1.0;             // whole turns per jump
    double lean = 6;               // degrees
    double every = 8;              // mean seconds between automatic jumps
    double land = 0;               // seconds on the ground before the landing squash

    static const BotAvatarJumpConfig defaults;

    bool operator==(const BotAvatarJumpConfig&) const = default;
};

inline constexpr BotAvatarJumpConfig BotAvatarJumpConfig::defaults{};

// The halo band around the avatar: a strength of 0 draws none; the other four are factors on the
// band's design radius, thickness, arc length and tilt.
struct BotAvatarWhirl {
    double strength = 0;
    double size = 1;
    double width = 1;
    double length = 1;
    double tilt = 1;

    static const BotAvatarWhirl off;
    static const BotAvatarWhirl on;

    bool operator==(const BotAvatarWhirl&) const = default;
};

inline constexpr BotAvatarWhirl BotAvatarWhirl::off{0, 1, 1, 1, 1};
inline constexpr BotAvatarWhirl BotAvatarWhirl::on{1, 1, 1, 1, 1};

} // namespace kivo

template <>
struct kivo::json::EnumRawValues<kivo::BotAvatarType> {
    static constexpr std::array values{
        std::pair{kivo::BotAvatarType::clover, "clover"},     std::pair{kivo::BotAvatarType::flower, "flower"},
        std::pair{kivo::BotAvatarType::triangle, "triangle"}, std::pair{kivo::BotAvatarType::square, "square"},
        std::pair{kivo::BotAvatarType::blob, "blob"},         std::pair{kivo::BotAvatarType::ghost, "ghost"},
        std::pair{kivo::BotAvatarType::circle, "circle"},     std::pair{kivo::BotAvatarType::drop, "drop"},
        std::pair{kivo::BotAvatarType::star, "star"},         std::pair{kivo::BotAvatarType::droid, "droid"},
        std::pair{kivo::BotAvatarType::mech, "mech"},         std::pair{kivo::BotAvatarType::alien, "alien"},
        std::pair{kivo::BotAvatarType::hexagon, "hexagon"},   std::pair{kivo::BotAvatarType::cat, "cat"},
        std::pair{kivo::BotAvatarType::cloud, "cloud"},       std::pair{kivo::BotAvatarType::pill, "pill"},
        std::pair{kivo::BotAvatarType::pebble, "pebble"},     std::pair{kivo::BotAvatarType::puddle, "puddle"}};
};

template <>
struct kivo::json::EnumRawValues<kivo::BotAvatarFace> {
    static constexpr std::array values{std::pair{kivo::BotAvatarFace::eyes, "eyes"},
                                       std::pair{kivo::BotAvatarFace::mouth, "mouth"}};
};

template <>
struct kivo::json::EnumRawValues<kivo::BotAvatarState> {
    static constexpr std::array values{std::pair{kivo::BotAvatarState::default_, "default"},
                                       std::pair{kivo::BotAvatarState::working, "working"},
                                       std::pair{kivo::BotAvatarState::sleeping, "sleeping"}};
};

template <>
struct kivo::json::EnumRawValues<kivo::BotAvatarShading> {
    static constexpr std::array values{
        std::pair{kivo::BotAvatarShading::plastic, "plastic"}, std::pair{kivo::BotAvatarShading::crisp, "crisp"},
        std::pair{kivo::BotAvatarShading::smooth, "smooth"}, std::pair{kivo::BotAvatarShading::flat, "flat"}};
};

template <>
struct kivo::json::EnumRawValues<kivo::BotAvatarSquashEase> {
    static constexpr std::array values{
        std::pair{kivo::BotAvatarSquashEase::sharp, "sharp"}, std::pair{kivo::BotAvatarSquashEase::pulse, "pulse"},
        std::pair{kivo::BotAvatarSquashEase::soft, "soft"}, std::pair{kivo::BotAvatarSquashEase::bouncy, "bouncy"}};
};
