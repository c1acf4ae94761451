#pragma once

#include "core/models/file_record.h"

#include <QString>

#include <cstdint>

namespace kivo::testing {

// A file as the AI's rules receive it: of its record only the path, the size and the modification
// time matter to them.
inline FileRecord file(const QString& path, std::uint64_t size = 1000, Instant modified = Instant{1000}) {
    const FilePath url = FilePath::absolute(path);
    return FileRecord{url, url.parent(), FileIdentity{7, 42, size, modified}, std::nullopt, std::nullopt};
}

} // namespace kivo::testing
