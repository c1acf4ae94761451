#pragma once

#include "core/base/file_path.h"

#include <QString>

#include <sys/types.h>

#include <exception>
#include <optional>

// What the user reads when one of Kivo's own files cannot be written: which file, that it lies in the
// data folder (named by its path, so that the user knows which volume to free), and why. A full disk
// is met here first, in the middle of work whose files did change: the callers add what happened to
// them. And why one is not read at all: the item under its name is no file that can be one.
namespace kivo::DataFolderTexts {

// The document Kivo keeps under `fileName`, as a sentence that begins "Không đọc được " names it: what
// it holds with its file's name, so the user can find it ("nhật ký thao tác tệp (journal.json)"), or
// "dữ liệu của" and the name for a document of no such name.
QString document(const QString& fileName);

// "journal.json: Đây là ống dẫn có tên (FIFO), không phải tệp thông thường": the item at `document` is,
// as `mode` says, a FIFO, a socket or a device (links and folders have the system's own refusals).
QString notAFile(const FilePath& document, mode_t mode);

// "journal.json: Tệp lớn 2,15 GB, vượt giới hạn 1 GB của loại tệp dữ liệu này": `document` holds more
// than the `largest` bytes any document of its kind reaches, `size` when its size is known (a file
// that grew while it was read only says that it is over the bound).
QString tooLarge(const FilePath& document, qint64 largest, std::optional<qint64> size);

// "Không lưu được state.json trong thư mục dữ liệu /home/an/.local/share/Kivo: Ổ đĩa đã hết chỗ
// trống." for the document at `document`, which lies directly in the data folder, and the error its
// save threw.
QString notSaved(const FilePath& document, const std::exception& error);

// Why Kivo shows its data without changing anything: the start-up found that `document` could not be
// written. Names the data folder and says that nothing is moved or saved until it can be written.
QString readOnly(const FilePath& document, const std::exception& error);

// Said after readOnly once settings the user chose could not be saved: they hold for this run and are
// saved as soon as the data folder can be written.
QString keptForSession();

// What a batch did before the journal could not record the rest: how many files it moved and how
// many stay where they were, then notSaved for the journal.
QString batchStopped(int moved, int untouched, const FilePath& journal, const std::exception& error);

} // namespace kivo::DataFolderTexts
