/*
 * Checks how stored mascot preferences turn into what is drawn: picture or 3D, shape, colour and
 * shading, plus the avatar state for a mood and the text of the colour well. The functions under
 * test take plain values and the tests share no state, so each is a table of inputs and expected
 * results. Stored text may be old, unknown or malformed, and many rows pin down what is shown
 * then.
 */
#include "app/desktop/companion_buddies.h"
#include "app/desktop/mascot_look.h"

#include <gtest/gtest.h>

using namespace kivo;

namespace {

// Compares shapes by their stored text, so a failed check prints a readable id.
std::string raw(BotAvatarType type) {
    return json::rawValue(type).toStdString();
}

// The defaults describe a user who has changed nothing; each row names only what differs from
// that.
MascotPreferences storedLook(const char* type = "classic_kivo", const char* shading = "smooth", const char* color = "",
                             bool use3D = true) {
    return {QString::fromUtf8(type), QString::fromUtf8(shading), QString::fromUtf8(color), use3D};
}

} // namespace

// The picture is used for the classic companion, for its older id "alien", when 3D is off, or when
// the caller forces it. A caller's shape replaces only the shape: a star over the cat keeps the
// cat's #f59e0b and stays 3D, and over the classic companion it stays a picture in #087bea.
TEST(MascotLook, TheStoredPreferencesPickTheLookShapeColourAndShading) {
    const struct {
        const char* what;
        MascotPreferences stored;
        bool force2D = false;
        std::optional<BotAvatarType> customType;
        bool twoD;
        // Rows that leave out the last fields expect these values, which are also the fallbacks:
        // "unicorn" ends as a pill in #6366f1. "triangle" is a known shape but no companion, so it
        // keeps its shape and takes only the fallback colour.
        BotAvatarType type = BotAvatarType::pill;
        const char* color = "#6366f1";
        BotAvatarShading shading = BotAvatarShading::smooth;
    } cases[] = {
        {"nothing stored", storedLook(), false, {}, true, BotAvatarType::pill, "#087bea"},
        {"the older name of the classic companion", storedLook("alien"), false, {}, true, BotAvatarType::alien},
        {"the cat with 3D allowed", storedLook("cat"), false, {}, false, BotAvatarType::cat, "#f59e0b"},
        {"a custom colour that parses",
         storedLook("cat", "smooth", "#10b981"),
         false,
         {},
         false,
         BotAvatarType::cat,
         "#10b981"},
        {"a custom colour that does not parse",
         storedLook("cat", "smooth", "#zz"),
         false,
         {},
         false,
         BotAvatarType::cat,
         "#f59e0b"},
        {"3D switched off", storedLook("cat", "smooth", "", false), false, {}, true, BotAvatarType::cat, "#f59e0b"},
        {"a shape no companion has", storedLook("triangle"), false, {}, false, BotAvatarType::triangle},
        {"an unknown id", storedLook("unicorn"), false, {}, false},
        {"an unknown shading", storedLook("cat", "glossy"), false, {}, false, BotAvatarType::cat, "#f59e0b"},
        {"a stored shading",
         storedLook("cat", "flat"),
         false,
         {},
         false,
         BotAvatarType::cat,
         "#f59e0b",
         BotAvatarShading::flat},
        {"a caller's shape over the classic companion", storedLook(), false, BotAvatarType::star, true,
         BotAvatarType::star, "#087bea"},
        {"a caller's shape over the cat", storedLook("cat"), false, BotAvatarType::star, false, BotAvatarType::star,
         "#f59e0b"},
        {"a caller that asks for the picture", storedLook("cat"), true, {}, true, BotAvatarType::cat, "#f59e0b"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(MascotLook::shows2D(test.stored, test.force2D), test.twoD);
        EXPECT_EQ(raw(MascotLook::activeType(test.stored.companionType, test.customType)), raw(test.type));
        EXPECT_EQ(MascotLook::color(test.stored).color().name().toStdString(), test.color);
        EXPECT_EQ(MascotLook::shading(test.stored.shading), test.shading);
    }
}

TEST(MascotLook, TheMoodsGiveTheAvatarsStates) {
    const std::pair<MascotMood, BotAvatarState> cases[] = {
        {MascotMood::welcoming, BotAvatarState::default_},
        {MascotMood::happy, BotAvatarState::working},
        {MascotMood::curious, BotAvatarState::default_},
        {MascotMood::sleepy, BotAvatarState::sleeping},
    };
    for (const auto& [mood, state] : cases) {
        EXPECT_EQ(MascotLook::state(mood), state) << int(mood);
    }
}

// This equality lets a stored companion id be read directly as a shape. The classic companion has
// no shape of its own, so its type must stay empty.
TEST(CompanionBuddies, EveryIdButTheClassicOneIsItsShapesRawValue) {
    for (const auto& buddy : allCompanionBuddies()) {
        if (buddy.isClassic2D()) {
            EXPECT_FALSE(buddy.type.has_value());
        } else {
            ASSERT_TRUE(buddy.type.has_value()) << buddy.id.toStdString();
            EXPECT_EQ(json::rawValue(*buddy.type), buddy.id);
        }
    }
}

// Ids are matched by exact case, so "Cat" falls back to the classic. "alien" does too, although
// activeType() still reads it as a shape of its own.
TEST(MascotLook, AStoredIdShowsItsCompanionAnOldOrUnknownOneTheClassic) {
    const std::pair<const char*, const char*> cases[] = {
        {"cat", "cat"},       {"classic_kivo", "classic_kivo"}, {"alien", "classic_kivo"},
        {"", "classic_kivo"}, {"Cat", "classic_kivo"},          {"dragon", "classic_kivo"},
    };
    for (const auto& [storedLook, shown] : cases) {
        EXPECT_EQ(MascotLook::activeBuddy(QString::fromUtf8(storedLook)).id, QString::fromUtf8(shown)) << storedLook;
    }
}

// Channels are cut, not rounded: 0.999 × 255 = 254.7 gives FE where rounding would give FF, and
// 0.5 × 255 = 127.5 gives 7F. An alpha of 40 leaves no trace in the text, and an invalid colour
// becomes mid grey, not the black its channels would give.
TEST(MascotLook, TheColourWellGivesUpperCaseTextTruncatedWithoutOpacity) {
    const std::pair<QColor, const char*> cases[] = {
        {QColor(0x63, 0x66, 0xf1), "#6366F1"},       {QColor(0, 0, 0), "#000000"},
        {QColor(255, 255, 255, 40), "#FFFFFF"},      {QColor::fromRgbF(0.999f, 0.5f, 0.0039f), "#FE7F00"},
        {QColor::fromHsv(120, 255, 255), "#00FF00"}, {QColor(), "#808080"},
    };
    for (const auto& [picked, text] : cases) {
        EXPECT_EQ(MascotLook::colorWellText(picked), QString::fromUtf8(text)) << text;
    }
}
