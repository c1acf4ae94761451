#pragma once

#include "core/base/uuid.h"
#include "core/models/project.h"

#include <QObject>
#include <QString>

#include <optional>

namespace kivo {

// One sticker of the design as views read it, or none: its id as text (empty for none), its tilt in
// degrees and its size (0° and 1 for none). The selected sticker's toolbar reads it.
class StickerValue {
    Q_GADGET
    Q_PROPERTY(QString id READ id)
    Q_PROPERTY(double rotation READ rotation)
    Q_PROPERTY(double scale READ scale)

public:
    StickerValue() = default;
    explicit StickerValue(std::optional<FolderStickerItem> given) : sticker(std::move(given)) {}

    QString id() const { return sticker ? uuidText(sticker->id) : QString(); }
    double rotation() const { return sticker ? sticker->rotation : 0; }
    double scale() const { return sticker ? sticker->scale : 1; }

    bool operator==(const StickerValue&) const = default;

    std::optional<FolderStickerItem> sticker;
};

} // namespace kivo
