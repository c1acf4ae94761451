#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace kivo::testing {

// How often the interface thread is woken by a timer while the counter lives: every timer event an
// object of that thread receives. An animation that runs, seen or not, keeps the animation clock's
// timer going at sixty ticks a second; a view at rest lets the thread sleep.
class WakeCounter : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit WakeCounter(QObject* parent = nullptr);
    ~WakeCounter() override;

    // Starts counting afresh.
    Q_INVOKABLE void reset() { timerEvents_ = 0; }
    // The timer events since the last reset.
    Q_INVOKABLE int timerEvents() const { return timerEvents_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int timerEvents_ = 0;
};

} // namespace kivo::testing
