#pragma once

#include "core/base/file_path.h"
#include "core/base/sys_calls.h"

#include <QByteArray>

#include <optional>

namespace kivo::PictureFile {

// A file the user handed over as a picture, open for reading, with the size its status said.
struct Opened {
    sys::Descriptor fd;
    qint64 size = 0;
};

// Whether a symbolic link at the file's own name is followed: a picture the user chose may be one; a
// file found by a search is read only where it was found.
enum class LastLink { followed, refused };

// The regular file at `file`, open; none for anything else. A FIFO or a device is refused by its type
// without waiting on it (a picture panel lists any name that ends in ".png"). Nothing is read: the
// picture readers read an opened file as they decode it (ThumbnailReader::decode over a
// DescriptorSource). Blocks on the disk: call it on a worker.
std::optional<Opened> open(const FilePath& file, LastLink link = LastLink::followed);

// The whole of an opened file, when it holds at most `largest` bytes; none otherwise, and none for a
// file that grows while it is read, so that the read stays within the bound whatever happens to it.
std::optional<QByteArray> read(const Opened& opened, qint64 largest);

} // namespace kivo::PictureFile
