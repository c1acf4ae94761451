#pragma once

#include <QString>

// What makes a text usable as the user's model key. The key ends up as the value of a request
// header, so anything that could break the header or smuggle a second one is refused here, before
// it is stored or used.
namespace kivo::AIKeyRules {

inline constexpr qsizetype shortestKeyBytes = 20;
inline constexpr qsizetype longestKeyBytes = 256;

// Returns for a key of 20 to 256 UTF-8 bytes made only of letters, marks and digits of any script,
// "_" and "-"; otherwise throws KivoError asking for a valid key. The key is judged as given, never
// trimmed: a pasted trailing newline is refused, not silently dropped.
void validate(const QString& key);

} // namespace kivo::AIKeyRules
