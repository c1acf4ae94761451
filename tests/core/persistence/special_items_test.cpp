#include "core/persistence/local_store.h"
#include "core/persistence/record_log.h"

#include "core/base/errors.h"
#include "core/base/sys_calls.h"
#include "support/special_files.h"
#include "support/temp_dir.h"
#include "support/thrown_text.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <functional>

using namespace kivo;
using namespace kivo::testing;

namespace {

struct VersionedDocument {
    int schemaVersion = 1;
    static auto jsonFields() { return std::tuple{json::field("schemaVersion", &VersionedDocument::schemaVersion)}; }
};

mode_t itemKind(const FilePath& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.nativeBytes().c_str(), &info), 0);
    return info.st_mode & S_IFMT;
}

} // namespace

// Whatever lies in a document's place that is not a regular file, or is a file far larger than any
// document of its kind, each reader refuses it at once, without waiting on it or reading it, naming the
// file; and it leaves the item as it found it.
TEST(SpecialItems, EveryReaderRefusesThemAtOnceNamingTheFile) {
    struct Reader {
        const char* name;
        std::function<void(const FilePath&)> read;
    };
    const Reader readers[] = {
        {"store_io::read", [](const FilePath& path) { (void)store_io::read(path, DocumentBounds::journal); }},
        {"LocalStore::load",
         [](const FilePath& path) {
             (void)LocalStore<VersionedDocument>(path, DocumentBounds::journal).load(VersionedDocument());
         }},
        {"RecordLog::read", [](const FilePath& path) { (void)RecordLog(path, DocumentBounds::journal).read(); }},
    };
    for (const Reader& reader : readers) {
        for (const SpecialItem item : specialItems()) {
            SCOPED_TRACE(std::string(reader.name) + " over " + describe(item));
            const TempDir dir;
            const FilePath path = dir / "doc.json";
            makeSpecialItem(item, path, sparseSize);
            const mode_t before = itemKind(path);
            bool waited = false;
            const QString text = withoutWaitingOn(
                path, [&] { return thrownText([&] { reader.read(path); }); }, waited);
            EXPECT_FALSE(waited) << "waited on the item";
            EXPECT_EQ(text, refusalOf(item, QStringLiteral("doc.json"), QStringLiteral("1 GB")));
            EXPECT_EQ(itemKind(path), before) << "left as found";
        }
    }
}

// The bound holds whatever the file's size said: a document of exactly the bound is read, one byte
// more is refused, and so is a file that reads longer than its size (as a file of /proc does, whose
// size is 0) once it passes the bound.
TEST(SpecialItems, TheBoundIsTheMostBytesEverRead) {
    const TempDir dir;
    writeFile(dir / "doc.json", QByteArray(64, ' '));
    EXPECT_EQ(store_io::read(dir / "doc.json", 64), QByteArray(64, ' '));
    writeFile(dir / "doc.json", QByteArray(65, ' '));
    EXPECT_EQ(thrownText([&] { (void)store_io::read(dir / "doc.json", 64); }),
              QStringLiteral("doc.json: Tệp lớn 65 byte, vượt giới hạn 64 byte của loại tệp dữ liệu này"));

    const FilePath growing = FilePath::absolute(QStringLiteral("/proc/self/maps"));
    ASSERT_GT(store_io::read(growing, DocumentBounds::settings)->size(), 64);
    EXPECT_EQ(thrownText([&] { (void)store_io::read(growing, 64); }),
              QStringLiteral("maps: Tệp vượt giới hạn 64 byte của loại tệp dữ liệu này"));
}

// A document of tens of megabytes is read in pieces side by side: each piece lands in its place, the
// last one shorter, and the bound still holds at the exact size.
TEST(SpecialItems, ALongDocumentIsReadWholeAndInOrder) {
    const TempDir dir;
    QByteArray bytes(qsizetype{5} * (8 << 20) + 12'345, Qt::Uninitialized);
    for (qsizetype at = 0; at + 4 <= bytes.size(); at += 4) {
        const auto word = static_cast<quint32>(at / 4);
        std::memcpy(bytes.data() + at, &word, 4);
    }
    writeFile(dir / "journal.json", bytes);
    const std::optional<QByteArray> read = store_io::read(dir / "journal.json", bytes.size());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->size(), bytes.size());
    EXPECT_TRUE(*read == bytes);
}
