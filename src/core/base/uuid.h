#pragma once

#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

namespace kivo {

using Uuid = QUuid;

Uuid newUuid();

// Upper-case, 36 characters, no braces: the one text form of identifiers.
QString uuidText(const Uuid& id);

// Reads exactly the 8-4-4-4-12 hexadecimal form (either case); anything else is none.
std::optional<Uuid> parseUuid(const QString& text);

} // namespace kivo

template <>
struct std::hash<QUuid> {
    size_t operator()(const QUuid& id) const noexcept { return qHash(id); }
};
