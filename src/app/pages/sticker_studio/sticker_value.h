#pragma once

#include "core/base/uuid.h"
#include "core/models/project.h"

#include <QObject>
#include <QString>

#include <optional>

namespace kivo {

// One sticker of the design as views read it, or none: its id as text (empty for none), its place
// in canvas units from the centre, its tilt in degrees, its size (0, 0, 0° and 1 for none) and the
// texts it shows (empty when it has none). The selected sticker's toolbar reads it, the canvas places
// it and its face draws the whole sticker.
class StickerValue {
    Q_GADGET
    Q_PROPERTY(QString id READ id)
    Q_PROPERTY(double x READ x)
    Q_PROPERTY(double y READ y)
    Q_PROPERTY(double rotation READ rotation)
    Q_PROPERTY(double scale READ scale)
    Q_PROPERTY(QString emoji READ emoji)
    Q_PROPERTY(QString badgeText READ badgeText)

public:
    StickerValue() = default;
    explicit StickerValue(std::optional<FolderStickerItem> given) : sticker(std::move(given)) {}

    QString id() const { return sticker ? uuidText(sticker->id) : QString(); }
    double x() const { return sticker ? sticker->x : 0; }
    double y() const { return sticker ? sticker->y : 0; }
    double rotation() const { return sticker ? sticker->rotation : 0; }
    double scale() const { return sticker ? sticker->scale : 1; }
    QString emoji() const { return sticker ? sticker->emoji.value_or(QString()) : QString(); }
    QString badgeText() const { return sticker ? sticker->badgeText.value_or(QString()) : QString(); }

    bool operator==(const StickerValue&) const = default;

    std::optional<FolderStickerItem> sticker;
};

} // namespace kivo
