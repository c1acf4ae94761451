pragma Singleton
import QtQuick

// Bringing an item into view: every scrolling area around it scrolls, the innermost first, the least
// distance that shows it whole with `margin` around it, down or up, sideways in a strip. An area that
// scrolls inside another is shown whole by the outer one where it fits (a shelf of tiles, a strip of
// chips), else the item alone. Used for what the keyboard reaches (KivoFocusReveal) and for what a
// click makes appear (KivoRevealOnShow).
QtObject {
    // A scrolling area: a Flickable, or a list or grid built on one. An area that only moves along
    // with the one around it (a grid that makes the tiles of the visible rows alone) says so with
    // `followsOuterArea` and is passed over: the outer area's scrolling moves it.
    // Untyped: the areas' own properties are read from a plain item.
    function scrolls(node): bool {
        return node["contentItem"] !== undefined && node["contentY"] !== undefined
               && node["flickableDirection"] !== undefined && node["followsOuterArea"] !== true
    }

    // The new content position along one axis that shows [start, end) (in `area`'s own frame) inside
    // `size`, the least distance from `position`, kept within `lowest` … `highest`.
    function shifted(position: real, start: real, end: real, size: real, lowest: real, highest: real): real {
        let target = position
        if (start < 0)
            target = position + start
        else if (end > size)
            target = position + Math.min(start, end - size)
        return Math.max(lowest, Math.min(Math.max(lowest, highest), target))
    }

    function show(item, margin: real) {
        if (item === null)
            return
        let shown = item
        let previous = item
        for (let node = item.parent; node !== null; previous = node, node = node.parent) {
            // Only the area's content scrolls: its scroll bars and headers stay where they are.
            if (!scrolls(node) || previous !== node["contentItem"])
                continue
            const area = node as Flickable
            const frame = shown.mapToItem(area, -margin, -margin, shown.width + 2 * margin, shown.height + 2 * margin)
            const top = area.originY - area.topMargin
            const left = area.originX - area.leftMargin
            const y = shifted(area.contentY, frame.y, frame.y + frame.height, area.height, top,
                              area.originY + area.contentHeight + area.bottomMargin - area.height)
            const x = shifted(area.contentX, frame.x, frame.x + frame.width, area.width, left,
                              area.originX + area.contentWidth + area.rightMargin - area.width)
            if (Math.abs(y - area.contentY) >= 0.5)
                area.contentY = y
            if (Math.abs(x - area.contentX) >= 0.5)
                area.contentX = x
            // The areas around this one show it whole where they can, so what is shown stays in sight.
            const outer = nextArea(area)
            if (outer !== null && area.height + 2 * margin <= outer.height && area.width + 2 * margin <= outer.width)
                shown = area
        }
    }

    // The scrolling area whose content holds `area`, if any.
    function nextArea(area) {
        let previous = area
        for (let node = area.parent; node !== null; previous = node, node = node.parent) {
            if (scrolls(node) && previous === node["contentItem"])
                return node
        }
        return null
    }
}
