#include "core/text/date_text.h"

#include <QDateTime>
#include <QLocale>

namespace kivo::DateText {

QString medium(Instant moment, const QTimeZone& zone) {
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(moment.unixMilliseconds(), zone);
    return QLocale(QLocale::Vietnamese, QLocale::Vietnam).toString(local, QStringLiteral("d MMM yyyy, HH:mm"));
}

} // namespace kivo::DateText
