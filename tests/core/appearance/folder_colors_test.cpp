#include "core/appearance/folder_colors.h"

#include <gtest/gtest.h>

#include <ostream>

namespace kivo {
void PrintTo(const RgbColor& color, std::ostream* out) {
    *out << "(" << color.red << ", " << color.green << ", " << color.blue << ")";
}
void PrintTo(const FolderTagInfo& info, std::ostream* out) {
    *out << "(" << info.color.toStdString() << ", " << info.name.toStdString() << ")";
}
} // namespace kivo

using namespace kivo;

namespace {

constexpr RgbColor sky{0.23, 0.53, 0.94};
constexpr RgbColor mint{0.21, 0.76, 0.55};

RgbColor bytes(int red, int green, int blue) {
    return {red / 255.0, green / 255.0, blue / 255.0};
}

} // namespace

TEST(FolderColors, DrawingColorAndLabelOfEachValue) {
    struct Case {
        std::optional<QString> value;
        RgbColor color;
        int label;
    };
    const Case cases[] = {
        {std::nullopt, sky, 0},
        {u"mint"_qs, mint, 2},
        {u"violet"_qs, {0.72, 0.62, 0.86}, 3},
        {u"peach"_qs, {1.00, 0.71, 0.05}, 5},
        {u"pink"_qs, {1.00, 0.35, 0.36}, 6},
        // Drawn nearest to gray, yet labelled green by its name.
        {u"green"_qs, {0.67, 0.81, 0.30}, 2},
        // Not a drawing name (it draws in the fallback, which is the same colour), but a label name.
        {u"sky"_qs, sky, 4},
        {u"SKY"_qs, sky, 4},
        {u"MINT"_qs, mint, 2},
        {u" mint"_qs, sky, 4},
        {u"teal"_qs, sky, 4},
        {u""_qs, sky, 4},
        {u"#1a2B3c"_qs, bytes(0x1a, 0x2b, 0x3c), 2},
        {u"#1A2B3C"_qs, bytes(0x1a, 0x2b, 0x3c), 2},
        {u"#12345"_qs, sky, 4},
        {u"#1234567"_qs, sky, 4},
        {u"#+fffff"_qs, bytes(0x0f, 0xff, 0xff), 4},
        {u"#-00000"_qs, bytes(0, 0, 0), 2},
        {u"#-00001"_qs, sky, 4},
        {u"#+-0000"_qs, sky, 4},
        {u"#0x1234"_qs, sky, 4},
        {u"# 12345"_qs, sky, 4},
        {u"#12345 "_qs, sky, 4},
        {u"#12345g"_qs, sky, 4},
        // Seven characters as the user sees them, but the accent is no digit.
        {u"#12345a\u0301"_qs, sky, 4},
        {u"#000000"_qs, bytes(0, 0, 0), 2},
        {u"#FFFFFF"_qs, bytes(0xff, 0xff, 0xff), 3},
        {u"#808080"_qs, bytes(0x80, 0x80, 0x80), 1},
        {u"#FF3B30"_qs, bytes(0xff, 0x3b, 0x30), 6},
        {u"#8E8E93"_qs, bytes(0x8e, 0x8e, 0x93), 1},
        {u"#FF9500"_qs, bytes(0xff, 0x95, 0x00), 7},
    };
    for (const Case& c : cases) {
        const std::string name = c.value ? (u"\""_qs + *c.value + u"\""_qs).toStdString() : "no value";
        EXPECT_EQ(FolderColors::drawingColor(c.value), c.color) << name;
        EXPECT_EQ(FolderColors::closestLabelNumber(c.value), c.label) << name;
    }
}

TEST(FolderColors, EveryLabelReadsBackAsAValueThatMapsToIt) {
    for (int label = 1; label <= FolderColors::labelCount; ++label) {
        const auto info = FolderColors::labelInfo(label);
        ASSERT_TRUE(info) << label;
        EXPECT_EQ(FolderColors::closestLabelNumber(info->color), label) << info->color.toStdString();
        // The display name, kept as a tag, names its own label again.
        EXPECT_EQ(FolderColors::tagInfo(std::nullopt, {info->name}), info) << info->name.toStdString();
    }
    EXPECT_FALSE(FolderColors::labelInfo(0));
    EXPECT_FALSE(FolderColors::labelInfo(8));
}

TEST(FolderColors, TagInfoFromLabelOrTags) {
    const FolderTagInfo gray{u"#8E8E93"_qs, u"Xám (Gray)"_qs};
    const FolderTagInfo green{u"mint"_qs, u"Xanh lá (Green)"_qs};
    const FolderTagInfo purple{u"violet"_qs, u"Tím (Purple)"_qs};
    const FolderTagInfo blue{u"sky"_qs, u"Xanh dương (Blue)"_qs};
    const FolderTagInfo yellow{u"peach"_qs, u"Vàng (Yellow)"_qs};
    const FolderTagInfo red{u"pink"_qs, u"Đỏ (Red)"_qs};
    const FolderTagInfo orange{u"#FF9500"_qs, u"Cam (Orange)"_qs};
    struct Case {
        std::optional<int> label;
        QStringList tags;
        std::optional<FolderTagInfo> expected;
        const char* why;
    };
    const Case cases[] = {
        {3, {u"Red"_qs}, purple, "the label wins over the tags"},
        {7, {}, orange, "a label needs no tags"},
        {0, {u"Red"_qs}, red, "label 0 is judged by the tags"},
        {8, {u"Red"_qs}, red, "a label above 7 is judged by the tags"},
        {-1, {u"Red"_qs}, red, "a negative label is judged by the tags"},
        {std::nullopt, {u" Red \n"_qs}, red, "trimmed"},
        {std::nullopt, {u"green and red"_qs}, red, "within a tag the table order decides"},
        {std::nullopt, {u"Blue,ish"_qs, u"Red"_qs}, blue, "the first tag with a colour word wins"},
        {std::nullopt, {u"Khách hàng"_qs, u"2024"_qs, u"Tím"_qs}, purple, "tags without words are passed over"},
        {std::nullopt, {u"camera"_qs}, orange, "short words match inside longer ones"},
        {std::nullopt, {u"Shared"_qs}, red, "short words match inside longer ones"},
        {std::nullopt, {u"Khách hàng đỏ"_qs}, red, "a Vietnamese word inside a tag"},
        {std::nullopt, {u"ĐỎ"_qs}, red, "full lower-casing"},
        {std::nullopt, {u"VA\u0300NG"_qs}, yellow, "a decomposed tag matches the composed word"},
        {std::nullopt, {u"xanh la\u0301 cây"_qs}, green, "a decomposed two-word colour"},
        {std::nullopt, {u"lục"_qs}, green, ""},
        {std::nullopt, {u"GREY"_qs}, gray, ""},
        {std::nullopt, {}, std::nullopt, "no tags"},
        {std::nullopt, {u""_qs}, std::nullopt, "an empty tag"},
        {std::nullopt, {u"Khách hàng"_qs, u"2024"_qs}, std::nullopt, "no colour word"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FolderColors::tagInfo(c.label, c.tags), c.expected)
            << c.tags.join(u'|').toStdString() << ": " << c.why;
    }
}
