#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What a project's colour value means: the colour it is drawn in, the file-manager label that stands
// for it, and the colour value read back from a folder's label or colour tags. A colour value is one
// of the names "mint", "violet", "peach", "pink", "green" and "sky" (any letter case), or "#" with six
// hexadecimal digits; every other text is tolerated and draws as sky. Pure rules: the folder's
// attributes are read by the caller (core/appearance/folder_detection.h).
namespace kivo {

// An sRGB colour, each component from 0 to 1; always opaque.
struct RgbColor {
    double red = 0;
    double green = 0;
    double blue = 0;

    bool operator==(const RgbColor&) const = default;
};

// A colour value found on a folder, with the Vietnamese name the user is shown for it.
struct FolderTagInfo {
    QString color;
    QString name;

    bool operator==(const FolderTagInfo&) const = default;
};

namespace FolderColors {

// The label numbers: 0 is no label, 1 gray, 2 green, 3 purple, 4 blue, 5 yellow, 6 red, 7 orange.
inline constexpr int labelCount = 7;

// The colour every value is drawn in. No value, "sky" and every unlisted or unreadable text give sky.
RgbColor drawingColor(const std::optional<QString>& value);

// The label (0 to 7) that stands for a colour value: 0 for none, the names directly, any other text
// the label whose reference colour lies nearest to its drawing colour.
int closestLabelNumber(const std::optional<QString>& value);

// The colour value and display name that a label from 1 to 7 reads back as; none for other numbers.
std::optional<FolderTagInfo> labelInfo(int label);

// A folder's colour from its label and tags: the label's row when the label is 1 to 7; otherwise the
// first tag, in the given order, that contains a colour word (trimmed, lower-cased, under canonical
// equivalence), the first word of the table found in it deciding; none when no tag has one.
std::optional<FolderTagInfo> tagInfo(std::optional<int> label, const QStringList& tags);

} // namespace FolderColors

} // namespace kivo
