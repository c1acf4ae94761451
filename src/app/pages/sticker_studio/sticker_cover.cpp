/*
 * Gives the interface the folder's colour, cover material, own picture and card-stack switch, all
 * read from the studio's design, with no copy kept here. Single fields are written through
 * `studio_.assign`, while a new picture goes in with its material and notice through one
 * `publish`. The setters emit nothing themselves: `follow` compares the design before a change
 * with the current one and raises the signals.
 */
#include "app/pages/sticker_studio/sticker_cover.h"

#include "app/pages/sticker_studio/sticker_studio.h"
#include "core/appearance/folder_colors.h"

namespace kivo {

StickerCover::StickerCover(StickerStudio& studio) : QObject(&studio), studio_(studio) {}

QString StickerCover::folderColor() const {
    return studio_.design().folderColor;
}

void StickerCover::setFolderColor(const QString& color) {
    studio_.assign(&StickerDesign::folderColor, color);
}

QString StickerCover::folderSkin() const {
    return studio_.design().folderSkin;
}

void StickerCover::setFolderSkin(const QString& skin) {
    studio_.assign(&StickerDesign::folderSkin, skin);
}

bool StickerCover::hasCustomSkin() const {
    return studio_.design().hasCustomSkinBytes();
}

QByteArray StickerCover::customSkinData() const {
    // A missing picture and an empty one both come out as an empty array here.
    return studio_.design().customSkinData.value_or(QByteArray());
}

bool StickerCover::showCardSwap3D() const {
    return studio_.design().showCardSwap3D;
}

void StickerCover::setShowCardSwap3D(bool on) {
    studio_.assign(&StickerDesign::showCardSwap3D, on);
}

QString StickerCover::customSkinNotice(const QString& fileName) {
    return QStringLiteral("✓ Đã tải ảnh bìa texture riêng: “") + fileName + QStringLiteral("”");
}

void StickerCover::chooseCustomSkin() {
    // The lambda runs only once a picture has been read, so until then the design keeps its old
    // cover.
    studio_.pictureLoad()->pick(
        [this](const StickerPicturePanel::PickedPicture& picked) { chooseCustomSkin(picked.bytes, picked.fileName); });
}

void StickerCover::chooseCustomSkin(const QByteArray& bytes, const QString& fileName) {
    // The three fields are changed on a copy and published together, so no design ever goes out
    // with the new picture under the old material.
    StickerDesign next = studio_.design();
    next.customSkinData = bytes;
    next.folderSkin = json::rawValue(FolderSkinOption::custom);
    next.feedbackNotice = customSkinNotice(fileName);
    studio_.publish(std::move(next));
}

void StickerCover::selectMaterial(const QString& raw) {
    setFolderSkin(raw);
    // Chosen before the panel opens, so a cancel leaves the own cover chosen without a picture.
    if (raw == json::rawValue(FolderSkinOption::custom) && !studio_.design().hasCustomSkinBytes()) {
        // Skipped while a picture is held, so the chip returns to that picture instead of asking
        // for another.
        chooseCustomSkin();
    }
}

void StickerCover::cardSelected(const QString& id) {
    setFolderSkin(id);
}

void StickerCover::pickColor(const QColor& color) {
    // Qt's colour dialog returns an invalid colour on a cancel.
    if (!color.isValid()) {
        return;
    }
    // The extended form keeps components outside 0…1 for the rule to hold.
    const QColor srgb = color.toExtendedRgb();
    setFolderColor(StickerDesignRules::pickedColorText(srgb.redF(), srgb.greenF(), srgb.blueF()));
}

bool StickerCover::colorSelected(const QString& folderColor, const QString& swatch) {
    return StickerDesignRules::swatchSelected(folderColor, swatch);
}

QColor StickerCover::drawnColor(const QString& value) {
    const RgbColor rgb = FolderColors::drawingColor(value);
    // `fromRgbF` counts a full channel as 1.0, not 255.
    return QColor::fromRgbF(float(rgb.red), float(rgb.green), float(rgb.blue));
}

QVariantList StickerCover::colorPresets() {
    // Built on the first call and shared by later ones, which suits a CONSTANT property.
    static const QVariantList rows = [] {
        QVariantList list;
        for (const ColorPreset& row : StickerPresets::colorPresets()) {
            list.append(QVariantMap{{"name", row.name}, {"color", row.color}});
        }
        return list;
    }();
    return rows;
}

QVariantList StickerCover::folderSkinOptions() {
    static const QVariantList rows = [] {
        QVariantList list;
        for (FolderSkinOption skin : StickerPresets::casesOf<FolderSkinOption>()) {
            // The id is the raw value that `selectMaterial` compares with the custom one and
            // writes to the design.
            list.append(QVariantMap{{"id", json::rawValue(skin)},
                                    {"title", StickerPresets::title(skin)},
                                    {"icon", StickerPresets::icon(skin)}});
        }
        return list;
    }();
    return rows;
}

void StickerCover::follow(const StickerDesign& before) {
    // The studio must already hold the new design when this is called, or nothing would differ.
    const StickerDesign& now = studio_.design();
    announceChange(before, now, &StickerDesign::folderColor, this, &StickerCover::folderColorChanged);
    announceChange(before, now, &StickerDesign::folderSkin, this, &StickerCover::folderSkinChanged);
    // This signal also notifies `hasCustomSkin`, which has none of its own.
    announceChange(before, now, &StickerDesign::customSkinData, this, &StickerCover::customSkinDataChanged);
    announceChange(before, now, &StickerDesign::showCardSwap3D, this, &StickerCover::showCardSwap3DChanged);
}

} // namespace kivo

#include "moc_sticker_cover.cpp"
