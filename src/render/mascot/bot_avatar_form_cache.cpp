#include "render/mascot/bot_avatar_form_cache.h"

#include "render/mascot/bot_avatar_shapes.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <cassert>
#include <cmath>

namespace kivo {

FormKey FormKey::make(const QString& key, int N, double halfDepth) {
    // Converting NaN or an infinity to an integer is undefined; the avatar's animator clamps its depth
    // before it gets here.
    assert(std::isfinite(halfDepth));
    return {key, N, int(std::lround(halfDepth))};
}

size_t qHash(const FormKey& key, size_t seed) {
    return qHashMulti(seed, key.key, key.N, key.halfDepth);
}

BotAvatarFormCache::BotAvatarFormCache(Bake bake) : bake_(std::move(bake)), worker_("kivo-form-bake") {}

BotAvatarFormPointer BotAvatarFormCache::formFor(const QString& key, const QPainterPath& path, int N, double halfDepth,
                                                 bool sync) {
    const FormKey fk = FormKey::make(key, N, halfDepth);
    {
        const QMutexLocker locker(&formLock_);
        if (const auto found = forms_.constFind(fk); found != forms_.constEnd()) return *found;
        if (!sync) {
            if (!pending_.contains(fk)) {
                pending_.insert(fk);
                worker_.post([this, fk, path, N, halfDepth] {
                    BotAvatarFormPointer form = bake_(path, N, halfDepth);
                    const QMutexLocker locker(&formLock_);
                    store(fk, std::move(form));
                    pending_.remove(fk);
                });
            }
            return nullptr;
        }
    }
    // A sync bake may overlap a queued one of the same key; whichever lands last stays. Both are
    // the same form.
    BotAvatarFormPointer form = bake_(path, N, halfDepth);
    const QMutexLocker locker(&formLock_);
    store(fk, form);
    return form;
}

void BotAvatarFormCache::store(const FormKey& key, BotAvatarFormPointer form) {
    if (forms_.size() >= limit) forms_.clear();
    forms_.insert(key, std::move(form));
}

void BotAvatarFormCache::warm(BotAvatarType type, double devicePx, double depth) {
    const int N = botAvatarTier(devicePx);
    const QString key = json::rawValue(type);
    formFor(key, shape(type), N, depth * 15, false);
    if (const auto partsPath = parts(type))
        formFor(key + QStringLiteral(":parts"), *partsPath, N, depth * 15 * 0.4, false);
}

bool BotAvatarFormCache::holds(const FormKey& key) const {
    const QMutexLocker locker(&formLock_);
    return forms_.contains(key);
}

bool BotAvatarFormCache::isPending(const FormKey& key) const {
    const QMutexLocker locker(&formLock_);
    return pending_.contains(key);
}

qsizetype BotAvatarFormCache::size() const {
    const QMutexLocker locker(&formLock_);
    return forms_.size();
}

BotAvatarFormCache& BotAvatarFormCache::shared() {
    // Destroyed with the process's other statics: its worker finishes the bake in hand, drops the
    // rest and joins before the tables go. A bake paints through Qt's raster engine, which hands
    // large fills to the GUI thread pool, and that pool goes with the application object, before the
    // statics: so the worker stops while the application is being torn down, not after.
    static BotAvatarFormCache cache;
    static const bool stopsWithApplication = [] {
        qAddPostRoutine([] { cache.worker().stop(); });
        return true;
    }();
    Q_UNUSED(stopsWithApplication);
    return cache;
}

BotAvatarFormPointer formFor(const QString& key, const QPainterPath& path, int N, double halfDepth, bool sync) {
    return BotAvatarFormCache::shared().formFor(key, path, N, halfDepth, sync);
}

void warmBotAvatarPlastic(BotAvatarType type, double devicePx, double depth) {
    BotAvatarFormCache::shared().warm(type, devicePx, depth);
}

} // namespace kivo
