#pragma once

#include "core/base/instant.h"

#include <QDateTime>
#include <QTimeZone>

// The wall clock the AI choices' tests read: the user's day, on which the daily quota turns, is
// Hồ Chí Minh City's.
namespace kivo::testing {

inline const QTimeZone saigon("Asia/Ho_Chi_Minh");

inline Instant at(int year, int month, int day, int hour, int minute) {
    return Instant::fromUnixMilliseconds(
        QDateTime(QDate(year, month, day), QTime(hour, minute), saigon).toMSecsSinceEpoch());
}

} // namespace kivo::testing
