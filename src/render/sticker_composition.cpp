#include "render/sticker_composition.h"

#include "render/folder_icon.h"
#include "render/folder_skin.h"
#include "render/sticker_drawers.h"
#include "render/sticker_space.h"
#include "render/sticker_text.h"

#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

namespace kivo::FolderStyling {

using namespace StickerSpace;

namespace {

const QPointF canvasCentre(folderIconSide / 2.0, folderIconSide / 2.0);

// A sticker drawn as a picture or an emoji: once with its die-cut rim when it has one, then `draws`
// times over its own shadow. The rim belongs to the content's silhouette alone, and the shadow, laid
// after it, darkens the rim's lower edge.
void drawCutOut(QPainter& painter, const QRectF& bounds, const PiecePainting& paint, bool outlined, int draws) {
    const auto drawn = piece(painter, bounds, paint);
    if (!drawn) return;
    if (outlined) drawn->drawOutlined(painter, dieCutOutline());
    drawn->drawCasting(painter, stickerShadow(), draws);
}

// A text of the default colour in its measured box, centred on the sticker.
struct CentredText {
    QString text;
    QFont font;
    QRectF box;
};

CentredText centredText(const QString& text, int pixelSize) {
    const QFont font = StickerText::systemFont(text, pixelSize);
    const QSizeF size = StickerText::measure(text, font);
    return {text, font, upRect(QPointF(-size.width() / 2, -size.height() / 2), size)};
}

void drawCutOutText(QPainter& painter, const CentredText& text, bool outlined, int draws) {
    drawCutOut(
        painter, StickerText::inkBounds(text.box),
        [&](QPainter& layer) { StickerText::draw(layer, text.box, text.text, text.font, Qt::black); }, outlined, draws);
}

void drawBadge(QPainter& painter, const FolderStickerItem& sticker) {
    const QString& text = *sticker.badgeText;
    const QFont font = StickerText::systemFont(text, 22, QFont::ExtraBold);
    const QSizeF size = StickerText::measure(text, font);
    const double w = size.width();
    const double h = size.height();
    const QPainterPath pill = roundedRect(upRect(-w / 2 - 12, -h / 2 - 6, w + 24, h + 12), 8);
    fillShadowed(painter, pill,
                 sticker.badgeColor ? drawingColor(sticker.badgeColor) : QColor::fromRgbF(0.95f, 0.22f, 0.22f));
    // A badge's border is a white rim drawn on the pill's edge, not a die-cut outline.
    if (sticker.hasWhiteBorder) strokeShadowed(painter, pill, QPen(Qt::white, 2.5));
    textShadowed(painter, upRect(QPointF(-w / 2, -h / 2), size), text, font, Qt::white);
}

// The emoji, else the badge, else the picture; nothing when none of them is there. The emoji and the
// picture are each laid twice over the shadow.
void drawPlainSticker(QPainter& painter, const FolderStickerItem& sticker, const PictureDecoder& pictures) {
    if (sticker.emoji && !sticker.emoji->isEmpty()) {
        drawCutOutText(painter, centredText(*sticker.emoji, 76), sticker.hasWhiteBorder, 2);
    } else if (sticker.badgeText && !sticker.badgeText->isEmpty()) {
        drawBadge(painter, sticker);
    } else if (const QImage picture = decodedPicture(sticker.customImageData, pictures); !picture.isNull()) {
        const QRectF target = fittedRect(picture.size(), QSizeF(130, 130), QPointF(0, 0));
        drawCutOut(
            painter, target, [&](QPainter& layer) { layer.drawImage(target, picture); }, sticker.hasWhiteBorder, 2);
    }
}

// ---- buddies

const QString happyMascot = u"KivoAlienHappy"_qs;
const QString plainMascot = u"KivoAlien"_qs;
const QString restingMascot = u"KivoAlienRest"_qs;
const QString botPrefix = u"bot_"_qs;

struct BuddyCharacter {
    QString type;
    QString character;
};

// The avatar types that have a character of their own; every other type is a paw print.
const std::array<BuddyCharacter, 7>& buddyCharacters() {
    static const std::array<BuddyCharacter, 7> table{{
        {u"cat"_qs, u"🐱"_qs},
        {u"pill"_qs, u"💊"_qs},
        {u"clover"_qs, u"🍀"_qs},
        {u"star"_qs, u"⭐"_qs},
        {u"cloud"_qs, u"☁️"_qs},
        {u"droid"_qs, u"🤖"_qs},
        {u"ghost"_qs, u"👻"_qs},
    }};
    return table;
}

QString buddyCharacter(const QString& type) {
    for (const BuddyCharacter& row : buddyCharacters()) {
        if (row.type == type) return row.character;
    }
    return u"🐾"_qs;
}

// The mascot pictures a buddy id tries, in order.
QStringList mascotPictures(const QString& id) {
    if (id == u"kivo"_qs || id == u"kivo_happy"_qs || id == botPrefix + u"alien"_qs) return {happyMascot, plainMascot};
    if (id == u"kivo_sleepy"_qs) return {restingMascot};
    return {};
}

// The mascot is asked for at the size it lands on the canvas.
QSize pictureSize(const QPainter& painter, QSizeF box) {
    constexpr int largest = 1024;
    const double factor = std::sqrt(std::abs(painter.combinedTransform().determinant()));
    const auto side = [&](double length) { return int(std::clamp(std::ceil(length * factor), 1.0, double(largest))); };
    return QSize(side(box.width()), side(box.height()));
}

void drawBuddy(QPainter& painter, const FolderStickerItem& sticker, const AssetPictures& assets) {
    const QString id = sticker.buddyID.value_or(u"kivo"_qs);
    const QString type = id.startsWith(botPrefix) ? id.mid(botPrefix.size()) : QString();
    if (id.startsWith(botPrefix) && type != u"alien"_qs) {
        // An avatar's character stands on its own: no rim, whatever the sticker says.
        const CentredText character = centredText(buddyCharacter(type), 76);
        textShadowed(painter, character.box, character.text, character.font, Qt::black);
        return;
    }
    const QRectF target = upRect(-55, -55, 110, 110);
    QImage picture;
    for (const QString& name : mascotPictures(id)) {
        picture = assets(name, pictureSize(painter, target.size()));
        if (!picture.isNull()) break;
    }
    if (!picture.isNull()) {
        drawCutOut(
            painter, target, [&](QPainter& layer) { layer.drawImage(target, picture); }, sticker.hasWhiteBorder, 1);
    } else if (sticker.emoji && !sticker.emoji->isEmpty()) {
        drawCutOutText(painter, centredText(*sticker.emoji, 84), sticker.hasWhiteBorder, 1);
    }
}

void drawSticker(QPainter& painter, const FolderStickerItem& sticker, const PictureDecoder& pictures,
                 const AssetPictures& assets) {
    const QString kind = sticker.stickerKind.value_or(QString());
    if (kind == u"dymo"_qs) {
        StickerDrawers::drawLabelTape(painter, sticker);
    } else if (kind == u"washi"_qs) {
        StickerDrawers::drawWashiTape(painter, sticker);
    } else if (kind == u"polaroid"_qs) {
        StickerDrawers::drawPolaroid(painter, sticker, pictures);
    } else if (kind == u"buddy"_qs) {
        drawBuddy(painter, sticker, assets);
    } else {
        drawPlainSticker(painter, sticker, pictures);
    }
}

// A damaged design may carry infinities or NaN; a painter handed them has no defined behaviour.
bool isPlaceable(const FolderStickerItem& sticker) {
    return std::isfinite(sticker.x) && std::isfinite(sticker.y) && std::isfinite(sticker.rotation) &&
           std::isfinite(sticker.scale);
}

} // namespace

QImage generateStickeredFolder(const QColor& color, const std::vector<FolderStickerItem>& stickers,
                               const std::optional<QString>& skin, const std::optional<QByteArray>& customSkinData,
                               const PictureDecoder& pictures, const AssetPictures& assets) {
    QImage canvas = coveredFolder(color, skin, customSkinData, pictures);
    if (canvas.isNull()) return {};
    QPainter painter;
    if (!painter.begin(&canvas)) return {};
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    for (const FolderStickerItem& sticker : stickers) {
        if (!isPlaceable(sticker)) continue;
        painter.save();
        // The studio stores the centre y downward, as the picture's rows run, and shows a positive
        // angle turned clockwise on screen; the applied icon shows each sticker as the canvas did.
        painter.translate(canvasCentre + QPointF(sticker.x, sticker.y));
        painter.rotate(std::fmod(sticker.rotation, 360.0));
        painter.scale(sticker.scale, sticker.scale);
        drawSticker(painter, sticker, pictures, assets);
        painter.restore();
    }
    painter.end();
    return canvas;
}

} // namespace kivo::FolderStyling
