#pragma once

#include "core/base/file_path.h"
#include "core/operations/recovery_note.h"
#include "core/persistence/local_store.h"

#include <vector>

namespace kivo {

// What a start settles or brings back on its own happens once: the journal then shows it done, and the
// next start finds nothing to tell. So each line is kept here ("notices.json") before the start acts
// where it can, right after where it cannot, and every scan tells the lines kept until the view model
// says its session keeps them: a program ended in between tells them at its next start.
class OwedNotices {
public:
    // An unreadable file owes nothing; it is replaced by the next line kept.
    explicit OwedNotices(FilePath url);

    // Keeps a line, once. When it cannot be saved it is still told while the program runs.
    void owe(RecoveryNote note);
    // The view model's session keeps these lines now.
    void kept(const std::vector<RecoveryNote>& told);
    const std::vector<RecoveryNote>& all() const { return document_.notes; }

private:
    void save();

    LocalStore<OwedNoticesDocument> store_;
    OwedNoticesDocument document_;
};

} // namespace kivo
