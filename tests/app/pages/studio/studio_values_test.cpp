#include "app/pages/studio/studio_values.h"

#include <gtest/gtest.h>

#include <limits>

using namespace kivo;

namespace {

FileRecord sizedFile(const QString& path, std::uint64_t size) {
    const FilePath url = FilePath::absolute(path);
    return FileRecord{url, url.parent(), FileIdentity{1, 7, size, Instant{0}}, std::nullopt, std::nullopt};
}

} // namespace

// The preview pane reads a file's texts and size from the value; none reads as empty texts, size 0
// and no record, and a size past the largest signed number stops there, as the size text does.
TEST(StudioValues, APreviewedFileAsTheViewsReadIt) {
    const StudioFileValue none;
    EXPECT_FALSE(none.present());
    EXPECT_EQ(none.name(), QString());
    EXPECT_EQ(none.path(), QString());
    EXPECT_EQ(none.size(), 0);
    EXPECT_FALSE(none.record().isValid());

    struct Case {
        std::uint64_t size;
        double shown;
    };
    const std::vector<Case> cases{
        {0, 0},
        {2'350'000, 2'350'000},
        {std::uint64_t(std::numeric_limits<qint64>::max()) + 1, double(std::numeric_limits<qint64>::max())},
        {std::numeric_limits<std::uint64_t>::max(), double(std::numeric_limits<qint64>::max())},
    };
    for (const Case& c : cases) {
        const FileRecord file = sizedFile(QStringLiteral("/p/Lumen/Export/cover.png"), c.size);
        const StudioFileValue value{file};
        EXPECT_TRUE(value.present());
        EXPECT_EQ(value.id(), file.id());
        EXPECT_EQ(value.name(), "cover.png");
        EXPECT_EQ(value.fileExtension(), file.fileExtension());
        EXPECT_EQ(value.path(), "/p/Lumen/Export/cover.png");
        EXPECT_EQ(value.fingerprint(), file.fingerprint());
        EXPECT_EQ(value.size(), c.shown) << c.size;
        EXPECT_EQ(value.record().value<FileRecord>(), file);
    }
}
