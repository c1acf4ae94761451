.pragma library

// What a user can reach in a window, for the layout tests: which item the pointer meets at a point,
// whether a control lies whole inside the window with nothing over it, and scrolling the areas
// around a control to show it. The checks answer a description of what is wrong, empty when nothing
// is, so that a test reports it with its own label.

// The item the pointer would reach at (x, y) of `item`: the topmost shown, enabled item there,
// children over their parent in the order they are drawn, nothing outside a clipping item. A faint
// item (a shadow) covers nothing.
function itemAt(item, x, y) {
    if (!item.visible || !item.enabled || item.opacity < 0.1)
        return null
    const inside = x >= 0 && y >= 0 && x < item.width && y < item.height
    if (!inside && item.clip)
        return null
    const children = []
    for (let index = 0; index < item.children.length; ++index)
        children.push({ item: item.children[index], index: index })
    children.sort((a, b) => a.item.z - b.item.z || a.index - b.index)
    for (let index = children.length - 1; index >= 0; --index) {
        const point = item.mapToItem(children[index].item, x, y)
        const hit = itemAt(children[index].item, point.x, point.y)
        if (hit !== null)
            return hit
    }
    return inside ? item : null
}

function within(item, ancestor) {
    for (let node = item; node !== null; node = node.parent) {
        if (node === ancestor)
            return true
    }
    return false
}

// Empty when `control` is shown inside `root` (a window's content item) and the pointer reaches it
// at its centre and near each corner; otherwise what is wrong.
function coverProblem(root, control) {
    if (!control.visible)
        return "it is not shown"
    const frame = control.mapToItem(root, 0, 0, control.width, control.height)
    if (frame.width <= 0 || frame.height <= 0)
        return "it has no size"
    if (frame.x < -0.5 || frame.y < -0.5 || frame.x + frame.width > root.width + 0.5
            || frame.y + frame.height > root.height + 0.5)
        return "it leaves the window: " + JSON.stringify(frame)
    const inset = Math.min(3, frame.width / 4, frame.height / 4)
    const points = [[frame.width / 2, frame.height / 2], [inset, inset], [frame.width - inset, inset],
                    [inset, frame.height - inset], [frame.width - inset, frame.height - inset]]
    for (const [x, y] of points) {
        const at = control.mapToItem(root, x, y)
        const hit = itemAt(root, at.x, at.y)
        if (hit === null || !within(hit, control))
            return "it is covered at " + x + "," + y + " by " + (hit ? hit.objectName || hit : "nothing")
    }
    return ""
}

// Scrolls every scrolling area around the control, innermost first, just enough to show it.
function scrollTo(control) {
    for (let node = control.parent; node !== null; node = node.parent) {
        if (node.contentItem === undefined || node.contentHeight === undefined || node.flicking === undefined)
            continue
        const frame = control.mapToItem(node, 0, 0, control.width, control.height)
        if (frame.y < 0)
            node.contentY += frame.y
        else if (frame.y + frame.height > node.height)
            node.contentY += Math.min(frame.y, frame.y + frame.height - node.height)
        if (frame.x < 0)
            node.contentX += frame.x
        else if (frame.x + frame.width > node.width)
            node.contentX += Math.min(frame.x, frame.x + frame.width - node.width)
    }
}
