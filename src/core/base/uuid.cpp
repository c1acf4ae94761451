#include "core/base/uuid.h"

namespace kivo {

Uuid newUuid() {
    return QUuid::createUuid();
}

QString uuidText(const Uuid& id) {
    return id.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<Uuid> parseUuid(const QString& text) {
    if (text.size() != 36) {
        return std::nullopt;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // ASCII digits only: QChar::isDigit also accepts other scripts' digits, which QUuid cannot read.
        if (dash ? c != u'-' : !((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))) {
            return std::nullopt;
        }
    }
    const Uuid id = QUuid::fromString(text);
    return id;
}

} // namespace kivo
