#include "core/ai/ai_notes.h"

#include <algorithm>

namespace kivo::AINotes {

std::optional<int> rejectedStatus(const QString& note) {
    // The text around the status, as rejected() writes it.
    const QString written = rejected(0);
    const qsizetype at = written.indexOf(QLatin1Char('0'));
    const QStringView prefix = QStringView(written).left(at);
    const QStringView suffix = QStringView(written).mid(at + 1);
    if (note.size() <= prefix.size() + suffix.size() || !note.startsWith(prefix) || !note.endsWith(suffix)) {
        return std::nullopt;
    }
    const QStringView number = QStringView(note).mid(prefix.size(), note.size() - prefix.size() - suffix.size());
    // Digits only: toInt would also take a sign or spaces around them.
    if (number.size() > 3 ||
        !std::all_of(number.begin(), number.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        return std::nullopt;
    }
    return number.toInt();
}

} // namespace kivo::AINotes
