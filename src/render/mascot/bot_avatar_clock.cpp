#include "render/mascot/bot_avatar_clock.h"

#include <QTimer>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

namespace kivo {

BotAvatarClock::BotAvatarClock(TimeSource now, QObject* parent) : QObject(parent), now_(std::move(now)) {}

BotAvatarClock::~BotAvatarClock() = default;

BotAvatarClock& BotAvatarClock::shared() {
    // Deliberately never destroyed: avatars may unsubscribe from their own destructors during exit.
    static auto* clock = new BotAvatarClock;
    return *clock;
}

double BotAvatarClock::steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void BotAvatarClock::subscribe(const void* id, Callback callback) {
    subs_[id] = std::move(callback);
    if (isRunning()) return;
    if (!timer_) {
        timer_ = std::make_unique<QTimer>();
        // A precise timer keeps the steps even; Qt timers also fire while a menu is open or a
        // window is being moved, so avatars keep moving then.
        timer_->setTimerType(Qt::PreciseTimer);
        timer_->setInterval(intervalMs);
        connect(timer_.get(), &QTimer::timeout, this, &BotAvatarClock::tick);
    }
    last_ = now_();
    timer_->start();
}

void BotAvatarClock::unsubscribe(const void* id) {
    subs_.erase(id);
    if (subs_.empty() && timer_) timer_->stop();
}

bool BotAvatarClock::isRunning() const {
    return timer_ && timer_->isActive();
}

void BotAvatarClock::tick() {
    const double now = now_();
    const double dt = last_ ? std::clamp(now - *last_, 0.0, maxStep) : 0.0;
    last_ = now;
    // The tick serves the subscribers it found at its start, each through its own copy: a callback
    // may unsubscribe itself (destroying the stored one while it runs) or subscribe others. One that
    // another callback removed meanwhile is skipped, since its owner may be gone.
    const std::vector<std::pair<const void*, Callback>> calls(subs_.begin(), subs_.end());
    for (const auto& [id, callback] : calls) {
        if (subs_.contains(id)) callback(dt);
    }
    ++frame_;
    Q_EMIT frameChanged();
}

} // namespace kivo

#include "moc_bot_avatar_clock.cpp"
