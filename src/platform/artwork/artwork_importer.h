#pragma once

#include "core/base/file_path.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace kivo {

// What one picture import gives: the PNG to store on the project, or the text that says why there is
// none. Exactly one of the two is set.
struct ImportedArtwork {
    std::optional<QByteArray> png;
    QString failure;
};

// Turns a picture the user chose or dropped into a project's artwork: its first image, upright,
// shrunk to at most `longestSide` pixels on its longer side (never enlarged), as PNG. Both calls
// block on decoding and encoding and belong on a worker thread; they keep no state and never throw.
namespace ArtworkImporter {

inline constexpr int longestSide = 512;
// The stored artwork's ceiling; the store refuses more, so the import does too.
inline constexpr qsizetype largestPng = 2'097'152;
// A file larger than this is not read at all: no picture worth a folder icon needs more.
inline constexpr qint64 largestFile = 52'428'800;

// The texts shown for a failed import.
inline const QString cannotOpen = QStringLiteral("Không mở được tệp ảnh.");
inline const QString unreadableData = QStringLiteral("Không đọc được dữ liệu ảnh.");
inline const QString noImage = QStringLiteral("Không trích xuất được hình ảnh.");
inline const QString noEncoder = QStringLiteral("Lỗi xử lý định dạng ảnh.");
inline const QString tooLarge = QStringLiteral("Ảnh sau xử lý quá lớn (vượt quá 2 MB).");

// The picture in the file at `file`, read as it is decoded: a file that holds no picture is left
// after its first bytes. A file that is missing, unreadable, not a regular file (a FIFO or a device
// is refused without waiting on it) or over `largestFile` cannot be opened.
ImportedArtwork fromFile(const FilePath& file, qsizetype pngLimit = largestPng);

// The picture in bytes dropped from another program; bytes in no format known here are refused
// before any decoding.
ImportedArtwork fromBytes(const QByteArray& bytes, qsizetype pngLimit = largestPng);

} // namespace ArtworkImporter

} // namespace kivo
