/*
 * Holds the title, symbol and colour of each studio tool in one constant table and answers lookups
 * from it. The free functions take a section and index the table; the QML singleton takes raw
 * text, converts it to a section first and answers with an empty value when that fails. Views
 * therefore never reach the table with an unknown name.
 */
#include "ui/support/studio_tools.h"

#include "ui/support/kivo_palette.h"

#include "core/base/json_codec.h"
#include "core/translation/translation.h"

namespace kivo::StudioTools {

namespace {

enum class Tone { mint, peach, lime, rose, aqua };

// A tone is stored instead of a colour because the table is constexpr, while the colours come from
// the palette at run time.
struct Tool {
    StudioSection section;
    // Null: the raw value goes through the label table.
    const char16_t* fixedTitle;
    const char16_t* symbol;
    Tone tone;
};

// Entries must stand in the order of the enum's values, because lookup goes by position and does
// not read the section field. A new section needs its entry at the matching place and a larger
// count, or later tools would show their neighbour's title and symbol.
constexpr std::array<Tool, 11> catalogue{{
    {StudioSection::timeline, u"Tệp trong dự án", u"square.grid.2x2.fill", Tone::mint},
    {StudioSection::groups, u"Nhóm tệp (Post)", u"folder.badge.gearshape", Tone::mint},
    {StudioSection::sessions, nullptr, u"clock.fill", Tone::peach},
    {StudioSection::versions, nullptr, u"square.stack.3d.up.fill", Tone::lime},
    {StudioSection::references, nullptr, u"bookmark.fill", Tone::rose},
    {StudioSection::delivery, u"Bàn giao", u"shippingbox.fill", Tone::lime},
    {StudioSection::rules, nullptr, u"slider.horizontal.3", Tone::mint},
    {StudioSection::rename, u"Đổi tên", u"pencil.line", Tone::peach},
    {StudioSection::forgotten, nullptr, u"moon.zzz.fill", Tone::aqua},
    {StudioSection::ai, u"Gợi ý AI", u"sparkles", Tone::aqua},
    {StudioSection::duplicates, u"Tệp trùng", u"square.on.square", Tone::rose},
}};

// The enum value is the index, so 0 gives the first entry; a value of 11 or more makes at() throw
// std::out_of_range rather than read past the table.
const Tool& toolOf(StudioSection section) {
    return catalogue.at(size_t(section));
}

} // namespace

QString toolTitle(StudioSection section) {
    const Tool& tool = toolOf(section);
    // Sessions, for example, has a null title, so its raw value is looked up in the label table;
    // delivery has a fixed one and skips that step.
    return tool.fixedTitle ? QString::fromUtf16(tool.fixedTitle) : kivoVietnamese(json::rawValue(section));
}

QString toolSymbol(StudioSection section) {
    return QString::fromUtf16(toolOf(section).symbol);
}

QColor toolTone(StudioSection section) {
    const Palette& palette = Palette::colours();
    switch (toolOf(section).tone) {
    case Tone::mint:
        return palette.mint;
    case Tone::peach:
        return palette.peach;
    case Tone::lime:
        return palette.lime;
    case Tone::rose:
        return palette.rose;
    case Tone::aqua:
        return palette.aqua;
    }
    // Reached only if the tone is none of the enumerators; the return gives the function a value
    // on that path too.
    return palette.mint;
}

} // namespace kivo::StudioTools

namespace kivo {

QStringList StudioToolsQml::toolboxOrder() const {
    QStringList order;
    // The namespace must be spelled out, since the bare name here would mean this method.
    for (StudioSection section : StudioTools::toolboxOrder) order.append(json::rawValue(section));
    return order;
}

QString StudioToolsQml::toolTitle(const QString& section) const {
    const auto known = json::fromRawValue<StudioSection>(section);
    return known ? StudioTools::toolTitle(*known) : QString();
}

QString StudioToolsQml::toolSymbol(const QString& section) const {
    const auto known = json::fromRawValue<StudioSection>(section);
    return known ? StudioTools::toolSymbol(*known) : QString();
}

QColor StudioToolsQml::toolTone(const QString& section) const {
    const auto known = json::fromRawValue<StudioSection>(section);
    return known ? StudioTools::toolTone(*known) : QColor();
}

// Unknown text gives false. Of the known sections, all but rules, ai and duplicates give true, so
// a newly added section shows the preview unless it is excluded here.
bool StudioToolsQml::showsPreview(const QString& section) const {
    const auto known = json::fromRawValue<StudioSection>(section);
    return known && *known != StudioSection::rules && *known != StudioSection::ai &&
           *known != StudioSection::duplicates;
}

} // namespace kivo

#include "moc_studio_tools.cpp"
