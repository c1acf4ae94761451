/*
 * Holds the notes in memory and rewrites the whole document after each change; memory leads, so a
 * failed load starts with an empty list and a failed save leaves the list as it stands.
 */
#include "core/engine/owed_notices.h"

#include <algorithm>

namespace kivo {

OwedNotices::OwedNotices(FilePath url) : store_(std::move(url), DocumentBounds::settings) {
    try {
        document_ = store_.load(OwedNoticesDocument{});
    } catch (const std::exception&) {
        document_ = {};
    }
}

void OwedNotices::owe(RecoveryNote note) {
    if (std::ranges::find(document_.notes, note) != document_.notes.end()) {
        return;
    }
    document_.notes.push_back(std::move(note));
    save();
}

void OwedNotices::kept(const std::vector<RecoveryNote>& told) {
    const auto before = document_.notes.size();
    std::erase_if(document_.notes,
                  [&](const RecoveryNote& note) { return std::ranges::find(told, note) != told.end(); });
    // Telling the same lines again removes nothing and so costs no write.
    if (document_.notes.size() != before) {
        save();
    }
}

void OwedNotices::save() {
    try {
        store_.save(document_);
    } catch (const std::exception&) {
        // Told from memory while the program runs; a data folder that takes no writes keeps nothing.
    }
}

} // namespace kivo
