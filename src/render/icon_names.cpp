/*
 * Turns the interface's dotted symbol names into bootstrap-icons file names by way of one static
 * hash. A lookup tries the full name and then drops its last dotted part until a row matches;
 * knownIconFileName tells its caller when none does, while iconFileName puts the circle in its
 * place. The rows hold bare names without folder or extension, and a caller builds the path from
 * iconFolder, a slash, the name and ".svg", as tableSymbolPicture does. A new row can therefore
 * change what longer names beginning with it resolve to, not just its own.
 */
#include "render/icon_names.h"

namespace kivo {

// One table for the whole interface: add a symbol here when a view starts using it.
const QHash<QString, QString>& iconSymbolTable() {
    // Built on the first call and kept until the program ends, so references and iterators into it
    // stay good. The rows run in alphabetical order of the symbol, which makes a doubled key easy
    // to see; of a doubled pair the later row would win. Several symbols may share a picture, as
    // "sparkle" and "sparkles" share "stars", so the table cannot be read backwards.
    static const QHash<QString, QString> table{
        {"aqi.medium", "cloud-haze"},
        {"archivebox.fill", "archive-fill"},
        {"arrow.clockwise", "arrow-clockwise"},
        {"arrow.counterclockwise", "arrow-counterclockwise"},
        {"arrow.left", "arrow-left"},
        {"arrow.right", "arrow-right"},
        {"arrow.turn.down.right", "arrow-return-right"},
        {"arrow.up", "arrow-up"},
        {"arrow.up.left.and.arrow.down.right", "arrows-angle-expand"},
        {"arrow.up.to.line", "arrow-bar-up"},
        {"arrow.uturn.backward", "arrow-counterclockwise"},
        {"arrow.uturn.backward.circle.fill", "arrow-left-circle-fill"},
        {"bag.fill", "bag-fill"},
        {"bell.fill", "bell-fill"},
        {"bolt.fill", "lightning-fill"},
        {"bookmark.fill", "bookmark-fill"},
        {"briefcase.fill", "briefcase-fill"},
        {"bubble.left", "chat-left"},
        {"building.2.fill", "buildings-fill"},
        {"camera.fill", "camera-fill"},
        {"cart.fill", "cart-fill"},
        {"chart.bar.fill", "bar-chart-fill"},
        {"checkmark", "check-lg"},
        {"checkmark.circle", "check-circle"},
        {"checkmark.circle.fill", "check-circle-fill"},
        {"checkmark.seal.fill", "patch-check-fill"},
        {"checkmark.shield", "shield-check"},
        {"chevron.down", "chevron-down"},
        {"chevron.right", "chevron-right"},
        {"chevron.up.chevron.down", "chevron-expand"},
        {"circle", "circle"},
        {"circle.grid.2x2.fill", "grid-fill"},
        {"clock", "clock"},
        {"clock.arrow.circlepath", "clock-history"},
        {"clock.fill", "clock-fill"},
        {"cpu.fill", "cpu-fill"},
        {"creditcard.fill", "credit-card-fill"},
        {"crop", "crop"},
        // bootstrap-icons draws no crown; a gem says the same "best of the lot".
        {"crown.fill", "gem"},
        {"cube.transparent", "box"},
        {"cup.and.saucer.fill", "cup-hot-fill"},
        {"doc", "file-earmark"},
        {"doc.fill", "file-earmark-fill"},
        {"doc.richtext.fill", "file-richtext-fill"},
        {"doc.text.fill", "file-earmark-text-fill"},
        {"doc.viewfinder", "file-earmark-text"},
        {"drop.fill", "droplet-fill"},
        {"ellipsis.circle.fill", "three-dots"},
        {"exclamationmark.circle", "exclamation-circle"},
        {"exclamationmark.circle.fill", "exclamation-circle-fill"},
        {"exclamationmark.shield", "shield-exclamation"},
        {"exclamationmark.triangle", "exclamation-triangle"},
        {"eye", "eye"},
        {"face.smiling", "emoji-smile"},
        {"face.smiling.fill", "emoji-smile-fill"},
        {"film.fill", "film"},
        {"flag.fill", "flag-fill"},
        {"flame.fill", "fire"},
        {"folder", "folder"},
        // bootstrap-icons draws no folder with a gear or a question mark: an open folder for the
        // groups of files, the other folder shape for "no group found".
        {"folder.badge.gearshape", "folder2-open"},
        {"folder.badge.plus", "folder-plus"},
        {"folder.badge.questionmark", "folder2"},
        {"folder.fill", "folder-fill"},
        {"folder.fill.badge.plus", "folder-plus"},
        {"gamecontroller.fill", "controller"},
        {"gearshape", "gear"},
        {"gearshape.fill", "gear-fill"},
        {"globe", "globe"},
        {"graduationcap.fill", "mortarboard-fill"},
        {"hand.tap.fill", "hand-index-thumb-fill"},
        {"headphones", "headphones"},
        {"heart.fill", "heart-fill"},
        {"hourglass", "hourglass-split"},
        {"house", "house"},
        {"info.circle", "info-circle"},
        {"key", "key"},
        {"laptopcomputer", "laptop-fill"},
        {"leaf.fill", "tree-fill"},
        {"lightbulb.fill", "lightbulb-fill"},
        {"line.3.horizontal.decrease", "filter"},
        {"lock", "lock"},
        {"macwindow.on.rectangle", "window-stack"},
        {"magnifyingglass", "search"},
        {"mic.fill", "mic-fill"},
        {"minus", "dash-lg"},
        {"minus.circle.fill", "dash-circle-fill"},
        {"moon.stars.fill", "moon-stars-fill"},
        {"moon.zzz.fill", "moon-fill"},
        {"music.note", "music-note"},
        {"paintbrush", "brush"},
        {"paintbrush.fill", "brush-fill"},
        {"paintbrush.pointed.fill", "brush-fill"},
        {"paintpalette.fill", "palette-fill"},
        {"paperclip", "paperclip"},
        {"pause.circle", "pause-circle"},
        {"pawprint", "suit-heart"},
        {"pawprint.fill", "suit-heart-fill"},
        {"pencil", "pencil"},
        {"pencil.line", "pencil"},
        {"pencil.tip.crop.circle.fill", "pen-fill"},
        {"photo", "image"},
        {"photo.badge.plus", "image"},
        {"photo.fill", "image-fill"},
        {"photo.on.rectangle", "images"},
        {"photo.on.rectangle.angled", "images"},
        {"play.rectangle.fill", "play-btn-fill"},
        {"plus", "plus-lg"},
        {"plus.circle.fill", "plus-circle-fill"},
        {"plus.square.on.square", "plus-square"},
        {"rectangle.stack", "collection"},
        {"scissors", "scissors"},
        {"shield.fill", "shield-fill"},
        {"shippingbox.fill", "box-seam-fill"},
        {"slider.horizontal.3", "sliders"},
        {"slider.horizontal.3.circle.fill", "sliders"},
        {"sparkle", "stars"},
        {"sparkle.magnifyingglass", "search"},
        {"sparkles", "stars"},
        {"sparkles.rectangle.stack", "stickies"},
        {"sparkles.rectangle.stack.fill", "stickies-fill"},
        {"square.2.layers.3d.top.filled", "layers-fill"},
        {"square.3.layers.3d.down.right", "layers"},
        {"square.grid.2x2", "grid"},
        {"square.grid.2x2.fill", "grid-fill"},
        {"square.on.square", "files"},
        {"square.stack.3d.up.fill", "stack"},
        {"star.fill", "star-fill"},
        {"tag.fill", "tag-fill"},
        {"terminal.fill", "terminal-fill"},
        {"timer", "stopwatch"},
        {"trash", "trash"},
        {"trash.fill", "trash-fill"},
        {"tray", "inbox"},
        {"tray.fill", "inbox-fill"},
        {"tray.full", "inboxes"},
        {"tray.full.fill", "inboxes-fill"},
        {"trophy.fill", "trophy-fill"},
        {"video.fill", "camera-video-fill"},
        {"wand.and.stars", "magic"},
        {"waveform", "soundwave"},
        {"xmark.circle", "x-circle"},
        {"xmark.circle.fill", "x-circle-fill"},
    };
    return table;
}

// Matching is exact, letter case included, and goes from the longer name to the shorter:
// "folder.fill.badge.minus" has no row, nor has "folder.fill.badge", so "folder.fill" answers with
// "folder-fill". It never goes the other way: "bell" finds nothing although "bell.fill" has a row.
// An empty symbol has no answer either.
std::optional<QString> knownIconFileName(const QString& symbol) {
    const auto& table = iconSymbolTable();
    // Walk up the dotted name: a badge or variant the table lacks still shows its base picture.
    for (QString name = symbol; !name.isEmpty(); name.truncate(qMax(0, int(name.lastIndexOf('.'))))) {
        // After a miss on a name with no dot left, lastIndexOf gives -1, qMax makes it 0 and the
        // emptied name ends the loop.
        const auto found = table.constFind(name);
        if (found != table.constEnd()) {
            return *found;
        }
    }
    // Returned as nothing, not as the circle, so that tableSymbolPicture can leave the mark off
    // the folder.
    return std::nullopt;
}

// Has a file name to offer for any symbol, even an empty one. A "circle" from here may be the
// symbol's own row or the fallback; knownIconFileName tells the two apart.
QString iconFileName(const QString& symbol) {
    return knownIconFileName(symbol).value_or(QStringLiteral("circle"));
}

QString iconFolder() {
    // An absolute path without a closing slash, which the caller adds. Where the icon set is not
    // installed the SVGs do not load, and tableSymbolPicture then gives a null picture, so the
    // folder is drawn without its symbol.
    return QStringLiteral("/usr/share/bootstrap-icons/svg");
}

} // namespace kivo
