/*
 * Keeps the outline texts and turns them into painter paths. A lookup by type fetches the text
 * from a constant table, and the text itself, not the type, is the key into one process-wide
 * cache. On a miss the cache parses the text, settles the result and stores it, all under its
 * lock, so a path leaves it only with its lazily computed data in place. A type without separate
 * parts is an ordinary case and gives an empty optional, whereas a body outline has to be in its
 * table.
 */
#include "render/mascot/bot_avatar_shapes.h"

#include "render/mascot/svg_path_parser.h"

#include <QImage>
#include <QMutexLocker>
#include <QPainter>

namespace kivo {

namespace {

// QPainterPath fills a few caches inside its shared data the first time they are needed: the bounding
// rectangles, and the form the painter draws from. Filling them here, under the lock, leaves the
// shared copies read-only, so two threads may measure or draw one outline at the same time.
void settle(const QPainterPath& path) {
    // The two rectangles are cached apart, one around the curve and one around its control points,
    // so neither call fills the other; the returned values are not needed.
    path.boundingRect();
    path.controlPointRect();
    // One pixel will do, as the picture is thrown away. The image is declared before the painter
    // so that it is destroyed after it.
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scratch);
    painter.fillPath(path, Qt::black);
}

} // namespace

// Written in the tables' one style: absolute M, L, H, V, C, Q, A and Z, at most two decimals, single
// spaces; every sub-path closed and turning clockwise on screen, so that overlapping pieces unite
// under the non-zero rule.
const std::map<BotAvatarType, QString>& botAvatarShapePaths() {
    using enum BotAvatarType;
    // Built on the first call and constant afterwards, so readers need no lock. A full circle
    // takes two half arcs, as in (50, 8) to (50, 92) and back with radius 42, because SVG drops an
    // arc whose ends coincide. An arc's last flag is 1 where the outline bulges outwards and 0 in
    // the hollows, such as the clover's radius 7 fillets between its lobes.
    static const std::map<BotAvatarType, QString> paths{
        {clover, "M26.98 23.26A25 25 0 0 1 73.02 23.26A7 7 0 0 0 76.74 26.98A25 25 0 0 1 76.74 73.02"
                 "A7 7 0 0 0 73.02 76.74A25 25 0 0 1 26.98 76.74A7 7 0 0 0 23.26 73.02A25 25 0 0 1 23.26 26.98"
                 "A7 7 0 0 0 26.98 23.26Z"},
        {flower, "M30.99 21.53A20.5 20.5 0 0 1 69.01 21.53A5 5 0 0 0 73.3 24.64A20.5 20.5 0 0 1 85.05 60.8"
                 "A5 5 0 0 0 83.41 65.84A20.5 20.5 0 0 1 52.65 88.19A5 5 0 0 0 47.35 88.19"
                 "A20.5 20.5 0 0 1 16.59 65.84A5 5 0 0 0 14.95 60.8A20.5 20.5 0 0 1 26.7 24.64"
                 "A5 5 0 0 0 30.99 21.53Z"},
        {triangle, "M61.37 14.7L92.37 70.7A13 13 0 0 1 81 90L19 90A13 13 0 0 1 7.63 70.7L38.63 14.7"
                   "A13 13 0 0 1 61.37 14.7Z"},
        {square, "M93 50C93 55.63 93.14 61.32 92.69 67.68C92.24 74.04 90.89 81.43 86.16 86.16"
                 "C81.43 90.89 74.04 92.24 67.68 92.69C61.32 93.14 55.63 93 50 93C44.37 93 38.68 93.14 32.32 92.69"
                 "C25.96 92.24 18.57 90.89 13.84 86.16C9.11 81.43 7.76 74.04 7.31 67.68C6.86 61.32 7 55.63 7 50"
                 "C7 44.37 6.86 38.68 7.31 32.32C7.76 25.96 9.11 18.57 13.84 13.84"
                 "C18.57 9.11 25.96 7.76 32.32 7.31C38.68 6.86 44.37 7 50 7C55.63 7 61.32 6.86 67.68 7.31"
                 "C74.04 7.76 81.43 9.11 86.16 13.84C90.89 18.57 92.24 25.96 92.69 32.32"
                 "C93.14 38.68 93 44.37 93 50Z"},
        {blob, "M46.5 13.02C54.45 14.12 61.68 17.47 67.11 22.37C72.53 27.27 77.64 31.81 83.43 38.31"
               "C89.22 44.81 92.42 55.13 88.19 63.2C83.97 71.27 75.71 75.97 68.85 79.98"
               "C61.99 83.98 54.33 86.91 46.5 86.44C38.67 85.97 31.26 83.8 23.9 80.31"
               "C16.54 76.83 10.49 69.78 9.37 61.75C8.26 53.73 9.34 46.51 9.82 38.39"
               "C10.3 30.26 13.57 20.71 21.33 16.24C29.08 11.77 38.55 11.91 46.5 13.02Z"},
        {ghost, "M17 50C17 31.78 31.78 17 50 17C68.22 17 83 31.78 83 50V81.5Q72 93.5 61 81.5Q50 93.5 39 81.5"
                "Q28 93.5 17 81.5Z"},
        {circle, "M50 8A42 42 0 1 1 50 92A42 42 0 1 1 50 8Z"},
        {drop, "M50 8.5C61 22 82 38 82 60A32 32 0 0 1 18 60C18 38 39 22 50 8.5Z"},
        {star, "M54.48 15.08L63.18 32.7A4 4 0 0 0 66.19 34.89L85.62 37.71A5 5 0 0 1 88.4 46.24L74.33 59.95"
               "A4 4 0 0 0 73.18 63.49L76.5 82.85A5 5 0 0 1 69.25 88.12L51.86 78.98A4 4 0 0 0 48.14 78.98"
               "L30.75 88.12A5 5 0 0 1 23.5 82.85L26.82 63.49A4 4 0 0 0 25.67 59.95L11.6 46.24"
               "A5 5 0 0 1 14.38 37.71L33.81 34.89A4 4 0 0 0 36.82 32.7L45.52 15.08A5 5 0 0 1 54.48 15.08Z"},
        {droid, "M16 50C16 38.95 24.95 30 36 30H64C75.05 30 84 38.95 84 50V70C84 81.05 75.05 90 64 90H36"
                "C24.95 90 16 81.05 16 70ZM4 62A7 7 0 1 1 18 62A7 7 0 1 1 4 62ZM82 62A7 7 0 1 1 96 62"
                "A7 7 0 1 1 82 62Z"},
        {mech, "M28 30H72A18 18 0 0 1 90 48V70A18 18 0 0 1 72 88H28A18 18 0 0 1 10 70V48A18 18 0 0 1 28 30ZM7 50"
               "H11V72H7A4 4 0 0 1 3 68V54A4 4 0 0 1 7 50ZM89 50H93A4 4 0 0 1 97 54V68A4 4 0 0 1 93 72H89Z"},
        {alien, "M50 10C74 10 92 22 92 40C92 60 66 92 50 92C34 92 8 60 8 40C8 22 26 10 50 10Z"},
        {hexagon, "M8.6 45.5L25.4 16.39A9 9 0 0 1 33.2 11.89L66.8 11.89A9 9 0 0 1 74.6 16.39L91.4 45.5"
                  "A9 9 0 0 1 91.4 54.5L74.6 83.61A9 9 0 0 1 66.8 88.11L33.2 88.11A9 9 0 0 1 25.4 83.61L8.6 54.5"
                  "A9 9 0 0 1 8.6 45.5Z"},
        {cat, "M14 56A36 36 0 1 1 86 56A36 36 0 1 1 14 56ZM27.96 13.98L43.73 21.87A3 3 0 0 1 44.23 26.92"
              "L22.36 43.85A3 3 0 0 1 17.53 41.24L19.3 18.88A6 6 0 0 1 27.96 13.98ZM80.7 18.88L82.47 41.24"
              "A3 3 0 0 1 77.64 43.85L55.77 26.92A3 3 0 0 1 56.27 21.87L72.04 13.98A6 6 0 0 1 80.7 18.88Z"},
        {cloud, "M19 44A25 25 0 1 1 69 44A25 25 0 1 1 19 44ZM47 50A21 21 0 1 1 89 50A21 21 0 1 1 47 50ZM7 68"
                "A17 17 0 1 1 41 68A17 17 0 1 1 7 68ZM32 73A18 18 0 1 1 68 73A18 18 0 1 1 32 73ZM60 70"
                "A16 16 0 1 1 92 70A16 16 0 1 1 60 70Z"},
        {pill, "M28 28H72A22 22 0 0 1 72 72H28A22 22 0 0 1 28 28Z"},
        {pebble, "M48.7 21.38C58.96 22.48 68 25.43 76.42 30.04C84.84 34.65 92.27 42.28 92.76 51"
                 "C93.24 59.72 86.49 68.08 77.73 72.95C68.97 77.82 58.96 80.26 48.7 80.62"
                 "C38.44 80.98 27.52 78.47 19.75 72.89C11.98 67.3 7.59 59.23 7.1 51"
                 "C6.62 42.77 10.32 33.96 18.44 28.12C26.55 22.27 38.44 20.28 48.7 21.38Z"},
        {puddle, "M48.4 22.09C56.34 22.32 63.85 24.54 69.74 27.52C75.63 30.5 78.79 34.97 81.45 38.88"
                 "C84.11 42.79 89.44 46.02 93.27 51C97.1 55.98 94.88 62.21 87.9 65.49"
                 "C80.93 68.77 73.49 70 67.8 72.35C62.11 74.7 55.72 77.11 48.4 77.64"
                 "C41.08 78.17 33.09 77.82 25.91 75.74C18.74 73.66 14.18 68.89 12.25 64.26"
                 "C10.32 59.62 7.79 55.72 5.83 51C3.86 46.28 6.37 40.97 11.99 37.65"
                 "C17.61 34.33 22.75 31.89 27.85 28.39C32.95 24.88 40.46 21.85 48.4 22.09Z"},
    };
    return paths;
}

const std::map<BotAvatarType, QString>& botAvatarPartPaths() {
    using enum BotAvatarType;
    // The pieces overlap on purpose. The droid's stem runs from y = 14 to 32: it starts inside the
    // ball, whose lowest point is 11 + 7 = 18, and ends 2 units below the body's top edge at 30,
    // so no gap shows at either end.
    static const std::map<BotAvatarType, QString> paths{
        {droid, "M47.5 14H52.5V32H47.5ZM43 11A7 7 0 1 1 57 11A7 7 0 1 1 43 11Z"},
        // The stalks run clockwise like the balls: turned the other way, the non-zero rule would cut
        // the overlap out of each ball.
        {mech, "M19.5 32L12 13L17 13L24.5 32ZM75.5 32L83 13L88 13L80.5 32ZM10 11.5A4.5 4.5 0 1 1 19 11.5A4.5 4.5 0 1 1 "
               "10 11.5ZM81 11.5A4.5 4.5 0 1 1 90 11.5A4.5 4.5 0 1 1 81 11.5Z"},
    };
    return paths;
}

// The parser has to hold a callable, since path() calls it without checking.
BotAvatarPathCache::BotAvatarPathCache(Parser parse) : parse_(std::move(parse)) {}

// The result is copied out before the lock is released, so no insertion by another thread can move
// the entry during the copy.
QPainterPath BotAvatarPathCache::path(const QString& text) {
    const QMutexLocker locker(&shapeLock_);
    if (const auto found = paths_.constFind(text); found != paths_.constEnd()) return *found;
    // Runs with the lock held, and the mutex is not recursive: a parser that asked this same cache
    // for a path would wait for itself.
    const QPainterPath parsed = parse_(text);
    // Has to happen before a copy leaves the function. The stored path and the returned one share
    // a single data block, so settling it once serves both.
    settle(parsed);
    paths_.insert(text, parsed);
    return parsed;
}

QPainterPath botAvatarPath(const QString& text) {
    // Made on the first call; the language guarantees that threads arriving together construct it
    // once.
    static BotAvatarPathCache cache(SVGPathParser::parse);
    return cache.path(text);
}

// A type without a row makes at() throw std::out_of_range, so a new shape needs its outline in the
// table before it is asked for.
QPainterPath shape(BotAvatarType type) {
    return botAvatarPath(botAvatarShapePaths().at(type));
}

std::optional<QPainterPath> parts(BotAvatarType type) {
    const auto& table = botAvatarPartPaths();
    const auto found = table.find(type);
    // Tested with find() because most shapes have no separate parts; callers must check the
    // optional before drawing.
    if (found == table.end()) return std::nullopt;
    return botAvatarPath(found->second);
}

} // namespace kivo
