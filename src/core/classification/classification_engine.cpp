#include "core/classification/classification_engine.h"

#include "core/base/unicode_text.h"
#include "core/classification/classification_pass.h"
#include "core/classification/tokens.h"

#include <map>

namespace kivo::ClassificationEngine {

Classification classify(const FileRecord& file, const std::vector<Project>& projects, const LearningData& learning,
                        const std::vector<FileRecord>& neighbors, const Thresholds& thresholds,
                        const std::optional<Assignment>& assignment, Instant now) {
    ClassificationPass pass(projects, learning, thresholds, now);
    const std::size_t index = pass.add(file);
    std::vector<std::size_t> neighbourIndexes;
    neighbourIndexes.reserve(neighbors.size());
    for (const FileRecord& neighbour : neighbors) neighbourIndexes.push_back(pass.add(neighbour));
    return pass.classify(index, neighbourIndexes, assignment ? &*assignment : nullptr);
}

std::vector<Cluster> clusters(const std::vector<FileRecord>& files, const std::set<QString>& ignored) {
    const auto byCodePoint = [](const QString& a, const QString& b) { return UnicodeText::codePointLess(a, b); };
    std::map<QString, std::vector<FileRecord>, decltype(byCodePoint)> groups(byCodePoint);
    for (const FileRecord& file : files) {
        for (const QString& token : Tokens::meaningful(splitName(file.filename()).stem)) {
            if (!ignored.contains(token)) groups[token].push_back(file);
        }
    }
    std::vector<Cluster> result;
    for (auto& [token, members] : groups) {
        if (members.size() > 2) result.push_back({token, std::move(members)});
    }
    return result;
}

} // namespace kivo::ClassificationEngine
