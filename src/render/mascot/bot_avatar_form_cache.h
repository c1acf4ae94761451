#pragma once

// Baked forms, process-wide, by outline key, resolution and depth. A still avatar bakes what it lacks
// on the drawing thread; an animating one never waits: its request queues one background bake and
// the layer draws with the smooth shading until a later frame finds the form.

#include "render/mascot/bot_avatar_bake_worker.h"
#include "render/mascot/bot_avatar_form.h"
#include "render/mascot/bot_avatar_types.h"

#include <QHash>
#include <QMutex>
#include <QPainterPath>
#include <QSet>
#include <QString>
#include <functional>

namespace kivo {

struct FormKey {
    QString key; // a type's raw value, or the raw value followed by ":parts"
    int N = 0;
    int halfDepth = 0; // rounded to the nearest integer, halves away from zero

    // `halfDepth` must be finite.
    static FormKey make(const QString& key, int N, double halfDepth);

    bool operator==(const FormKey&) const = default;
};

size_t qHash(const FormKey& key, size_t seed = 0);

class BotAvatarFormCache {
public:
    using Bake = std::function<BotAvatarFormPointer(const QPainterPath& path, int N, double halfDepth)>;

    // Reaching this many forms empties the table before the next one is stored. A form is at most
    // 128 × 128 texels of 5 bytes (80 KiB), so the table stays under 4 MiB; the shapes, tiers and depths
    // one screen shows need a dozen.
    static constexpr qsizetype limit = 48;

    // `bake` runs outside the lock, on the calling thread or the worker, possibly both at once.
    explicit BotAvatarFormCache(Bake bake = bakeBotAvatarOutline);

    // The form for (key, N, rounded half depth), or none. On a miss, `sync` bakes it here with the
    // exact half depth given; otherwise one background bake is queued unless one already is.
    BotAvatarFormPointer formFor(const QString& key, const QPainterPath& path, int N, double halfDepth, bool sync);

    // Queues the body's form and, for the types that have them, the parts' form, for an avatar
    // `devicePx` wide with the given depth setting.
    void warm(BotAvatarType type, double devicePx, double depth);

    bool holds(const FormKey& key) const;
    bool isPending(const FormKey& key) const;
    qsizetype size() const;

    BotAvatarBakeWorker& worker() { return worker_; }

    // The cache every avatar shares.
    static BotAvatarFormCache& shared();

private:
    void store(const FormKey& key, BotAvatarFormPointer form); // formLock_ held

    const Bake bake_;
    mutable QMutex formLock_; // guards forms_ and pending_; never held while rasterising or baking
    QHash<FormKey, BotAvatarFormPointer> forms_;
    QSet<FormKey> pending_;
    BotAvatarBakeWorker worker_; // last: stopped and joined before the tables its jobs write go away
};

// Through the shared cache.
BotAvatarFormPointer formFor(const QString& key, const QPainterPath& path, int N, double halfDepth, bool sync);
void warmBotAvatarPlastic(BotAvatarType type, double devicePx = 192, double depth = 0.65);

} // namespace kivo
