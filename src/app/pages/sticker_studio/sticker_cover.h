#pragma once

#include "core/stickers/sticker_design.h"

#include <QByteArray>
#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>

namespace kivo {

class StickerStudio;

// The folder's look in the studio: its colour, its cover material and the user's own cover picture,
// as the side panel's colour swatches, material chips and card stack choose them and the canvas
// shows them. Nothing here saves.
class StickerCover : public QObject {
    Q_OBJECT

    Q_PROPERTY(QString folderColor READ folderColor WRITE setFolderColor NOTIFY folderColorChanged)
    // The material's raw value; any other text the project carried is kept as it is.
    Q_PROPERTY(QString folderSkin READ folderSkin WRITE setFolderSkin NOTIFY folderSkinChanged)
    // Whether the own cover holds a picture (an empty one counts as none).
    Q_PROPERTY(bool hasCustomSkin READ hasCustomSkin NOTIFY customSkinDataChanged)
    Q_PROPERTY(QByteArray customSkinData READ customSkinData NOTIFY customSkinDataChanged)
    // Whether the card stack, the other way to choose a material, is shown above the chips.
    Q_PROPERTY(bool showCardSwap3D READ showCardSwap3D WRITE setShowCardSwap3D NOTIFY showCardSwap3DChanged)
    // The fixed tables: colour swatches {name, color}; materials {id, title, icon} (id = raw value).
    Q_PROPERTY(QVariantList colorPresets READ colorPresets CONSTANT)
    Q_PROPERTY(QVariantList folderSkinOptions READ folderSkinOptions CONSTANT)

public:
    explicit StickerCover(StickerStudio& studio);

    // A material chip writes its raw value; the user's own cover, while it holds no picture, then opens
    // the image panel (a cancel leaves it chosen without one). A card of the card stack writes its id
    // and nothing else.
    Q_INVOKABLE void selectMaterial(const QString& raw);
    Q_INVOKABLE void cardSelected(const QString& id);
    // The image panel; the chosen picture, read on the picture pool (StickerPictureLoad) and kept as
    // the file holds it (StickerPicturePanel::PickedPicture), becomes the own cover, chosen, and the
    // studio's notice names the file. A cancel, no file or a failed read ends without a word; a file
    // that holds no picture Kivo can read is refused with the studio's notice.
    Q_INVOKABLE void chooseCustomSkin();
    // What the panel handed back.
    void chooseCustomSkin(const QByteArray& bytes, const QString& fileName);
    static QString customSkinNotice(const QString& fileName);
    // The colour dialog's pick, as "#RRGGBB"; a colour that has no sRGB form changes nothing.
    Q_INVOKABLE void pickColor(const QColor& color);
    // Whether the swatch of value `swatch` shows as chosen for the colour `folderColor`.
    Q_INVOKABLE static bool colorSelected(const QString& folderColor, const QString& swatch);
    // The colour a colour value is drawn in, on the canvas as in the folder's icon.
    Q_INVOKABLE static QColor drawnColor(const QString& value);

    QString folderColor() const;
    void setFolderColor(const QString& color);
    QString folderSkin() const;
    void setFolderSkin(const QString& skin);
    bool hasCustomSkin() const;
    QByteArray customSkinData() const;
    bool showCardSwap3D() const;
    void setShowCardSwap3D(bool on);
    static QVariantList colorPresets();
    static QVariantList folderSkinOptions();

    // After every change of the design: what changed is announced.
    void follow(const StickerDesign& before);

Q_SIGNALS:
    void folderColorChanged();
    void folderSkinChanged();
    void customSkinDataChanged();
    void showCardSwap3DChanged();

private:
    StickerStudio& studio_;
};

} // namespace kivo
