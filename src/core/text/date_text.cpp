/*
 * Formats moments with a fixed Vietnamese locale. Each function first converts the moment to the
 * given zone and then takes the date or time from it, because the day itself depends on the zone:
 * 23:30 UTC on the 14th is 06:30 on the 15th at UTC+7.
 */
#include "core/text/date_text.h"

#include <QDateTime>
#include <QLocale>

namespace kivo::DateText {

namespace {

QDateTime local(Instant moment, const QTimeZone& zone) {
    return QDateTime::fromMSecsSinceEpoch(moment.unixMilliseconds(), zone);
}

QLocale vietnamese() {
    return QLocale(QLocale::Vietnamese, QLocale::Vietnam);
}

} // namespace

QString medium(Instant moment, const QTimeZone& zone) {
    // Untranslated: the date's pattern, which the Vietnamese locale fills in.
    return vietnamese().toString(local(moment, zone), QStringLiteral("d MMM yyyy, HH:mm"));
}

QString shortDate(Instant moment, const QTimeZone& zone) {
    return vietnamese().toString(local(moment, zone).date(), QLocale::ShortFormat);
}

QString shortTime(Instant moment, const QTimeZone& zone) {
    return vietnamese().toString(local(moment, zone).time(), QLocale::ShortFormat);
}

QString brief(Instant moment, const QTimeZone& zone) {
    return shortDate(moment, zone) + u' ' + shortTime(moment, zone);
}

} // namespace kivo::DateText
