/*
 * Feeds journal documents as bytes to `JournalReader::read` and checks the result against the JSON
 * codec, which serves as the reference. The reader returns an optional: a value means it took the
 * document, and an empty one leaves the decision to the codec. Small altered documents probe the
 * border between the two outcomes, a rebuilt document checks the text kept for entries, and a list
 * of 26,000 entries checks reading at length. Altered documents start from one well-formed
 * document with a single piece of text replaced, so each expected refusal has a known cause.
 */
#include "core/operations/journal_reader.h"

#include "core/operations/journal_writer.h"

#include <gtest/gtest.h>

#include <string>

using namespace kivo;

namespace {

// Two entries as the journal writes them: a move with its identity, and a failed undo with an error.
QByteArray written() {
    // The ids are new on each call, so two results never match byte for byte. A test has to keep
    // one result and derive its variants from that. The fraction .125 is exact in binary and is
    // written as `730000000.125`, the text that the timestamp cases search for.
    JournalDocument document;
    const Uuid batch = newUuid();
    document.entries.push_back(
        JournalEntry{PlannedOperation{newUuid(), batch, FilePath::absolute("/home/user/Tải về/Ảnh 100% \"gốc\".png"),
                                      FilePath::absolute("/home/user/Dự án/Job/Working/Ảnh.png"),
                                      FileIdentity{66306, 42, 512, Instant{7.25e8}}, OperationType::move, std::nullopt},
                     Instant{7.3e8 + 0.125}, OperationStatus::completed, std::nullopt, std::nullopt});
    // This entry fills the optional fields that the first leaves empty, and has no identity where
    // the first has one. Its error mixes a line break, a tab, quotes, a backslash and a character
    // outside the basic plane, so the string needs both JSON escapes and multi-byte UTF-8.
    document.entries.push_back(
        JournalEntry{PlannedOperation{newUuid(), batch, FilePath::absolute("/p/b.psd"), FilePath::absolute("/w/b.psd"),
                                      std::nullopt, OperationType::undo, newUuid()},
                     Instant{-3.5}, OperationStatus::failed, QStringLiteral("Dòng một\nline\t\"two\" \\ 🎨"),
                     OperationOutcome::skipped});
    return json::encodeDocument(document);
}

// `bytes` with the first `from` replaced by `to`.
QByteArray changed(QByteArray bytes, const QByteArray& from, const QByteArray& to) {
    // Replaces the first match alone, so a pattern found in both entries alters the first. The
    // check on `at` reports a pattern that is no longer in the written layout; without it, a case
    // could go on with bytes that lack the intended change.
    const qsizetype at = bytes.indexOf(from);
    EXPECT_GE(at, 0) << from.toStdString();
    return bytes.replace(at, from.size(), to);
}

// What the codec reads from the bytes, encoded again; empty when it refuses them.
QByteArray throughTheCodec(const QByteArray& bytes) {
    // Encoding what was decoded gives one spelling for equal values, so white space, member order
    // and escapes in the input don't affect the comparison. The empty result for a refusal can't
    // equal an encoded document, so a reader that takes what the codec refuses fails the test.
    // Other exceptions pass through.
    try {
        return json::encodeDocument(json::decodeDocument<JournalDocument>(bytes));
    } catch (const json::DecodeError&) {
        return {};
    }
}

QByteArray encoded(const JournalText& text) {
    // The kept texts are left out, so the comparison covers the version and the values of the
    // entries.
    return json::encodeDocument(JournalDocument{text.schemaVersion, text.entries});
}

} // namespace

// Whatever the reader takes it reads exactly as the codec does (encoding both shows even the sign of
// a zero); whatever it leaves, the codec decides. Each case says which of the two it must be.
TEST(JournalReaderTest, ReadsExactlyWhatTheCodecReadsOrLeavesItToTheCodec) {
    const QByteArray base = written();
    const QByteArray compact = QByteArray::fromStdString(json::parse(base).dump());
    const json::Json document = json::parse(base);
    const QByteArray id = QByteArray::fromStdString(document["entries"][0]["operation"]["id"]);
    // Works on a copy of `id`. An id is 36 characters with dashes at 8, 13, 18 and 23, so index 35
    // is the last digit and index 8 the first dash.
    const auto idWith = [&](qsizetype at, char c) { return QByteArray(id).replace(at, 1, &c, 1); };
    struct Case {
        const char* name;
        QByteArray bytes;
        bool read; // by the reader itself
    };
    // Cases near a limit come in pairs: 18446744073709551615 is 2^64 - 1 and is taken as a size,
    // while one more is left. `changed` can be nested, as where the version is first cut from the
    // end and then put at the front. The null identity adds a member "x" to own the old object, so
    // the braces still balance. The cut document loses its last four bytes, `1`, a line break, `}`
    // and a line break, and so ends before the version's value.
    const Case cases[] = {
        {"as written", base, true},
        {"on one line", compact, true},
        {"other white space", changed(base, "\"timestamp\"", "\r\n\t \"timestamp\" "), true},
        {"members in another order",
         changed(changed(base, ",\n  \"schemaVersion\": 1", ""), "{\n  \"entries\"",
                 "{\"schemaVersion\":1,\"entries\""),
         true},
        {"the version twice", changed(base, "{\n  \"entries\"", "{\"schemaVersion\": 1, \"entries\""), false},
        {"no entries", "{\"entries\": [], \"schemaVersion\": 1}", true},
        {"another version", "{\"entries\": [], \"schemaVersion\": 2}", true},
        {"a negative version", "{\"entries\": [], \"schemaVersion\": -1}", true},
        {"a version with a fraction", "{\"entries\": [], \"schemaVersion\": 1.0}", false},
        {"no version", "{\"entries\": []}", false},
        {"no entries member", "{\"schemaVersion\": 1}", false},
        {"a member it does not know", changed(base, "\"status\"", "\"note\": {\"a\": [1, null]}, \"status\""), false},
        {"a null error", changed(base, "\"status\": \"completed\"", "\"error\": null, \"status\": \"completed\""),
         false},
        {"a member twice",
         changed(base, "\"status\": \"completed\"", "\"status\": \"failed\", \"status\": \"completed\""), false},
        {"no status", changed(base, "\"status\": \"completed\",", ""), false},
        {"a status of another case", changed(base, "\"completed\"", "\"Completed\""), false},
        {"a \\u escape", changed(base, "Dòng", "D\\u00f2ng"), false},
        {"a surrogate pair escape", changed(base, "🎨", "\\ud83c\\udfa8"), false},
        {"an escaped slash", changed(base, "Dòng", "D\\/ng"), true},
        {"an unknown escape", changed(base, "Dòng", "D\\qng"), false},
        {"a raw tab in a string", changed(base, "Dòng", "D\tng"), false},
        {"an overlong sequence", changed(base, "Dòng", "D\xC0\xAFng"), false},
        {"an encoded surrogate", changed(base, "Dòng", "D\xED\xA0\x80ng"), false},
        {"a sequence past U+10FFFF", changed(base, "Dòng", "D\xF4\x90\x80\x80ng"), false},
        {"a cut sequence", changed(base, "Dòng", "D\xE1\xBAng"), false},
        {"a timestamp as an integer", changed(base, "730000000.125", "730000000"), true},
        {"a timestamp with an exponent", changed(base, "730000000.125", "7.30000000125E+8"), true},
        {"a timestamp of minus zero", changed(base, "730000000.125", "-0"), false},
        {"a timestamp of minus zero point zero", changed(base, "730000000.125", "-0.0"), true},
        {"a timestamp past the dates stored", changed(base, "730000000.125", "1e16"), false},
        {"a timestamp past a double", changed(base, "730000000.125", "1e400"), false},
        {"a timestamp with a leading zero", changed(base, "730000000.125", "0730000000.125"), false},
        {"a timestamp ending in a point", changed(base, "730000000.125", "730000000."), false},
        {"a timestamp as a string", changed(base, "730000000.125", "\"730000000.125\""), false},
        {"a size with a fraction", changed(base, "\"size\": 512", "\"size\": 512.0"), false},
        {"a negative size", changed(base, "\"size\": 512", "\"size\": -512"), false},
        {"a size past 64 bits", changed(base, "\"size\": 512", "\"size\": 18446744073709551616"), false},
        {"the largest size", changed(base, "\"size\": 512", "\"size\": 18446744073709551615"), true},
        {"a URL through localhost", changed(base, "file:///home", "file://localhost/home"), true},
        {"a URL to standardise", changed(base, "file:///home/user/", "file:///home/./user//x/../"), true},
        {"a URL of another scheme", changed(base, "file:///home", "http:///home"), false},
        {"a URL with escapes in lower case", changed(base, "%E1%BA%A2", "%e1%ba%a2"), true},
        {"a URL with a cut escape", changed(base, "%20", "%2"), false},
        {"a URL with a query", changed(base, "file:///home/user", "file:///home/user?a=b"), false},
        {"a control character late in a long string", changed(base, "file:///home/user", "file:///home/user\x01"),
         false},
        {"an escape late in a long string", changed(base, "file:///home/user", "file:///home/user\\/x"), true},
        {"an id in lower and upper case", changed(base, id, id.first(18).toLower() + id.sliced(18).toUpper()), true},
        {"an id with a letter past f", changed(base, id, idWith(35, 'g')), false},
        {"an id with a dash out of place", changed(base, id, idWith(8, '0')), false},
        {"an id in braces", changed(base, id, "{" + id + "}"), false},
        {"a null identity", changed(base, "\"expected\": {", "\"expected\": null, \"x\": {"), false},
        {"bytes after the document", base + "x", false},
        {"white space after the document", base + " \n", true},
        {"a cut document", base.first(base.size() - 4), false},
        {"an empty file", "", false},
    };
    for (const Case& each : cases) {
        const std::optional<JournalText> text = JournalReader::read(each.bytes, "entries");
        EXPECT_EQ(text.has_value(), each.read) << each.name;
        if (text) {
            EXPECT_EQ(encoded(*text), throughTheCodec(each.bytes)) << each.name;
            // Holds for entries whose text is empty too, so one index serves both lists.
            EXPECT_EQ(text->texts.size(), text->entries.size()) << each.name;
        }
    }

    // An id in lower case, alone.
    const QByteArray lower = changed(base, id, id.toLower());
    const std::optional<JournalText> text = JournalReader::read(lower, "entries");
    ASSERT_TRUE(text);
    // The entry keeps the id's value and not its spelling, so encoding restores the case that
    // `base` has.
    EXPECT_EQ(encoded(*text), base);
}

// Each entry's text is its bytes as written, for the journal to write again unchanged; an entry laid
// out otherwise has none, and is encoded afresh.
TEST(JournalReaderTest, KeepsEachEntrysTextAsWritten) {
    const QByteArray base = written();
    const std::optional<JournalText> text = JournalReader::read(base, "entries");
    ASSERT_TRUE(text);
    ASSERT_EQ(text->texts.size(), 2u);
    // An entry's text includes its own indentation but neither the comma nor the line break that
    // separates it from the next, so those are supplied here.
    QByteArray rebuilt = "{\n  \"entries\": [\n" + text->texts[0].toByteArray() + ",\n" + text->texts[1].toByteArray() +
                         "\n  ],\n  \"schemaVersion\": 1\n}\n";
    EXPECT_EQ(rebuilt, base);

    const std::optional<JournalText> compact =
        JournalReader::read(QByteArray::fromStdString(json::parse(base).dump()), "entries");
    ASSERT_TRUE(compact);
    EXPECT_TRUE(compact->texts[0].isEmpty());
    EXPECT_TRUE(compact->texts[1].isEmpty());

    // A record of prepared entries is read under its own member.
    QByteArray prepared = changed(base, "\"entries\"", "\"prepared\"");
    // The second argument names the member that must hold the list; the same bytes are left under
    // one name and taken under the other.
    EXPECT_FALSE(JournalReader::read(prepared, "entries"));
    ASSERT_TRUE(JournalReader::read(prepared, "prepared"));
    EXPECT_EQ(JournalReader::read(prepared, "prepared")->entries, text->entries);
}

// A history of tens of megabytes is read in parts side by side, each from an entry's start: the
// entries, their order and their texts are what reading it in one go gives, and a fault anywhere, in
// any part or after the document, leaves the whole to the codec as before.
TEST(JournalReaderTest, ALongHistoryReadInPartsReadsAsInOne) {
    std::vector<JournalEntry> entries;
    QByteArray bytes = "{\n  \"entries\": [";
    std::vector<QByteArray> texts;
    Uuid batch;
    // The remainders vary which optional fields are present: entry 15 is a failed undo with all of
    // them, entry 1 a completed move with none. Entry 0 starts a batch, so `batch` is set before
    // its first use.
    for (int i = 0; i < 26'000; ++i) {
        if (i % 7 == 0) batch = newUuid();
        const QString name = QStringLiteral("Tài liệu \"%1\" 100%.pdf").arg(i);
        JournalEntry entry{PlannedOperation{newUuid(), batch, FilePath::absolute("/home/user/Tải về").appending(name),
                                            FilePath::absolute("/home/user/Dự án/Job/Working").appending(name),
                                            FileIdentity{66306, 1'000'000u + static_cast<unsigned>(i), 48'213,
                                                         Instant{7.2e8 + i * 0.001}},
                                            i % 5 == 0 ? OperationType::undo : OperationType::move,
                                            i % 5 == 0 ? std::optional(newUuid()) : std::nullopt},
                           Instant{7.3e8 + i}, i % 3 == 0 ? OperationStatus::failed : OperationStatus::completed,
                           i % 3 == 0 ? std::optional(QStringLiteral("Dòng %1\n\"lỗi\"").arg(i)) : std::nullopt,
                           i % 3 == 0 ? std::optional(OperationOutcome::skipped) : std::nullopt};
        // The text must be taken before `entry` is moved into the list below.
        texts.push_back(JournalWriter::entryText(entry));
        bytes += (i > 0 ? ",\n" : "\n") + texts.back();
        entries.push_back(std::move(entry));
    }
    bytes += "\n  ],\n  \"schemaVersion\": 1\n}\n";
    // 16 << 20 is 16,777,216 bytes, so the entries must average about 645 bytes. If their text
    // became shorter, this stops the test instead of letting it pass on a document too small for
    // its purpose.
    ASSERT_GT(bytes.size(), 16 << 20) << "long enough for several parts";

    const std::optional<JournalText> text = JournalReader::read(bytes, "entries");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->schemaVersion, 1);
    ASSERT_EQ(text->entries.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Stops at the first difference, since one misplaced entry would make those after it fail
        // as well.
        ASSERT_EQ(text->entries[i], entries[i]) << i;
        ASSERT_EQ(text->texts[i], texts[i]) << i;
    }

    const qsizetype length = bytes.size();
    // Entry 0 failed, so the first "completed" is in entry 1; entry 25,999 completed, so the last
    // is in the final entry. The 11 bytes replaced are the word with its two quotes. The last
    // fault puts text that looks like a boundary between entries behind a complete document, where
    // a search for an entry's start could find it.
    const std::pair<const char*, QByteArray> faults[] = {
        {"a status of another case early", changed(bytes, "\"completed\"", "\"Completed\"")},
        {"a status of another case late",
         QByteArray(bytes).replace(bytes.lastIndexOf("\"completed\""), 11, "\"Completed\"")},
        {"a cut near the end", bytes.first(length - 100)},
        {"an entry's start after the document", bytes + "},\n    {\"operation\": {}}"},
    };
    for (const auto& [name, faulty] : faults) {
        EXPECT_FALSE(JournalReader::read(faulty, "entries")) << name;
    }
}
