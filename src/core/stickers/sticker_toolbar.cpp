/*
 * Reads and changes the stickers of a design by id. The changing functions take the design by
 * value, edit that copy and return it, so the caller has to store the result for a change to last.
 * Reading and writing a tilt or size touch the first match, while bringing to the front and
 * deleting take out every match.
 */
#include "core/stickers/sticker_toolbar.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kivo::StickerToolbar {
namespace {

// The pointer leads into design.stickers and holds only until that list changes; null means no
// match.
FolderStickerItem* find(StickerDesign& design, const Uuid& id) {
    const auto found = std::find_if(design.stickers.begin(), design.stickers.end(),
                                    [&](const FolderStickerItem& item) { return item.id == id; });
    return found == design.stickers.end() ? nullptr : &*found;
}

const FolderStickerItem* find(const StickerDesign& design, const Uuid& id) {
    // The cast picks the overload above, without which this function would call itself forever.
    // That overload only reads, and the result becomes const again.
    return find(const_cast<StickerDesign&>(design), id);
}

void removeAll(StickerDesign& design, const Uuid& id) {
    std::erase_if(design.stickers, [&](const FolderStickerItem& item) { return item.id == id; });
}

} // namespace

std::optional<FolderStickerItem> selectedSticker(const StickerDesign& design) {
    if (!design.selectedStickerID) return std::nullopt;
    const FolderStickerItem* sticker = find(design, *design.selectedStickerID);
    return sticker ? std::optional(*sticker) : std::nullopt;
}

double rotation(const StickerDesign& design, const Uuid& id) {
    const FolderStickerItem* sticker = find(design, id);
    return sticker ? sticker->rotation : 0;
}

double scale(const StickerDesign& design, const Uuid& id) {
    const FolderStickerItem* sticker = find(design, id);
    return sticker ? sticker->scale : 1;
}

StickerDesign withRotation(StickerDesign design, const Uuid& id, double rotation) {
    if (FolderStickerItem* sticker = find(design, id)) sticker->rotation = rotation;
    return design;
}

StickerDesign withScale(StickerDesign design, const Uuid& id, double scale) {
    if (FolderStickerItem* sticker = find(design, id)) sticker->scale = scale;
    return design;
}

StickerDesign duplicated(StickerDesign design, const FolderStickerItem& sticker) {
    FolderStickerItem copy = sticker;
    copy.id = newUuid();
    // A sticker at (10, 5) tilted 30° gives a copy at (30, 25) tilted -30°.
    copy.x += duplicateShift;
    copy.y += duplicateShift;
    copy.rotation = -copy.rotation;
    // Taken before the move below, after which the copy's fields can no longer be relied on.
    design.selectedStickerID = copy.id;
    design.stickers.push_back(std::move(copy));
    return design;
}

StickerDesign broughtToFront(StickerDesign design, const FolderStickerItem& sticker) {
    removeAll(design, sticker.id);
    // The value passed in is what goes on top, so its fields replace those of the entry removed.
    design.stickers.push_back(sticker);
    design.selectedStickerID = sticker.id;
    return design;
}

StickerDesign deleted(StickerDesign design, const Uuid& id) {
    removeAll(design, id);
    design.selectedStickerID.reset();
    return design;
}

QString rotationReadout(double rotation) {
    // Converting a value beyond long long's range is undefined; no slider or drag writes one, but a
    // stored project may carry anything.
    constexpr double limit = 9.2e18;
    // A tilt of -3.7 becomes -3. A tilt of -0.4 becomes negative zero, which the integer cast
    // below turns into plain 0, so no minus sign shows.
    const double whole = std::isfinite(rotation) ? std::clamp(std::trunc(rotation), -limit, limit) : 0;
    return QString::asprintf("%lld", static_cast<long long>(whole)) + QChar(0x00B0);
}

int sliderPositions(double from, double to, double step) {
    // The size slider has 1.6 ÷ 0.05 = 32 steps and so 33 positions. Rounding matters because the
    // binary quotient may land just under 32, which truncation would count as 31. The step must
    // not be zero.
    return int(std::lround((to - from) / step)) + 1;
}

} // namespace kivo::StickerToolbar
