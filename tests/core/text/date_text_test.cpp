/*
 * Checks that a moment is written in the Vietnamese date style with a 24-hour clock, in the time
 * zone passed in and regardless of the default locale.
 */
#include "core/text/date_text.h"

#include <QDateTime>
#include <QLocale>

#include <gtest/gtest.h>

using namespace kivo;

namespace {

Instant at(int year, int month, int day, int hour, int minute, const QTimeZone& zone) {
    return Instant::fromUnixMilliseconds(
        QDateTime(QDate(year, month, day), QTime(hour, minute), zone).toMSecsSinceEpoch());
}

} // namespace

TEST(DateText, DayAbbreviatedMonthYearAndTwentyFourHourTime) {
    const QTimeZone saigon("Asia/Ho_Chi_Minh");
    // Without time zone data the zone would be invalid and the expected texts meaningless, so the
    // test stops here.
    ASSERT_TRUE(saigon.isValid());
    const struct {
        Instant moment;
        const char* text;
    } cases[] = {
        {at(2025, 3, 7, 14, 5, saigon), "7 thg 3 2025, 14:05"},    // afternoon: no AM/PM marker
        {at(2024, 12, 31, 0, 0, saigon), "31 thg 12 2024, 00:00"}, // midnight keeps two-digit hours
        {at(2026, 1, 1, 9, 30, saigon), "1 thg 1 2026, 09:30"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateText::medium(c.moment, saigon), QString::fromUtf8(c.text)) << c.text;
    }
}

TEST(DateText, ShownInTheGivenZoneWhateverTheDefaultLocale) {
    // The default locale belongs to the whole process, so it is kept here and put back at the end
    // for later tests.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // 23:30 in UTC plus seven hours is 06:30 on the 8th, so the day must change along with the
    // hour.
    const Instant moment = at(2025, 3, 7, 23, 30, QTimeZone::utc());
    EXPECT_EQ(DateText::medium(moment, QTimeZone::utc()), QStringLiteral("7 thg 3 2025, 23:30"));
    EXPECT_EQ(DateText::medium(moment, QTimeZone("Asia/Ho_Chi_Minh")), QStringLiteral("8 thg 3 2025, 06:30"))
        << "the next day in a zone seven hours ahead";
    QLocale::setDefault(before);
}
