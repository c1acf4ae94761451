#include "core/persistence/record_log.h"

#include "core/base/errors.h"
#include "core/base/json_codec.h"
#include "core/base/sys_calls.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

using namespace kivo;
using kivo::testing::exists;
using kivo::testing::readFile;
using kivo::testing::TempDir;
using kivo::testing::writeFile;

namespace {

using Records = std::vector<QByteArray>;

constexpr qsizetype headerSize = 12;

class RecordLogTest : public ::testing::Test {
protected:
    void TearDown() override { sys::testing::reset(); }

    // The records as a fresh reader finds them.
    Records reread() const {
        RecordLog log(path, DocumentBounds::journal);
        return log.read();
    }
    // A log holding "first", "second" and "third", the last two appended together.
    void writeThree() {
        RecordLog log(path, DocumentBounds::journal);
        log.read();
        log.append({"first"});
        log.append({"second", "third"});
    }

    TempDir dir;
    FilePath path = dir / "Data/changes.log";
};

} // namespace

TEST_F(RecordLogTest, RecordsReadBackInOrderFromAPrivateFile) {
    RecordLog log(path, DocumentBounds::journal);
    EXPECT_EQ(log.read(), Records{});
    log.clear();
    EXPECT_FALSE(exists(path)) << "nothing to empty, nothing created";

    log.append({"first"});
    log.append({"second", QByteArray("with \0 and \n inside", 20)});
    EXPECT_EQ(reread(), (Records{"first", "second", QByteArray("with \0 and \n inside", 20)}));
    EXPECT_EQ(log.size(), readFile(path).size());
    struct stat info {};
    ASSERT_EQ(::stat(path.nativeBytes().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    log.clear();
    EXPECT_EQ(readFile(path), QByteArray());
    EXPECT_EQ(log.size(), 0);
    log.append({"after"});
    EXPECT_EQ(reread(), Records{"after"});
}

// What a crash in the middle of the last append can leave: that record is left out, the others read,
// and the next append first cuts the remains away.
TEST_F(RecordLogTest, ATornEndIsLeftOutAndCutBeforeTheNextAppend) {
    writeThree();
    const QByteArray whole = readFile(path);
    const qsizetype lastStart = whole.size() - headerSize - 5; // "third"
    const std::pair<const char*, QByteArray> ends[] = {
        {"cut inside the last header", whole.first(lastStart + 7)},
        {"cut inside the last record", whole.first(whole.size() - 2)},
        {"zeros where the last record's bytes never arrived",
         whole.first(lastStart) + QByteArray(headerSize + 5, '\0')},
        {"zeros after the file's end", whole + QByteArray(4096, '\0')},
    };
    for (const auto& [name, bytes] : ends) {
        writeFile(path, bytes);
        RecordLog log(path, DocumentBounds::journal);
        Records expected = bytes.startsWith(whole) ? Records{"first", "second", "third"} : Records{"first", "second"};
        EXPECT_EQ(log.read(), expected) << name;
        log.append({"next"});
        expected.push_back("next");
        EXPECT_EQ(reread(), expected) << name;
    }
}

// What follows the last complete record may also be outside damage that cut the file inside an
// earlier record, taking later records with it: nothing that was not read is ever cut away uncopied.
TEST_F(RecordLogTest, BytesThatWereNotReadAreCopiedAsideBeforeAnythingCutsThem) {
    writeThree();
    const QByteArray whole = readFile(path);
    const FilePath first = dir / "Data/changes.log.unread";
    const FilePath second = dir / "Data/changes.log.unread-2";

    const QByteArray torn = whole.first(whole.size() - 2);
    writeFile(path, torn);
    {
        RecordLog log(path, DocumentBounds::journal);
        log.read();
        EXPECT_TRUE(log.foundUnreadBytes());
        EXPECT_FALSE(exists(first)) << "reading writes nothing";
        log.append({"next"});
        EXPECT_EQ(log.setAside(), first);
        EXPECT_EQ(readFile(first), torn);
        log.append({"more"});
        EXPECT_EQ(readFile(first), torn) << "copied once";
    }
    EXPECT_EQ(reread(), (Records{"first", "second", "next", "more"}));

    // Cut inside the first record, found by a clear: a copy of its own, the earlier one untouched.
    const QByteArray cut = whole.first(headerSize + 2);
    writeFile(path, cut);
    {
        RecordLog log(path, DocumentBounds::journal);
        EXPECT_EQ(log.read(), Records{});
        log.clear();
        EXPECT_EQ(log.setAside(), second);
        EXPECT_EQ(readFile(second), cut);
        EXPECT_EQ(readFile(first), torn);
        EXPECT_EQ(readFile(path), QByteArray());
    }

    // Zeros where a crash kept the file's new length hold nothing to keep.
    writeFile(path, whole + QByteArray(64, '\0'));
    {
        RecordLog log(path, DocumentBounds::journal);
        log.read();
        EXPECT_FALSE(log.foundUnreadBytes());
        log.append({"after zeros"});
        EXPECT_EQ(log.setAside(), std::nullopt);
    }
    EXPECT_FALSE(exists(dir / "Data/changes.log.unread-3"));

    // Fewer zeros than a header are no append that never arrived but a cut inside a length, which
    // begins with zero bytes as often as not: cut at its first byte, the log holds a single zero.
    const qsizetype lastStart = whole.size() - headerSize - 5;
    for (const QByteArray& bytes : {QByteArray(1, '\0'), whole.first(lastStart) + QByteArray(3, '\0')}) {
        for (const FilePath& copy : {first, second}) ::unlink(copy.nativeBytes().c_str());
        writeFile(path, bytes);
        RecordLog log(path, DocumentBounds::journal);
        log.read();
        EXPECT_TRUE(log.foundUnreadBytes()) << bytes.size();
        log.clear();
        EXPECT_EQ(readFile(first), bytes);
    }
}

TEST_F(RecordLogTest, ADamagedCompleteRecordIsRefusedAndLeftUntouched) {
    writeThree();
    const QByteArray whole = readFile(path);
    const qsizetype lastStart = whole.size() - headerSize - 5;
    // Byte to flip, by what it belongs to. A damaged length must not pass for a torn end, or every
    // record after it would silently be lost.
    const std::pair<const char*, qsizetype> flips[] = {
        {"the first record's length", 0},
        {"the first record's checksum", 5},
        {"the first record's header checksum", 9},
        {"the first record's bytes", headerSize + 1},
        {"the last record's bytes", whole.size() - 1},
        {"the last record's length", lastStart + 1},
    };
    for (const auto& [name, at] : flips) {
        QByteArray damaged = whole;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x10);
        writeFile(path, damaged);
        EXPECT_THROW(reread(), json::DecodeError) << name;
        EXPECT_EQ(readFile(path), damaged) << name;
    }
}

TEST_F(RecordLogTest, AFailedAppendLeavesNothingThatReadsBack) {
    writeThree();
    const QByteArray before = readFile(path);
    // The append, the flush after it, and a flush whose clean-up fails too: then the failed bytes stay
    // until the next append cuts them away before it writes.
    struct Failure {
        const char* name;
        std::function<void()> fail;
        bool cleanedAtOnce;
    };
    const Failure failures[] = {
        {"append", [] { sys::testing::failNth(sys::Call::append, 1, ENOSPC); }, true},
        {"flush", [] { sys::testing::failNth(sys::Call::datasync, 1, EIO); }, true},
        {"flush and clean-up",
         [] {
             sys::testing::failNth(sys::Call::datasync, 1, EIO);
             sys::testing::failNth(sys::Call::truncate, 1, EIO);
         },
         false},
    };
    for (const Failure& failure : failures) {
        writeFile(path, before);
        RecordLog log(path, DocumentBounds::journal);
        log.read();
        failure.fail();
        EXPECT_THROW(log.append({"lost"}), SystemError) << failure.name;
        sys::testing::reset();
        if (failure.cleanedAtOnce) {
            EXPECT_EQ(readFile(path), before) << failure.name;
        }
        log.append({"kept"});
        EXPECT_EQ(reread(), (Records{"first", "second", "third", "kept"})) << failure.name;
        EXPECT_EQ(log.size(), readFile(path).size()) << failure.name;
    }
}

// Records appended without a flush read back at once, as the system holds them, and reach stable
// storage with the next append's flush; one whose write fails is cut away like any other.
TEST_F(RecordLogTest, RecordsAppendedWithoutAFlushReadBackAndGoWithTheNextFlush) {
    writeThree();
    RecordLog log(path, DocumentBounds::journal);
    log.read();
    // No flush is asked for: one would fail.
    sys::testing::failNth(sys::Call::datasync, 1, EIO);
    log.appendUnflushed({"unflushed"});
    sys::testing::reset();
    EXPECT_EQ(reread(), (Records{"first", "second", "third", "unflushed"}));

    // The next flush is that of the append after it; when it fails, only that append is cut away.
    sys::testing::failNth(sys::Call::datasync, 1, EIO);
    EXPECT_THROW(log.append({"lost"}), SystemError);
    sys::testing::reset();
    EXPECT_EQ(reread(), (Records{"first", "second", "third", "unflushed"}));

    sys::testing::failNth(sys::Call::append, 1, ENOSPC);
    EXPECT_THROW(log.appendUnflushed({"lost"}), SystemError);
    sys::testing::reset();
    log.append({"flushed"});
    EXPECT_EQ(reread(), (Records{"first", "second", "third", "unflushed", "flushed"}));
    EXPECT_EQ(log.size(), readFile(path).size());
}
