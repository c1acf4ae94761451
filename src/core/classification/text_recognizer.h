#pragma once

#include "core/models/file_record.h"
#include "core/models/project.h"

#include <QFuture>
#include <QStringList>

#include <vector>

namespace kivo {

// Reads the text printed in an image or design file, on this computer. The quick rename editor holds
// one; its tests hand it a recogniser whose answers they choose.
class TextRecognizer {
public:
    virtual ~TextRecognizer() = default;

    // The lines printed in the file's picture, in reading order, trimmed, no empty ones. The file is
    // read only while it lies inside one of `grants` and is still the version of the record. Every
    // failure (unsupported, unreadable, changed, no text) answers an empty list; the future never
    // carries an exception, and for a file that is not supported it is finished already. A started
    // recognition runs to its end.
    virtual QFuture<QStringList> recognizeText(const FileRecord& file, const std::vector<FolderGrant>& grants) = 0;
};

} // namespace kivo
