#pragma once

#include "core/base/instant.h"
#include "core/models/file_record.h"
#include "core/models/learning_data.h"
#include "core/models/project.h"
#include "core/models/settings.h"

#include <QString>

#include <optional>
#include <set>
#include <vector>

namespace kivo::ClassificationEngine {

// How well one file fits each project: name and alias matches, learned token evidence, recent
// activity and related neighbours, ranked best first, with the category and the confidence state.
// For many files against the same projects use a ClassificationPass, which this wraps.
Classification classify(const FileRecord& file, const std::vector<Project>& projects, const LearningData& learning,
                        const std::vector<FileRecord>& neighbors, const Thresholds& thresholds,
                        const std::optional<Assignment>& assignment, Instant now);

// Files that share a meaningful name token, for sorting them together: only tokens carried by more
// than two files, in code-point order of the token; files keep their given order.
struct Cluster {
    QString token;
    std::vector<FileRecord> files;
};
std::vector<Cluster> clusters(const std::vector<FileRecord>& files, const std::set<QString>& ignored);

} // namespace kivo::ClassificationEngine
