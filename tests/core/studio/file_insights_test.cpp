#include "core/studio/file_insights.h"

#include <gtest/gtest.h>

using namespace kivo;

namespace {
FileRecord record(const char* path, std::uint64_t size) {
    const FilePath url = FilePath::absolute(QString::fromUtf8(path));
    return FileRecord{url, url.parent(), FileIdentity{1, 2, size, Instant{0}}, std::nullopt, std::nullopt};
}
} // namespace

TEST(FileInsights, UniqueKeepsTheFirstRecordOfEachPathInOrder) {
    EXPECT_TRUE(FileInsights::unique({}).empty());
    const std::vector<FileRecord> records{record("/w/b.png", 1), record("/w/a.png", 2), record("/w/b.png", 3),
                                          record("/w/a.png", 4), record("/w/c.png", 5)};
    EXPECT_EQ(FileInsights::unique(records), (std::vector<FileRecord>{records[0], records[1], records[4]}));
}
