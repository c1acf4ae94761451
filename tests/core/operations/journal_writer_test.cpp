#include "core/operations/journal_writer.h"

#include <gtest/gtest.h>

#include <limits>

using namespace kivo;

namespace {

// What the codec writes for the entry, laid out as an element of the file's "entries" array.
QByteArray throughTheCodec(const JournalEntry& entry) {
    QByteArray alone = json::dump(json::toJson(entry));
    alone.chop(1);
    return "    " + alone.replace('\n', "\n    ");
}

const QString oddText = QStringLiteral("Dòng một\nline\t\"two\" \\ / \b\f\r") + QChar(0x01) + QChar(0x1F) +
                        QChar(0x7F) + QStringLiteral(" 🎨 — Tệp");

} // namespace

// The writer lays out by hand what the codec would: every member present or absent, texts that need
// escapes, numbers at their edges.
TEST(JournalWriterTest, WritesEntriesByteForByteAsTheCodec) {
    const Uuid batch = newUuid();
    const FilePath source = FilePath::absolute(QStringLiteral("/home/user/Tải về/Ảnh 100% \"gốc\" [1]\\#?.png"));
    const FilePath destination = FilePath::absolute(QStringLiteral("/home/user/Dự án/Job/Working/Ảnh.png"));
    const auto move = [&](std::optional<FileIdentity> expected, OperationType type, std::optional<Uuid> reverses) {
        return PlannedOperation{newUuid(), batch, source, destination, expected, type, reverses};
    };
    const FileIdentity identity{66306, 42, 512, Instant{7.25e8}};
    const std::uint64_t largest = std::numeric_limits<std::uint64_t>::max();
    const JournalEntry entries[] = {
        {move(identity, OperationType::move, std::nullopt), Instant{7.3e8 + 0.125}, OperationStatus::completed, {}, {}},
        {move(std::nullopt, OperationType::createDirectory, std::nullopt),
         Instant{0},
         OperationStatus::planned,
         {},
         {}},
        {move(identity, OperationType::undo, newUuid()), Instant{-3.5}, OperationStatus::failed, oddText,
         OperationOutcome::skipped},
        {move(FileIdentity{largest, largest, largest, Instant{-0.0}}, OperationType::rename, std::nullopt),
         Instant{1e15}, OperationStatus::failed, QString(), OperationOutcome::failed},
        {move(FileIdentity{0, 0, 0, Instant{1e-7}}, OperationType::removeDirectory, newUuid()),
         Instant{-1e15},
         OperationStatus::undone,
         {},
         {}},
        {move(FileIdentity{1, 2, 3, Instant{123456789.123456789}}, OperationType::move, std::nullopt),
         Instant{0.1 + 0.2},
         OperationStatus::started,
         {},
         {}},
    };
    for (const JournalEntry& entry : entries) {
        EXPECT_EQ(JournalWriter::entryText(entry), throughTheCodec(entry)) << throughTheCodec(entry).toStdString();
    }
    // A date the codec would not store is not written either.
    JournalEntry far = entries[0];
    far.timestamp = Instant{2e15};
    EXPECT_THROW(JournalWriter::entryText(far), json::EncodeError);
}

TEST(JournalWriterTest, WritesMarksByteForByteAsTheCodec) {
    const Uuid id = newUuid();
    struct Case {
        OperationStatus status;
        std::optional<QString> error;
        std::optional<OperationOutcome> outcome;
    };
    const Case cases[] = {
        {OperationStatus::started, std::nullopt, std::nullopt},
        {OperationStatus::completed, std::nullopt, std::nullopt},
        {OperationStatus::failed, oddText, OperationOutcome::skipped},
        {OperationStatus::failed, QString(), OperationOutcome::failed},
        {OperationStatus::undone, std::nullopt, std::nullopt},
    };
    for (const Case& mark : cases) {
        json::Json object = json::Json::object();
        object["marked"] = json::toJson(id);
        object["schemaVersion"] = JournalDocument::currentVersion;
        object["status"] = json::toJson(mark.status);
        if (mark.error) object["error"] = json::toJson(*mark.error);
        if (mark.outcome) object["outcome"] = json::toJson(*mark.outcome);
        EXPECT_EQ(JournalWriter::markRecord(id, mark.status, mark.error, mark.outcome), json::dump(object))
            << json::dump(object).toStdString();
    }
}
