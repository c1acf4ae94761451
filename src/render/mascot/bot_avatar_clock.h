#pragma once

// The one frame clock every animated avatar shares: a 60 Hz timer on the interface thread that runs
// only while at least one avatar animates. Each tick hands every subscriber the same time step and
// then announces a new frame number, so that every avatar repaints with its simulation already
// advanced. Interface thread only.

#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QTimer;

namespace kivo {

class BotAvatarClock : public QObject {
    Q_OBJECT
    Q_PROPERTY(qint64 frame READ frame NOTIFY frameChanged)

public:
    using Callback = std::function<void(double dt)>;
    // Seconds on a monotonic clock; where it starts does not matter.
    using TimeSource = std::function<double()>;

    // The period in whole milliseconds: Qt timers have no finer resolution.
    static constexpr int intervalMs = 17;
    // A stall (a busy interface thread, a suspended machine) must not become one huge step.
    static constexpr double maxStep = 0.1;

    // Tests make their own clock with a time source they move by hand.
    explicit BotAvatarClock(TimeSource now = steadySeconds, QObject* parent = nullptr);
    ~BotAvatarClock() override;

    // The clock of the process, made on first use on the interface thread and never destroyed.
    static BotAvatarClock& shared();
    static double steadySeconds();

    // Registers the callback under `id`, replacing one registered under it before; starts the timer
    // if it is not running.
    void subscribe(const void* id, Callback callback);
    // Removes the callback under `id`, if any; stops the timer with the last one.
    void unsubscribe(const void* id);

    bool isRunning() const;
    qint64 frame() const { return frame_; }

    // One tick as the timer runs it; tests call it directly.
    void tick();

Q_SIGNALS:
    void frameChanged();

private:
    TimeSource now_;
    std::unique_ptr<QTimer> timer_; // made with the first subscription
    // A plain optional, not 0 for "never": a monotonic source may well start at 0.
    std::optional<double> last_;
    std::map<const void*, Callback> subs_;
    qint64 frame_ = 0;
};

} // namespace kivo
