#pragma once

#include "core/base/instant.h"

#include <QString>
#include <QTimeZone>

namespace kivo::DateText {

// A moment as every view shows it: in Vietnamese, day, abbreviated month name, year, then hour and
// minute on the 24-hour clock the locale uses ("7 thg 3 2025, 14:05"), in `zone`. It does not
// depend on the process's default locale, so a test and the application write the same text.
QString medium(Instant moment, const QTimeZone& zone = QTimeZone::systemTimeZone());

// The short date and time of the Vietnamese locale ("15/12/2026", "14:05"), as the history lists a
// batch, in `zone`; `brief` is both, in that order, with a space between.
QString shortDate(Instant moment, const QTimeZone& zone = QTimeZone::systemTimeZone());
QString shortTime(Instant moment, const QTimeZone& zone = QTimeZone::systemTimeZone());
QString brief(Instant moment, const QTimeZone& zone = QTimeZone::systemTimeZone());

} // namespace kivo::DateText
