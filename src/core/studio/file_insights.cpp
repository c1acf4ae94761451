#include "core/studio/file_insights.h"

#include <QSet>

namespace kivo::FileInsights {

std::vector<FileRecord> unique(const std::vector<FileRecord>& records) {
    std::vector<FileRecord> result;
    QSet<QString> seen;
    for (const FileRecord& record : records) {
        if (!seen.contains(record.id())) {
            seen.insert(record.id());
            result.push_back(record);
        }
    }
    return result;
}

} // namespace kivo::FileInsights
