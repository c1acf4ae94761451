#pragma once

#include <QString>

namespace kivo {

// The symbol a file tile shows while its file has no thumbnail, by the file's kind: a picture, a
// design file, a film, a sound, an archive, a PDF, or any other document. Letter case is ignored.
QString fileTileSymbol(const QString& fileExtension);

} // namespace kivo
