/*
 * Renders avatars through the frame drawing itself, in two blocks with one row per shading: each
 * type at rest, then a list of posed shots. poseShots() describes the second block as data, a pose
 * plus an optional change to the drawing configuration, and drawShot() turns one description into
 * one cell. Each cell gets a render state of its own, so none inherits from the one drawn before.
 * framesSheet() works out the sheet's size in advance and then walks down it with a running `top`,
 * so a change to a vertical step has to reach the height formula too.
 */
#include "gallery_sheets.h"
#include "render/mascot/bot_avatar_frame.h"

#include <QPainter>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

namespace kivo::gallery {

namespace frames {

constexpr double box = 84;
// Room for the box enlarged by the overscan factor, with the fraction cut off.
constexpr int cell = int(box * BOT_AVATAR_OVERSCAN);
constexpr int margin = 24;
constexpr int gap = 6;
constexpr int labelWidth = 110;
constexpr int captionHeight = 30;
constexpr int titleHeight = 30;

const QColor page(0x24, 0x23, 0x2E);
const QColor cellColour(0x3A, 0x39, 0x48);
const QColor labelColour(0xEE, 0xEC, 0xF4);
const QColor captionColour(0xA8, 0xA6, 0xB8);

void drawText(QPainter& painter, const QRect& area, const QString& text, int pixelSize, bool bold, const QColor& colour,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    QFont font = painter.font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    painter.setFont(font);
    painter.setPen(colour);
    // Wrapping keeps a long caption within its cell's width; captionHeight leaves room for two
    // lines at 11 pixels.
    painter.drawText(area, alignment | Qt::TextWordWrap, text);
}

// One picture of the sheet: a configuration tweaked from a type's defaults and a pose.
struct Shot {
    QString caption;
    BotAvatarType type = BotAvatarType::circle;
    BotAvatarPose pose;
    // May stay empty, which leaves the type's defaults. drawShot() tests for that, since calling
    // an empty std::function throws.
    std::function<void(BotAvatarDrawConfig&)> tweak;
};

// Takes its angles in degrees and converts them here; the pose's other fields keep their defaults.
BotAvatarPose turned(double yaw, double pitch = 0, double roll = 0) {
    BotAvatarPose pose;
    pose.yaw = yaw * degrees;
    pose.pitch = pitch * degrees;
    pose.roll = roll * degrees;
    return pose;
}

// Builds 24 shots, and their order is the order of the columns. Each starts from a default pose or
// from a state's rest pose and changes a few fields, so a change to those defaults shows here as
// well.
std::vector<Shot> poseShots() {
    std::vector<Shot> shots;
    for (const double yaw : {45, 90, 135, 180})
        shots.push_back({QStringLiteral("yaw %1°").arg(yaw), BotAvatarType::clover, turned(yaw), {}});
    shots.push_back({QStringLiteral("pitch 20°"), BotAvatarType::clover, turned(0, 20), {}});
    shots.push_back({QStringLiteral("pitch −20°"), BotAvatarType::clover, turned(0, -20), {}});
    shots.push_back({QStringLiteral("roll 10°"), BotAvatarType::clover, turned(0, 0, 10), {}});
    BotAvatarPose apex;
    apex.y = -26;
    // Stretching and squeezing roughly balance: 0.94 × 1.08 ≈ 1.02 here, 1.15 × 0.8 = 0.92 in the
    // squash below.
    apex.sx = 0.94;
    apex.sy = 1.08;
    shots.push_back({QStringLiteral("jump apex"), BotAvatarType::droid, apex, {}});
    BotAvatarPose squash;
    squash.sx = 1.15;
    squash.sy = 0.8;
    shots.push_back({QStringLiteral("landing squash"), BotAvatarType::droid, squash, {}});
    shots.push_back(
        {QStringLiteral("default"), BotAvatarType::ghost, BotAvatarPose::rest(BotAvatarState::default_), {}});
    shots.push_back(
        {QStringLiteral("working"), BotAvatarType::ghost, BotAvatarPose::rest(BotAvatarState::working), {}});
    BotAvatarPose sleeping = BotAvatarPose::rest(BotAvatarState::sleeping);
    sleeping.breath = 1;
    shots.push_back({QStringLiteral("sleeping"), BotAvatarType::ghost, sleeping, {}});
    BotAvatarPose blink;
    blink.blinkL = blink.blinkR = 1;
    shots.push_back({QStringLiteral("blink"), BotAvatarType::ghost, blink, {}});
    BotAvatarPose wink;
    wink.blinkL = 1;
    shots.push_back({QStringLiteral("wink"), BotAvatarType::ghost, wink, {}});
    BotAvatarPose laugh = BotAvatarPose::rest(BotAvatarState::working);
    laugh.laugh = 1;
    laugh.y = -20;
    shots.push_back({QStringLiteral("laugh in a jump"), BotAvatarType::ghost, laugh, {}});
    // Replaces the whole configuration, because the face is passed to its constructor. Settings
    // made before this call are lost, those made after it stay.
    const auto mouthFace = [](BotAvatarDrawConfig& cfg) {
        cfg = BotAvatarDrawConfig(BotAvatarType::pebble, BotAvatarFace::mouth);
    };
    shots.push_back({QStringLiteral("mouth"), BotAvatarType::pebble, {}, mouthFace});
    BotAvatarPose mouthWorking = BotAvatarPose::rest(BotAvatarState::working);
    mouthWorking.y = -26;
    shots.push_back({QStringLiteral("mouth working, jump"), BotAvatarType::pebble, mouthWorking, mouthFace});
    for (const double angle : {0, 90, 180, 270}) {
        BotAvatarPose halo;
        // The halo shots set the whirl in two places: 1 in the pose, together with the angle, and
        // `on` in the configuration.
        halo.whirl = 1;
        halo.whirlAngle = angle * degrees;
        shots.push_back({QStringLiteral("halo %1°").arg(angle), BotAvatarType::star, halo,
                         [](BotAvatarDrawConfig& cfg) { cfg.whirl = BotAvatarWhirl::on; }});
    }
    // The lambda captures `light` by value: it is called from framesSheet(), long after the loop
    // variable is gone.
    for (const double light : {265, 45, 180}) {
        shots.push_back({QStringLiteral("light %1°").arg(light), BotAvatarType::cat, turned(25, 10),
                         [light](BotAvatarDrawConfig& cfg) { cfg.light = light; }});
    }
    return shots;
}

void drawShot(QPainter& painter, QPoint corner, const Shot& shot, BotAvatarShading shading) {
    painter.fillRect(QRect(corner, QSize(cell, cell)), cellColour);
    BotAvatarDrawConfig cfg(shot.type);
    // Has to run before the three assignments below. A tweak that assigns a new configuration, as
    // the mouth shots do, would otherwise reset shading, scale and still to their defaults.
    if (shot.tweak) shot.tweak(cfg);
    cfg.shading = shading;
    cfg.scale = 1;
    cfg.still = true; // plastic bakes what it lacks right here, so every cell shows its look
    const auto state = std::make_unique<BotAvatarRenderState>();
    painter.save();
    // Replaces the painter's transform instead of adding to it; restore() then brings back the
    // sheet's coordinates, which the next cell's background and the labels need.
    painter.setTransform(QTransform::fromTranslate(corner.x(), corner.y()));
    drawBotAvatarFrame(painter, box, shot.pose, cfg, *state);
    painter.restore();
}

} // namespace frames

QImage framesSheet() {
    using namespace frames;
    const auto shadings = allCases<BotAvatarShading>();
    const auto types = allCases<BotAvatarType>();
    const std::vector<Shot> shots = poseShots();
    // Both blocks share one column grid, so the longer list decides: 18 types and 24 shots give 24
    // columns.
    const int columns = int(std::max(types.size(), shots.size()));
    const int rows = int(2 * shadings.size());
    const int width = 2 * margin + labelWidth + columns * (cell + gap);
    // The gap added between the two blocks is not counted here. It is offset by the gap after the
    // last row, which needs no space, so the last cell ends exactly 24 pixels above the lower
    // edge.
    const int height = 2 * margin + 2 * titleHeight + 2 * captionHeight + rows * (cell + gap);
    QImage sheet(width, height, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(page);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    int top = margin;
    drawText(painter, QRect(margin, top, width, titleHeight), QStringLiteral("The eighteen types at rest"), 16, true,
             labelColour);
    top += titleHeight;
    for (size_t t = 0; t < types.size(); ++t) {
        drawText(painter, QRect(margin + labelWidth + int(t) * (cell + gap), top, cell, captionHeight),
                 json::rawValue(types[t]), 11, false, captionColour, Qt::AlignHCenter | Qt::AlignVCenter);
    }
    top += captionHeight;
    for (const BotAvatarShading shading : shadings) {
        drawText(painter, QRect(margin, top, labelWidth, cell), json::rawValue(shading), 14, true, labelColour);
        for (size_t t = 0; t < types.size(); ++t) {
            // Default pose and no tweak. The caption can stay empty because drawShot() does not
            // read it; the type names already stand above the columns.
            Shot shot{{}, types[t], {}, {}};
            drawShot(painter, QPoint(margin + labelWidth + int(t) * (cell + gap), top), shot, shading);
        }
        top += cell + gap;
    }

    top += gap;
    drawText(painter, QRect(margin, top, width, titleHeight), QStringLiteral("Poses, faces, the halo and lights"), 16,
             true, labelColour);
    top += titleHeight;
    for (size_t s = 0; s < shots.size(); ++s) {
        drawText(painter, QRect(margin + labelWidth + int(s) * (cell + gap), top, cell, captionHeight),
                 shots[s].caption, 11, false, captionColour, Qt::AlignHCenter | Qt::AlignVCenter);
    }
    top += captionHeight;
    // The same shots run again for each shading, so a column compares one pose across the looks.
    for (const BotAvatarShading shading : shadings) {
        drawText(painter, QRect(margin, top, labelWidth, cell), json::rawValue(shading), 14, true, labelColour);
        for (size_t s = 0; s < shots.size(); ++s)
            drawShot(painter, QPoint(margin + labelWidth + int(s) * (cell + gap), top), shots[s], shading);
        top += cell + gap;
    }
    return sheet;
}

} // namespace kivo::gallery
