#pragma once

// The avatars' outlines: one line of SVG path data per shape on a 100 × 100 grid (y downwards, the
// visual centre near (50, 50)), and the separate parts (antennae) of the droid and the mech. Each
// text is parsed at most once per process and then shared.

#include "render/mascot/bot_avatar_types.h"

#include <QHash>
#include <QMutex>
#include <QPainterPath>
#include <QString>

#include <functional>
#include <map>
#include <optional>

namespace kivo {

const std::map<BotAvatarType, QString>& botAvatarShapePaths(); // every type
const std::map<BotAvatarType, QString>& botAvatarPartPaths();  // droid and mech

// Path text to its parsed path, each text parsed once. Parsing happens under the lock, so two threads
// asking for a new text at the same moment parse it once between them. Entries are never dropped:
// only the outline tables' twenty texts ever come here.
class BotAvatarPathCache {
public:
    using Parser = std::function<QPainterPath(const QString&)>;

    explicit BotAvatarPathCache(Parser parse);

    // An implicitly shared copy of the cached path; the copies are only ever read, from any thread.
    QPainterPath path(const QString& text);

private:
    Parser parse_;
    QMutex shapeLock_;
    QHash<QString, QPainterPath> paths_;
};

// Through the process-wide cache.
QPainterPath botAvatarPath(const QString& text);
QPainterPath shape(BotAvatarType type);
std::optional<QPainterPath> parts(BotAvatarType type);

} // namespace kivo
