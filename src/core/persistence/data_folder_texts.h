#pragma once

#include "core/base/file_path.h"

#include <QString>

#include <exception>

// What the user reads when one of Kivo's own files cannot be written: which file, that it lies in the
// data folder (named by its path, so that the user knows which volume to free), and why. A full disk
// is met here first, in the middle of work whose files did change: the callers add what happened to
// them.
namespace kivo::DataFolderTexts {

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
