#pragma once

// The 2D mascot's float: a phase that rises from 0 (at rest) to 1 (at the top) and sinks back, eased
// in and out each way, forever. The picture is drawn with the phase rounded down to a grid of steps
// fine enough that no step moves anything visibly, so the float changes what is drawn only a few
// dozen times a second. An animation would wake the interface 60 times a second to find, most of the
// time, that nothing moved; this clock computes when the drawn phase next changes and sleeps until
// then, so an idle window with a floating mascot wakes only to draw.
// Every float of one duration keeps one rhythm: the first to run sets it, and one that starts while
// others float rests until the rhythm comes down to rest and then floats with it. Floats wake through
// one timer, which steps every float due at once: the mascots a window shows change on the same
// frames, so several of them cost what one does.

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace kivo {

class MascotFloatWakes;

// The phase `seconds` after the float began, with `halfPeriod` seconds up and as many down.
double mascotFloatPhase(double seconds, double halfPeriod);
// The phase as drawn: rounded down to a grid of `steps` (at least 1), so 0 … (steps − 1) / steps.
double mascotFloatDrawnPhase(double seconds, double halfPeriod, int steps);
// The first moment after `seconds` at which the drawn phase differs from its value at `seconds`
// (at most a few nanoseconds late, never early); never, with a single step.
double mascotFloatNextChange(double seconds, double halfPeriod, int steps);
// The first moment from `seconds` on at which the drawn phase is back at rest (a few nanoseconds
// late at most, never early): `seconds` itself when it is at rest then.
double mascotFloatNextRest(double seconds, double halfPeriod, int steps);

class MascotFloat : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The float rises from rest as soon as it runs (while others of its duration float, as soon as
    // they are back at rest, to float with them), and is back at rest the moment it stops.
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
    // Milliseconds up, and as many down; a float on its way keeps the duration it started with.
    Q_PROPERTY(int duration READ duration WRITE setDuration NOTIFY durationChanged)
    Q_PROPERTY(int steps READ steps WRITE setSteps NOTIFY stepsChanged)
    // The drawn phase: 0 at rest, the last step at the top, always a whole number of steps.
    Q_PROPERTY(double phase READ phase NOTIFY phaseChanged)

public:
    explicit MascotFloat(QObject* parent = nullptr);
    ~MascotFloat() override;

    bool running() const { return running_; }
    void setRunning(bool running);
    int duration() const { return duration_; }
    void setDuration(int duration);
    int steps() const { return steps_; }
    void setSteps(int steps);
    double phase() const { return phase_; }

Q_SIGNALS:
    void runningChanged();
    void durationChanged();
    void stepsChanged();
    void phaseChanged();

private:
    friend class MascotFloatWakes;

    // Joins the rhythm of the duration as it is now, at rest until the rhythm is.
    void begin();
    // Leaves the rhythm joined, if any.
    void leave();
    // Sets the phase for the moment `at` (on BotAvatarClock::steadySeconds) and sleeps until it next
    // changes.
    void follow(double at);
    void setPhase(double phase);

    bool running_ = false;
    int duration_ = 2400;
    int steps_ = 1;
    double phase_ = 0;
    int joined_ = 0;       // the duration of the rhythm followed; 0 for none
    bool waiting_ = false; // joined while the rhythm was off rest: at rest until it is back there
    double start_ = 0;     // the rhythm's, on BotAvatarClock::steadySeconds
    double half_ = 0;      // seconds up, as the float started
};

} // namespace kivo
