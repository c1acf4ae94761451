#pragma once

#include <QString>
#include <QUuid>

#include <array>
#include <functional>
#include <optional>
#include <string_view>

namespace kivo {

using Uuid = QUuid;

Uuid newUuid();

// Upper-case, 36 characters, no braces: the one text form of identifiers.
QString uuidText(const Uuid& id);
// The same text as its ASCII characters, for writers of stored documents.
std::array<char, 36> uuidCharacters(const Uuid& id);

// Reads exactly the 8-4-4-4-12 hexadecimal form (either case); anything else is none.
std::optional<Uuid> parseUuid(const QString& text);
// The same, of the text's characters as stored documents hold them.
std::optional<Uuid> parseUuidCharacters(std::string_view text);

} // namespace kivo

template <>
struct std::hash<QUuid> {
    size_t operator()(const QUuid& id) const noexcept { return qHash(id); }
};
