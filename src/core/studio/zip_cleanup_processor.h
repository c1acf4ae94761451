#pragma once

#include "core/models/zip_cleanup_rule.h"
#include "core/studio/zip_cleanup_ledger.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace kivo::ZipCleanupProcessor {

// One pass over the rule's folder: records what `files` (one shallow scan of `root`) holds in the
// ledger, persists it, then moves every due archive with `trash`, removing its entry, adding its
// event and persisting again after each. A failure of one archive (a link on its path, a changed
// identity, a refusal or failure of `trash`) becomes "<name>: <reason>" in the result and the archive
// stays. Throws when the ledger belongs to another rule (changing nothing) and when `persist` fails
// (the ledger then holds what the pass had done so far).
QStringList run(const std::vector<FileRecord>& files, const FilePath& root, const QString& rootID,
                const ZipCleanupRule& rule, Instant now, ZipCleanupLedger& ledger,
                const std::function<void(const ZipCleanupLedger&)>& persist,
                const std::function<void(const FileRecord&)>& trash);

} // namespace kivo::ZipCleanupProcessor
