#include "core/appearance/folder_colors.h"

#include "core/base/unicode_text.h"

#include <array>
#include <cstdint>
#include <limits>

namespace kivo::FolderColors {

namespace {

struct NamedColor {
    QStringView name;
    RgbColor color;
};

// Compared in this order; "sky" is deliberately absent, it draws in the fallback like any other text.
constexpr std::array<NamedColor, 5> namedColors{{
    {u"mint", {0.21, 0.76, 0.55}},
    {u"violet", {0.72, 0.62, 0.86}},
    {u"peach", {1.00, 0.71, 0.05}},
    {u"pink", {1.00, 0.35, 0.36}},
    {u"green", {0.67, 0.81, 0.30}},
}};
constexpr RgbColor skyColor{0.23, 0.53, 0.94};

// The reference colour of each label 1 to 7 (index 0 unused) for the nearest-label search.
constexpr std::array<RgbColor, labelCount + 1> labelReferences{{
    {},
    {0.55, 0.55, 0.57},
    {0.20, 0.78, 0.35},
    {0.69, 0.32, 0.87},
    {0.00, 0.48, 1.00},
    {1.00, 0.80, 0.00},
    {1.00, 0.23, 0.19},
    {1.00, 0.58, 0.00},
}};

struct NamedLabel {
    QStringView name;
    int label;
};

constexpr std::array<NamedLabel, 6> namedLabels{{
    {u"mint", 2},
    {u"green", 2},
    {u"violet", 3},
    {u"peach", 5},
    {u"pink", 6},
    {u"sky", 4},
}};

std::optional<int> hexDigit(QChar character) {
    const char16_t c = character.unicode();
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return std::nullopt;
}

// An unsigned base-16 number: digits only, after one optional sign. A minus sign is only accepted
// for zero, the one negative reading that is still unsigned. Written by hand because the library
// readers also take "0x" prefixes and surrounding white space, which a colour value must not have.
std::optional<std::uint32_t> readUnsignedHex(QStringView text) {
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    if (text.isEmpty()) return std::nullopt;
    std::uint64_t value = 0;
    for (QChar character : text) {
        const auto digit = hexDigit(character);
        if (!digit) return std::nullopt;
        value = value * 16 + static_cast<std::uint64_t>(*digit);
        if (value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    }
    if (negative && value != 0) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

// "#" and six characters, counted as the user sees them, read as rrggbb.
std::optional<RgbColor> hexColor(const QString& value) {
    const QStringList characters = UnicodeText::graphemes(value);
    if (characters.size() != 7 || characters.front() != u"#") return std::nullopt;
    const auto number = readUnsignedHex(characters.mid(1).join(QString()));
    if (!number) return std::nullopt;
    const auto channel = [&](int shift) { return static_cast<double>((*number >> shift) & 0xFF) / 255.0; };
    return RgbColor{channel(16), channel(8), channel(0)};
}

struct LabelRow {
    FolderTagInfo info;
    QStringList words;
};

// What each label reads back as, and the words that name it in a tag, in the order they are tried.
const std::array<LabelRow, labelCount>& labelRows() {
    static const std::array<LabelRow, labelCount> rows{{
        {{u"#8E8E93"_qs, u"Xám (Gray)"_qs}, {u"xám"_qs, u"gray"_qs, u"grey"_qs}},
        {{u"mint"_qs, u"Xanh lá (Green)"_qs}, {u"lục"_qs, u"xanh lá"_qs, u"green"_qs}},
        {{u"violet"_qs, u"Tím (Purple)"_qs}, {u"tím"_qs, u"purple"_qs, u"violet"_qs}},
        {{u"sky"_qs, u"Xanh dương (Blue)"_qs}, {u"lam"_qs, u"xanh dương"_qs, u"blue"_qs}},
        {{u"peach"_qs, u"Vàng (Yellow)"_qs}, {u"vàng"_qs, u"yellow"_qs}},
        {{u"pink"_qs, u"Đỏ (Red)"_qs}, {u"đỏ"_qs, u"red"_qs}},
        {{u"#FF9500"_qs, u"Cam (Orange)"_qs}, {u"cam"_qs, u"orange"_qs}}, // Untranslated: names it in both.
    }};
    return rows;
}

// The labels in the order their words are tried: red first, so a tag naming two colours reads red.
constexpr std::array<int, labelCount> wordOrder{6, 7, 5, 2, 4, 3, 1};

QString comparable(const QString& text) {
    return text.normalized(QString::NormalizationForm_C);
}

std::optional<int> labelNamedIn(const QString& tag) {
    const QString key = comparable(tag.trimmed().toLower());
    for (int label : wordOrder) {
        for (const QString& word : labelRows()[label - 1].words) {
            if (key.contains(comparable(word))) return label;
        }
    }
    return std::nullopt;
}

} // namespace

RgbColor drawingColor(const std::optional<QString>& value) {
    if (!value) return skyColor;
    if (const auto color = hexColor(*value)) return *color;
    const QString lower = value->toLower();
    for (const NamedColor& named : namedColors) {
        if (lower == named.name) return named.color;
    }
    return skyColor;
}

int closestLabelNumber(const std::optional<QString>& value) {
    if (!value) return 0;
    const QString lower = value->toLower();
    for (const NamedLabel& named : namedLabels) {
        if (lower == named.name) return named.label;
    }
    const RgbColor color = drawingColor(value);
    int best = 4;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int label = 1; label <= labelCount; ++label) {
        const RgbColor& reference = labelReferences[label];
        const double distance = (color.red - reference.red) * (color.red - reference.red) +
                                (color.green - reference.green) * (color.green - reference.green) +
                                (color.blue - reference.blue) * (color.blue - reference.blue);
        // Strictly smaller: on a tie the lower label stays.
        if (distance < bestDistance) {
            best = label;
            bestDistance = distance;
        }
    }
    return best;
}

std::optional<FolderTagInfo> labelInfo(int label) {
    if (label < 1 || label > labelCount) return std::nullopt;
    return labelRows()[label - 1].info;
}

std::optional<FolderTagInfo> tagInfo(std::optional<int> label, const QStringList& tags) {
    if (label) {
        if (auto info = labelInfo(*label)) return info;
    }
    for (const QString& tag : tags) {
        if (const auto named = labelNamedIn(tag)) return labelInfo(*named);
    }
    return std::nullopt;
}

} // namespace kivo::FolderColors
