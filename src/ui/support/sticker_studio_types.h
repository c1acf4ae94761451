#pragma once

// The sticker studio and its parts as views know them (src/app/pages/sticker_studio).

#include "app/pages/sticker_studio/sticker_studio.h"

#include <QtQml/qqml.h>

namespace kivo {

// One per open sticker studio sheet, which gives it the view model and the project.
struct StickerStudioForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StickerStudio)
    QML_NAMED_ELEMENT(StickerStudio)
};

// The studio's parts, each handed to the view that shows it.
struct StickerCanvasForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StickerCanvas)
    QML_NAMED_ELEMENT(StickerCanvas)
    QML_UNCREATABLE("Parts belong to the sticker studio.")
};
struct StickerCoverForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StickerCover)
    QML_NAMED_ELEMENT(StickerCover)
    QML_UNCREATABLE("Parts belong to the sticker studio.")
};
struct StickerLabelsForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StickerLabels)
    QML_NAMED_ELEMENT(StickerLabels)
    QML_UNCREATABLE("Parts belong to the sticker studio.")
};
struct StickerEmojiForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StickerEmoji)
    QML_NAMED_ELEMENT(StickerEmoji)
    QML_UNCREATABLE("Parts belong to the sticker studio.")
};
struct StickerCustomForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StickerCustom)
    QML_NAMED_ELEMENT(StickerCustom)
    QML_UNCREATABLE("Parts belong to the sticker studio.")
};
struct StickerPolaroidForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StickerPolaroid)
    QML_NAMED_ELEMENT(StickerPolaroid)
    QML_UNCREATABLE("Parts belong to the sticker studio.")
};
struct StickerBuddiesForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StickerBuddies)
    QML_NAMED_ELEMENT(StickerBuddies)
    QML_UNCREATABLE("Parts belong to the sticker studio.")
};
struct StickerPictureLoadForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StickerPictureLoad)
    QML_NAMED_ELEMENT(StickerPictureLoad)
    QML_UNCREATABLE("Parts belong to the sticker studio.")
};

// A sticker of the studio's design, or none: `canvas.selectedSticker.rotation`.
struct StickerValueForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StickerValue)
    QML_VALUE_TYPE(stickerValue)
    QML_UNCREATABLE("Sticker values belong to the sticker studio.")
};

} // namespace kivo
