/*
 * Builds label, tape and badge stickers with `StickerCommands` and the studio's random source,
 * then hands each to `studio_.add`. The next label's text and colour live in the studio's design,
 * so they are read from there when the label is pasted, and `follow` announces their changes. The
 * preset tables are converted once into lists of maps for the interface.
 */
#include "app/pages/sticker_studio/sticker_labels.h"

#include "app/pages/sticker_studio/sticker_studio.h"
#include "core/stickers/sticker_commands.h"

namespace kivo {

StickerLabels::StickerLabels(StickerStudio& studio) : QObject(&studio), studio_(studio) {}

void StickerLabels::addDymoLabel(const QString& text, const QString& colorHex) {
    studio_.add(StickerCommands::dymoLabel(studio_.random(), text, colorHex));
}

void StickerLabels::addWashiTape(const QString& pattern, const QString& text) {
    studio_.add(StickerCommands::washiTape(studio_.random(), pattern, text));
}

void StickerLabels::addBadgeSticker(const QString& text, const QString& color) {
    studio_.add(StickerCommands::badge(studio_.random(), text, color));
}

void StickerLabels::pasteDymoLabel() {
    const StickerDesign& design = studio_.design();
    // The colour is passed as a reference into the design; the sticker is built from it before
    // `add` is called, so changing the design afterwards does no harm.
    addDymoLabel(StickerCommands::dymoLabelText(design.dymoInput, design.project.name), design.dymoColor);
}

QString StickerLabels::dymoInput() const {
    return studio_.design().dymoInput;
}

void StickerLabels::setDymoInput(const QString& text) {
    studio_.assign(&StickerDesign::dymoInput, text);
}

QString StickerLabels::dymoColor() const {
    return studio_.design().dymoColor;
}

void StickerLabels::setDymoColor(const QString& color) {
    studio_.assign(&StickerDesign::dymoColor, color);
}

QVariantList StickerLabels::dymoColors() {
    // Filled once, on the first call; the map keys are the names the views look up.
    static const QVariantList rows = [] {
        QVariantList list;
        for (const DymoColor& row : StickerPresets::dymoColors()) {
            list.append(QVariantMap{{"name", row.name}, {"hex", row.hex}});
        }
        return list;
    }();
    return rows;
}

QVariantList StickerLabels::washiPresets() {
    static const QVariantList rows = [] {
        QVariantList list;
        for (const WashiPreset& row : StickerPresets::washiPresets()) {
            // The colour is for the view alone: `addWashiTape` takes only the pattern and the
            // text.
            list.append(
                QVariantMap{{"name", row.name}, {"pattern", row.pattern}, {"text", row.text}, {"color", row.color}});
        }
        return list;
    }();
    return rows;
}

QVariantList StickerLabels::badgeTemplates() {
    static const QVariantList rows = [] {
        QVariantList list;
        for (const BadgeTemplate& row : StickerPresets::badgeTemplates()) {
            // Both values match what `addBadgeSticker` takes.
            list.append(QVariantMap{{"text", row.text}, {"color", row.color}});
        }
        return list;
    }();
    return rows;
}

void StickerLabels::follow(const StickerDesign& before) {
    // Read after the change, so `before` must be the design as it stood earlier.
    const StickerDesign& now = studio_.design();
    announceChange(before, now, &StickerDesign::dymoInput, this, &StickerLabels::dymoInputChanged);
    announceChange(before, now, &StickerDesign::dymoColor, this, &StickerLabels::dymoColorChanged);
}

} // namespace kivo

#include "moc_sticker_labels.cpp"
