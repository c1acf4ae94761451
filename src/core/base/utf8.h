#pragma once

#include <QString>

#include <optional>
#include <string_view>

namespace kivo {

// Decodes UTF-8 and refuses anything that is not valid UTF-8 (file names are never decoded lossily).
std::optional<QString> decodeStrictUtf8(std::string_view bytes);

} // namespace kivo
