#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace kivo::ContentType {

// The MIME type name for a file name, decided by its extension alone (splitName),
// never by reading the contents. None when the name has no extension or the extension is unknown.
// Answers are remembered per extension for the life of the process: the MIME database does not
// change under a running program, and a scan asks once per file.
std::optional<QString> forFileName(QStringView name);

} // namespace kivo::ContentType
