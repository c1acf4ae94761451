#pragma once

#include "core/base/file_path.h"

#include <QByteArray>

#include <limits>
#include <optional>

namespace kivo::PictureFile {

// The whole of the regular file at `file`, when it holds at most `largest` bytes; none for anything
// else. A FIFO or a device is refused by its type without waiting on it (a picture panel lists any
// name that ends in ".png"), and a file that grows while it is read is refused too, so the read stays
// within the bound whatever happens to the file. Blocks on the disk: call it on a worker.
std::optional<QByteArray> read(const FilePath& file, qint64 largest = std::numeric_limits<qint64>::max() - 1);

} // namespace kivo::PictureFile
