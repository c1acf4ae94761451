#pragma once

#include "core/base/instant.h"
#include "core/models/file_record.h"
#include "core/models/learning_data.h"
#include "core/models/project.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kivo::testing {

// A large classification workload that is the same on every machine: 60 projects with aliases, one
// identifier given twice, 1,500 learned associations, 2,000 files in five inboxes arriving in bursts
// (one of 90 files within ten minutes) with Vietnamese, English and other scripts' words, decomposed
// marks, emoji, digits and years in their names, a path listed twice, neighbour lists and the user's
// assignments, some of them for another version of the file.
struct VariedWorkload {
    static constexpr int inboxes = 5;
    static const Instant now;

    std::vector<Project> projects;
    LearningData learning;
    // In /home/an/Inbox0 … Inbox4, identities 1/1, 1/2, …; the last record repeats the 18th one's path.
    std::vector<FileRecord> files;
    std::vector<std::vector<std::size_t>> neighbours;
    std::vector<std::optional<Assignment>> assignments; // for another version when not of the record's fingerprint

    static VariedWorkload make();
};

// Everything classifications say (the file by its folder's name and its own, the category, the state,
// every candidate with its signals), folded into one number.
struct ClassificationDigest {
    std::uint64_t value = 14695981039346656037ull;

    void add(std::string_view bytes);
    void add(const QString& text);
    void add(std::int64_t number);
    void add(const Classification& classification);
};

} // namespace kivo::testing
