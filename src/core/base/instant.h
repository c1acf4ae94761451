#pragma once

#include <QtGlobal>

#include <cmath>
#include <compare>
#include <ctime>

namespace kivo {

// A point in time as seconds since 2001-01-01 00:00:00 UTC, the form every stored document uses.
struct Instant {
    // Seconds between the Unix epoch and 2001-01-01.
    static constexpr double unixOffset = 978307200.0;

    double seconds = 0;

    static Instant fromTimespec(const struct timespec& time);
    static Instant fromUnixSeconds(double unixSeconds) { return Instant{unixSeconds - unixOffset}; }
    static Instant now();

    double unixSeconds() const { return seconds + unixOffset; }

    // Whole milliseconds since the Unix epoch, the unit of QDateTime. Rounded down, so the last
    // instant of a day never reads as the next one.
    qint64 unixMilliseconds() const { return static_cast<qint64>(std::floor(unixSeconds() * 1000)); }
    static Instant fromUnixMilliseconds(qint64 milliseconds) {
        return fromUnixSeconds(static_cast<double>(milliseconds) / 1000);
    }

    Instant operator+(double interval) const { return Instant{seconds + interval}; }
    Instant operator-(double interval) const { return Instant{seconds - interval}; }
    double operator-(Instant other) const { return seconds - other.seconds; }
    auto operator<=>(const Instant&) const = default;
};

} // namespace kivo
