/*
 * Keeps the fixed look of the avatar shapes (display name, body colour, face placement) and the
 * word for a mood. The table is built on the first lookup, and single lookups go through the same
 * accessor, so callers share references into one map that lasts until the program ends.
 */
#include "render/mascot/bot_avatar_types.h"

namespace kivo {

QString label(BotAvatarState state) {
    switch (state) {
    case BotAvatarState::default_:
        return QStringLiteral("idle");
    case BotAvatarState::working:
        return QStringLiteral("working");
    case BotAvatarState::sleeping:
        return QStringLiteral("sleeping");
    }
    // Reached only by a value outside the three moods, such as a cast integer; the result is a
    // null string.
    return {};
}

const std::map<BotAvatarType, BotAvatarPreset>& botAvatarPresets() {
    static const std::map<BotAvatarType, BotAvatarPreset> presets = [] {
        struct Row {
            BotAvatarType type;
            const char* label;
            const char* color;
            double faceX;
            double faceY;
            double faceScale;
        };
        using enum BotAvatarType;
        // The last three columns are the face centre and scale. With y downwards on the 100-unit
        // grid, the triangle's 61 puts its face 11 units below the middle.
        const Row rows[] = {
            {clover, "Clover", "#35B8FF", 50, 50, 1.0},     {flower, "Flower", "#FF7AB8", 50, 51, 0.95},
            {triangle, "Triangle", "#DC48FF", 50, 61, 0.9}, {square, "Square", "#35B8FF", 50, 50, 1.0},
            {blob, "Blob", "#2FCB7A", 49.5, 50, 1.0},       {ghost, "Ghost", "#F4F2FA", 50, 48, 0.95},
            {circle, "Circle", "#9A62FF", 50, 50, 1.0},     {drop, "Drop", "#1ED3C6", 50, 62, 0.9},
            {star, "Star", "#EFDB8E", 50, 52, 0.82},        {droid, "Droid", "#D5DBEA", 50, 60, 0.95},
            {mech, "Mech", "#95A6C4", 50, 59, 1.0},         {alien, "Alien", "#9CD66A", 50, 45, 1.05},
            {hexagon, "Hexagon", "#FF8C42", 50, 50, 0.95},  {cat, "Cat", "#F4D28B", 50, 58, 1.0},
            {cloud, "Cloud", "#CFD5E4", 50, 58, 0.95},      {pill, "Pill", "#ACAAF3", 50, 50, 0.9},
            {pebble, "Pebble", "#FFB27A", 50, 50, 0.95},    {puddle, "Puddle", "#FF7F6E", 50, 50, 0.95},
        };
        std::map<BotAvatarType, BotAvatarPreset> table;
        for (const Row& row : rows) {
            // Every colour text here is in the grammar; a typo would show as black, and the tests read each row.
            const BotColor color = BotColor::fromText(QString::fromLatin1(row.color)).value_or(BotColor{});
            // emplace keeps the first entry for a type, so a second row for the same shape would
            // be dropped silently.
            table.emplace(row.type, BotAvatarPreset{QString::fromLatin1(row.label), color, BotAvatarFace::eyes,
                                                    row.faceX, row.faceY, row.faceScale});
        }
        return table;
    }();
    return presets;
}

const BotAvatarPreset& preset(BotAvatarType type) {
    // at() throws std::out_of_range for a type without a row, so a new shape needs its row first.
    return botAvatarPresets().at(type);
}

} // namespace kivo
