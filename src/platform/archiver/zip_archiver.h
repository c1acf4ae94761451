#pragma once

#include "core/engine/archiver.h"

#include <QByteArrayView>

namespace kivo {

// Writes handoff archives in this process with libarchive: the project folder as the top entry, its
// tree walked without following links, hidden files included. Each file is stored as it is or
// deflated by its kind, so pictures, video and archives, which cannot shrink, cost no compression
// time. A failed run reports what the system refused (its errno, as SystemError, naming the entry of
// the project it was reading, or none for the archive itself), never libarchive's English text, and
// leaves whatever it wrote for the engine to judge. The archive is written through the fault seam
// (core/base/sys_calls) and flushed to disk before the run succeeds.
class ZipArchiver : public Archiver {
public:
    ArchiverRun archive(const FilePath& projectFolder, const FilePath& stagedArchive) override;

    // Whether a file of this name is stored uncompressed: its extension, in any case, is one of a
    // picture, sound or video format that compresses its own data, or of an archive.
    static bool storesUncompressed(QByteArrayView fileName);
};

} // namespace kivo
