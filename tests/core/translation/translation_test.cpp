/*
 * Checks the English-to-Vietnamese translation from both ends. The first tests inspect the tables
 * themselves for unique keys, normal form, a workable fragment order and intact number places. The
 * later ones pass texts through kivoVietnamese, which looks up whole labels, and
 * kivoMessageVietnamese, which also rewrites parts of a longer message, and compare the result
 * with exact Vietnamese or search it for leftover English. Many inputs come from the functions
 * that produce the messages, while others are written out here and must be kept in step with the
 * engine by hand. The tests share nothing but two constant strings, so they do not depend on
 * running order.
 */
#include "core/ai/ai_key_texts.h"
#include "core/ai/ai_notes.h"
#include "core/ai/ai_preview_texts.h"
#include "core/metadata/project_inventory.h"
#include "core/translation/translation.h"
#include "core/translation/translation_tables.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <set>

using namespace kivo;

namespace {
// Written out here instead of being read from the table, so a changed table entry shows up as a
// failure in the label tests.
const QString kReady = QStringLiteral(u"Sẵn sàng");
const QString kCompleted = QStringLiteral(u"Hoàn tất");
} // namespace

// What a table entry must be for its text to reach the screen whole: held once, in the form texts are
// looked up in (NFC), and given a Vietnamese text that is itself NFC and not empty. No sizes: a table
// grows with every text the engine learns to say.
TEST(Translation, TablesHoldEveryLabelAndFragmentOnceInTheirLookedUpForm) {
    // Both tables are asserted non-empty because the loops below would pass without checking
    // anything if a table came back empty.
    const auto& labels = translation_tables::labels();
    const auto& fragments = translation_tables::messageFragments();
    ASSERT_FALSE(labels.empty());
    ASSERT_FALSE(fragments.empty());
    // Shared by both tables. It uses EXPECT, not ASSERT, so one bad entry does not hide the
    // others, and each failure prints the English key to find the entry by.
    const auto wellFormed = [](const translation_tables::TextPair& entry) {
        const auto& [english, vietnamese] = entry;
        // Trimming first means a key of spaces alone counts as empty too. An empty fragment would
        // be worse than useless, since the empty string is contained in every text.
        EXPECT_FALSE(english.trimmed().isEmpty()) << "an empty key";
        // A key that is not NFC could never equal a text normalized to NFC before the lookup, so
        // the entry would sit in the table without effect.
        EXPECT_EQ(english, english.normalized(QString::NormalizationForm_C)) << english.toStdString();
        EXPECT_FALSE(vietnamese.trimmed().isEmpty()) << english.toStdString();
        EXPECT_EQ(vietnamese, vietnamese.normalized(QString::NormalizationForm_C)) << english.toStdString();
    };
    std::set<QString> keys;
    for (const auto& entry : labels) {
        wellFormed(entry);
        const auto& [english, vietnamese] = entry;
        // insert().second is false when the key is already in the set, so the second of two equal
        // labels is the one reported.
        EXPECT_TRUE(keys.insert(english).second) << english.toStdString();
        // Both functions must give the label's own text. For kivoMessageVietnamese this also
        // proves that no fragment inside a label gets to rewrite it: a label that contains a
        // fragment still comes out as its table entry says.
        EXPECT_EQ(kivoVietnamese(english), vietnamese) << english.toStdString();
        EXPECT_EQ(kivoMessageVietnamese(english), vietnamese) << english.toStdString();
    }
    // A set of its own, because a text may be both a label and a fragment. Only a repeat within
    // one table is an error.
    std::set<QString> fragmentKeys;
    for (const auto& entry : fragments) {
        wellFormed(entry);
        EXPECT_TRUE(fragmentKeys.insert(entry.first).second) << entry.first.toStdString();
    }
    // Each fragment must come before any fragment it contains, or the shorter one would break it up;
    // and no Vietnamese text may hold a fragment applied after it, which would be translated again.
    for (size_t later = 0; later < fragments.size(); ++later) {
        // Visits each pair once, with the earlier entry always the one applied first. For later =
        // 0 the inner loop does nothing, and size_t never has to go below zero.
        for (size_t earlier = 0; earlier < later; ++earlier) {
            // For example, the fragment that joins "The operation couldn’t be completed." with
            // "Operation not permitted" has to stand before "Operation not permitted" alone.
            // Otherwise the short one would turn the tail into Vietnamese first and the long key
            // would no longer be found.
            EXPECT_FALSE(fragments[later].first.contains(fragments[earlier].first))
                << fragments[later].first.toStdString() << " is cut up by " << fragments[earlier].first.toStdString();
            // The opposite direction is deliberately not checked: a Vietnamese text may hold the
            // English of an entry applied before it, because that entry's turn has already passed.
            EXPECT_FALSE(fragments[earlier].second.contains(fragments[later].first))
                << fragments[earlier].second.toStdString() << " is translated again by "
                << fragments[later].first.toStdString();
        }
    }
}

// The texts that take numbers keep their places for them.
TEST(Translation, TextsThatTakeNumbersKeepTheirPlaces) {
    // Each entry covers the statuses from first to last with one text, so the failure messages
    // print that range to identify the entry.
    const auto& rejected = translation_tables::rejectedRequestTexts();
    ASSERT_FALSE(rejected.empty());
    for (const auto& entry : rejected) {
        // The one place is where the status goes. With none the user would not see the status, and
        // with two it would appear twice.
        EXPECT_EQ(entry.vietnamese.count(QStringLiteral("%1")), 1) << entry.first << "–" << entry.last;
        // The status is the only number such a text has to show, so a %2 would have nothing to
        // fill it and would reach the screen as written.
        EXPECT_FALSE(entry.vietnamese.contains(QStringLiteral("%2"))) << entry.first << "–" << entry.last;
        EXPECT_EQ(entry.vietnamese, entry.vietnamese.normalized(QString::NormalizationForm_C)) << entry.first;
    }
    const QRegularExpression pattern(translation_tables::batchSummaryPattern());
    // Must hold before the groups are counted: for an invalid pattern captureCount() is -1, so the
    // loop below would run zero times and pass.
    ASSERT_TRUE(pattern.isValid());
    const QString rewrite = translation_tables::batchSummaryTemplate();
    // Starts at 1 because group 0 is the whole match. arg() turns "\\%1" into the back-reference
    // for the group, so with three groups the template must hold \1, \2 and \3 once each; a
    // missing one would drop a count from the summary.
    for (int group = 1; group <= pattern.captureCount(); ++group) {
        EXPECT_EQ(rewrite.count(QStringLiteral("\\%1").arg(group)), 1) << group;
    }
    // A reference one past the last group has no captured text behind it, so it could not be
    // replaced by a number.
    EXPECT_FALSE(rewrite.contains(QStringLiteral("\\%1").arg(pattern.captureCount() + 1)));
}

// Label lookup takes the text as it is, without trimming it or folding its case. A caller that
// adds a space or changes a capital gets its own text back.
TEST(Translation, LabelsMatchTheWholeTextExactly) {
    EXPECT_EQ(kivoVietnamese("Ready"), kReady);
    EXPECT_EQ(kivoMessageVietnamese("Ready"), kReady);
    // Each differs from "Ready" in one respect or is unknown altogether. They also hold no
    // fragment, so the message function must return them unchanged; the empty text must come back
    // empty.
    for (const char* unknown : {"ready", "Ready ", " Ready", "", "Something else"}) {
        EXPECT_EQ(kivoVietnamese(unknown), unknown);
        EXPECT_EQ(kivoMessageVietnamese(unknown), unknown);
    }
    // Only the keys have to be unique. Two different English labels may lead to the same
    // Vietnamese, so the table cannot be read backwards to recover the English.
    EXPECT_EQ(kivoVietnamese("active"), kivoVietnamese("Working")) << "two labels may share a text";
}

TEST(Translation, CanonicallyEquivalentTextsFindTheSameLabel) {
    const QString decomposed = QString::fromUtf16(u"Ambiguous competing project \u2014 review required")
                                   .normalized(QString::NormalizationForm_D);
    EXPECT_EQ(kivoVietnamese(decomposed), QStringLiteral(u"Nhiều dự án tương đồng, cần xác nhận"));
    // An e followed by a circumflex and a dot below, which NFC would join into the single letter
    // ệ. QString compares code units, so this passes only if the input itself is returned; handing
    // back the normalized copy made for the lookup would fail.
    const QString untranslatedDecomposed = QString::fromUtf16(u"Te\u0302\u0323p");
    EXPECT_EQ(kivoMessageVietnamese(untranslatedDecomposed), untranslatedDecomposed) << "shown as it came";
}

// "completed" is a label of its own and also a word within the batch summary and other messages.
// Alone it must come out as exactly the label's text, with no later step changing it further.
TEST(Translation, LabelStepStopsTheMessageTranslation) {
    EXPECT_EQ(kivoMessageVietnamese("completed"), kCompleted);
}

TEST(Translation, BatchSummaryIsRewrittenOnlyWhenNothingWasOverwritten) {
    // The three counts are carried over in order, 12, 0 and 0. The fourth number is not, because
    // the rewrite applies only when it is 0 and the words "Không ghi đè" already say so.
    const QString summary = QStringLiteral(u"12 hoàn tất \u00b7 0 bỏ qua \u00b7 0 lỗi \u00b7 Không ghi đè");
    EXPECT_EQ(kivoMessageVietnamese("12 completed, 0 skipped, 0 failed. 0 overwritten."), summary);
    // The summary is found inside a longer message. The words around it stay as they came,
    // including the space before "Thanks", so the match must end at the full stop.
    EXPECT_EQ(kivoMessageVietnamese("Batch done: 12 completed, 0 skipped, 0 failed. 0 overwritten. Thanks"),
              "Batch done: " + summary + " Thanks");
    // Every summary in a message is rewritten with its own counts: 3, 1 and 2 in the first, 4, 0
    // and 0 in the second. A rewrite that stopped after one match, or a pattern that ran across
    // both, would fail here.
    EXPECT_EQ(kivoMessageVietnamese("3 completed, 1 skipped, 2 failed. 0 overwritten. 4 completed, 0 skipped, 0 "
                                    "failed. 0 overwritten."),
              QStringLiteral(u"3 hoàn tất \u00b7 1 bỏ qua \u00b7 2 lỗi \u00b7 Không ghi đè") + " " +
                  QStringLiteral(u"4 hoàn tất \u00b7 0 bỏ qua \u00b7 0 lỗi \u00b7 Không ghi đè"));
    // The second input guards the left edge of the last number: "10 overwritten." ends in "0
    // overwritten.", so a pattern that accepted that 0 would tell the user nothing was overwritten
    // when ten files were. The third shows that the full stop after "failed" must be a real one,
    // so a colon there prevents the match.
    for (const char* untouched :
         {"12 completed, 0 skipped, 0 failed. 1 overwritten.", "12 completed, 0 skipped, 0 failed. 10 overwritten.",
          "12 completed, 0 skipped, 0 failed: 0 overwritten."}) {
        EXPECT_EQ(kivoMessageVietnamese(untouched), untouched);
    }
}

// A fragment is replaced wherever it occurs, and whatever stands between fragments, such as file
// names and counts, is kept. The expected texts are built in pieces to show which parts are
// carried over.
TEST(Translation, FragmentsAreReplacedLiterallyInTableOrder) {
    struct Case {
        QString english;
        QString vietnamese;
    };
    // The first two cases show why table order matters. With "Operation not permitted" the long
    // fragment takes the whole text and gives its own advice on folder permission; with
    // "Permission denied" there is no such long fragment, so the two sentences are translated
    // separately and the space between them stays. The last case shows that a repeated fragment is
    // replaced at each occurrence.
    const Case cases[] = {
        {QString::fromUtf16(u"The operation couldn\u2019t be completed. Operation not permitted"),
         QStringLiteral(u"Không được phép thực hiện. Hãy cấp lại quyền thư mục.")},
        {QString::fromUtf16(u"The operation couldn\u2019t be completed. Permission denied"),
         QStringLiteral(u"Không thể hoàn tất thao tác.") + " " + QStringLiteral(u"Không có quyền truy cập")},
        {"Name conflict: Poster final.psd already exists. Nothing was overwritten.",
         QStringLiteral(u"Trùng tên: ") + "Poster final.psd" + QStringLiteral(u" đã tồn tại. Chưa ghi đè tệp nào.")},
        {"Persistent data could not be loaded. File operations are disabled.",
         QStringLiteral(u"Không đọc được dữ liệu. Đã khóa thao tác tệp.")},
        {"Loaded project inventory and preview metadata released. Reload a project when needed.",
         QStringLiteral(u"Đã giải phóng ảnh xem trước và danh sách tệp.")},
        {"Loaded 42 project files. Sources unchanged.",
         QStringLiteral(u"Đã tải ") + "42" + QStringLiteral(u" tệp dự án. Giữ nguyên nguồn.")},
        {"Alias: ab, Rejected token: cd",
         QStringLiteral(u"Tên viết tắt: ") + "ab, " + QStringLiteral(u"Từ khóa đã từ chối: ") + "cd"},
        {"A handoff with this name exists. Choose another export folder; nothing was overwritten.",
         QStringLiteral(u"Đã có gói bàn giao cùng tên. Hãy chọn thư mục xuất khác; chưa ghi đè gì.")},
        {"Private staging retained: Private directory changed before empty-folder removal.",
         QStringLiteral(u"Đã giữ lại vùng tạm riêng: Thư mục tạm đã thay đổi trước khi xóa thư mục rỗng.")},
        {"Private staging could not be fully measured. Inspect Kivo Storage in Settings before creating another "
         "handoff.",
         QStringLiteral(
             u"Không đo hết được vùng tạm riêng. Hãy xem thẻ Dữ liệu trong Cài đặt trước khi tạo gói bàn giao khác.")},
        {"Operation not permitted / Operation not permitted",
         QStringLiteral(u"Không có quyền thực hiện") + " / " + QStringLiteral(u"Không có quyền thực hiện")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kivoMessageVietnamese(c.english), c.vietnamese) << c.english.toStdString();
    }
}

// The fragment is written with U+2019, and the match compares characters exactly, so the keyboard
// apostrophe U+0027 does not count as the same one.
TEST(Translation, OnlyTheTypographicApostropheMatches) {
    const QString straight = "The operation couldn't be completed. Operation not permitted";
    // Only the tail is translated, and by the short fragment. Its text differs from the one the
    // long fragment gives in the test above, which shows that the long fragment did not match.
    EXPECT_EQ(kivoMessageVietnamese(straight),
              "The operation couldn't be completed. " + QStringLiteral(u"Không có quyền thực hiện"));
    // With no tail to translate, the sentence comes back unchanged, so the short form of the
    // fragment needs the typographic apostrophe as well.
    EXPECT_EQ(kivoMessageVietnamese("The operation couldn't be completed."), "The operation couldn't be completed.");
}

TEST(Translation, PlatformFacilityNamesTheLinuxStandIn) {
    const QString text = kivoMessageVietnamese("File coordination did not authorize the move.");
    EXPECT_FALSE(text.contains("macOS")) << text.toStdString();
    // Needed beside the check above: the English original does not mention macOS either, so a
    // message left untranslated would pass that check alone.
    EXPECT_NE(text, "File coordination did not authorize the move.");
}

TEST(Translation, TheMoversOwnRefusalsReadInVietnameseAroundTheFileName) {
    // The second case is two messages joined: the batch refusal, which ends with a space, and the
    // reason that follows it. Each part has to be translated although neither is the whole text,
    // and a.png must survive between them. The last case goes in and comes out the same, so no
    // fragment may match inside text that is already Vietnamese.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral(u"Source is missing, symbolic, or not a regular file: a.png"),
         QStringLiteral(u"Không còn là tệp thông thường (đã mất, là liên kết tượng trưng hoặc thư mục): a.png")},
        {QStringLiteral(
             u"Batch stopped. This operation may have completed: a.png. Scan to reconcile the journal before "
             u"continuing. Move occurred but directory synchronization failed. Inspect recovery before continuing."),
         QStringLiteral(
             u"Đã dừng lượt sắp xếp. Thao tác này có thể đã xong: a.png. Hãy quét lại để đối chiếu nhật ký trước "
             u"khi làm tiếp. Đã chuyển tệp nhưng chưa đồng bộ được thư mục. Kiểm tra khôi phục trước khi tiếp tục.")},
        {QStringLiteral(u"Interrupted operation; no retry. Inspect source and destination."),
         QStringLiteral(u"Thao tác bị gián đoạn; không tự làm lại. Hãy kiểm tra tệp ở nơi cũ và nơi mới.")},
        {QStringLiteral(u"Interrupted directory operation. Folder preserved; inspect manually."),
         QStringLiteral(u"Tạo thư mục bị gián đoạn. Đã giữ nguyên thư mục; hãy tự kiểm tra.")},
        // A system error already reads in Vietnamese with its file's name, and stays as it is.
        {QStringLiteral(u"a.png: Không có quyền truy cập"), QStringLiteral(u"a.png: Không có quyền truy cập")},
    };
    for (const auto& [english, vietnamese] : cases) {
        EXPECT_EQ(kivoMessageVietnamese(english), vietnamese) << english.toStdString();
    }
}

// What the keyring answers reaches the user in Vietnamese, naming the keyring by its stand-in word.
TEST(Translation, KeyringTextsReadInVietnamese) {
    // The texts are asked from AIKeyTexts, so rewording one there without updating the table fails
    // here. The list's array lives as long as the loop, which keeps the references valid.
    // unavailable() is not in the long message list at the end, so this is where it is covered.
    for (const QString& english : {AIKeyTexts::unavailable(), AIKeyTexts::couldNotUpdate(), AIKeyTexts::couldNotSave(),
                                   AIKeyTexts::couldNotRemove(), AIKeyTexts::forgetLeftStoredKey()}) {
        const QString shown = kivoMessageVietnamese(english);
        // Both checks are needed: the first proves the Vietnamese word is there, the second that
        // the English one did not stay beside it.
        EXPECT_TRUE(shown.contains(QStringLiteral(u"kho khóa"))) << shown.toStdString();
        EXPECT_FALSE(shown.contains(QStringLiteral("keyring"))) << shown.toStdString();
    }
    EXPECT_EQ(kivoMessageVietnamese("Enter a valid Gemini API key in Settings."),
              QStringLiteral(u"Nhập khóa API Gemini hợp lệ trong Cài đặt."));
}

// A document that could not be read is named by what it holds, with its file's name; the reader's own
// detail, written in Vietnamese where it is made, follows as it came.
TEST(Translation, AnUnreadableDocumentIsNamedInVietnamese) {
    // journal.json, state.json, deferred-names.json and studio.json each have a phrase of their
    // own, while another name, such as .kivo-handoff.json, falls back to the general "dữ liệu của"
    // with the name after it. Names that only resemble these must be left alone: journal.json.log
    // in a reader's detail and the path ending in journal.json.log.unread both come through
    // unchanged. Where the opening about persistent data stands in front, it is translated as
    // well.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral(u"Persistent data could not be loaded. File operations are disabled. The data of studio.json "
                        u"could not be read: cần đối tượng tại gốc tài liệu."),
         QStringLiteral(u"Không đọc được dữ liệu. Đã khóa thao tác tệp. Không đọc được dữ liệu Công cụ (studio.json): "
                        u"cần đối tượng tại gốc tài liệu.")},
        {QStringLiteral(u"The data of journal.json could not be read: bản ghi bị hỏng (mã kiểm tra không khớp) tại "
                        u"journal.json.log, byte thứ 40."),
         QStringLiteral(u"Không đọc được nhật ký thao tác tệp (journal.json): bản ghi bị hỏng (mã kiểm tra không khớp) "
                        u"tại journal.json.log, byte thứ 40.")},
        {QStringLiteral(u"The data of state.json could not be read: cần số nguyên tại mục schemaVersion."),
         QStringLiteral(u"Không đọc được tệp cài đặt và dự án (state.json): cần số nguyên tại mục schemaVersion.")},
        {QStringLiteral(u"The data of deferred-names.json could not be read: cần đối tượng tại gốc tài liệu."),
         QStringLiteral(
             u"Không đọc được danh sách gợi ý tên để sau (deferred-names.json): cần đối tượng tại gốc tài liệu.")},
        {QStringLiteral(u"The data of .kivo-handoff.json could not be read: cần đối tượng tại gốc tài liệu."),
         QStringLiteral(u"Không đọc được dữ liệu của .kivo-handoff.json: cần đối tượng tại gốc tài liệu.")},
        {QStringLiteral(u"The data of journal.json could not be read: không phải JSON hợp lệ (lỗi ở dòng 1, cột 1)."),
         QStringLiteral(u"Không đọc được nhật ký thao tác tệp (journal.json): không phải JSON hợp lệ (lỗi ở dòng 1, "
                        u"cột 1).")},
        // A document refused unread says so in Vietnamese where it is made, naming its file.
        {QStringLiteral(u"Persistent data could not be loaded. File operations are disabled. journal.json: Đây là ống "
                        u"dẫn có tên (FIFO), không phải tệp thông thường"),
         QStringLiteral(u"Không đọc được dữ liệu. Đã khóa thao tác tệp. journal.json: Đây là ống dẫn có tên (FIFO), "
                        u"không phải tệp thông thường")},
        {QStringLiteral(u"Persistent data could not be loaded. File operations are disabled. state.json: Tệp lớn "
                        u"2,15 GB, vượt giới hạn 1 GB của loại tệp dữ liệu này"),
         QStringLiteral(u"Không đọc được dữ liệu. Đã khóa thao tác tệp. state.json: Tệp lớn 2,15 GB, vượt giới hạn "
                        u"1 GB của loại tệp dữ liệu này")},
        {QStringLiteral(u"Unreadable journal bytes were kept in /home/a/.local/share/Kivo/journal.json.log.unread. "
                        u"Records after them may be missing; check History."),
         QStringLiteral(u"Đã giữ nguyên phần nhật ký không đọc được trong tệp "
                        u"/home/a/.local/share/Kivo/journal.json.log.unread. Có thể đã mất các bản ghi sau phần đó; "
                        u"hãy kiểm tra Lịch sử.")},
        {QStringLiteral(u"Network unreachable. The request was not sent and does not count toward today's limit."),
         QStringLiteral(u"Không kết nối được mạng. Yêu cầu chưa được gửi và không tính vào lượt hôm nay.")},
    };
    for (const auto& [english, vietnamese] : cases) {
        EXPECT_EQ(kivoMessageVietnamese(english), vietnamese) << english.toStdString();
    }
}

// The inventory's limits, as a handoff or the studio's listing of a project meets them.
TEST(Translation, TheInventoryLimitsReadInVietnamese) {
    // Takes the text from the error itself, so a change to its wording or its limit that the table
    // does not follow fails here. The thousands separator changes too: Vietnamese writes 10.000
    // with a dot.
    EXPECT_EQ(kivoMessageVietnamese(ProjectInventory::TooManyEntries().message()),
              QStringLiteral(u"Dự án có hơn 10.000 mục, quá giới hạn. Chưa tạo bản bàn giao nào."));
    EXPECT_EQ(kivoMessageVietnamese(QStringLiteral(u"Project exceeds the 24-level inventory limit.")),
              QStringLiteral(u"Dự án có hơn 24 cấp thư mục, quá giới hạn."));
}

// The provider's refusal carries its status, so it is read back and told by what the status means: a
// failing service is never blamed on the key, and whatever the status, the line is Vietnamese and
// names it.
TEST(Translation, TheProvidersRefusalReadsByWhatItsStatusMeans) {
    // Runs through every status from 100 to 599, not just those in common use, so a gap between
    // two ranges of the table shows up as a status whose text stays English.
    for (int status = 100; status <= 599; ++status) {
        const QString note = AINotes::rejected(status);
        // Writing and reading the note must be inverse steps, since the Vietnamese is chosen by
        // the status read back from it. ASSERT ends the sweep at the first mismatch, as the checks
        // below would then say nothing useful.
        ASSERT_EQ(AINotes::rejectedStatus(note), status);
        const QString shown = kivoMessageVietnamese(note);
        EXPECT_TRUE(shown.contains(QString("(HTTP %1)").arg(status))) << shown.toStdString();
        EXPECT_FALSE(shown.contains("rejected") || shown.contains("Free Tier")) << shown.toStdString();
        // The statuses after which the text says online AI has been switched off. The comparison
        // below works both ways: 401 must say so, and 429 or 503 must not.
        const bool turnsOff = status == 400 || status == 401 || status == 403 || status == 404;
        EXPECT_EQ(shown.contains(QStringLiteral(u"Đã tắt AI trực tuyến")), turnsOff) << status;
        // Narrower than turnsOff: 400 and 404 also switch online AI off, but their text must not
        // say that the key was refused.
        EXPECT_EQ(shown.contains(QStringLiteral(u"từ chối khóa API")), status == 401 || status == 403) << status;
        // startsWith and not contains, so that a failing service is the first thing the user
        // reads. Together with the checks above, a 503 names the service, shows (HTTP 503) and
        // mentions neither the key nor a switch-off.
        if (status >= 500) {
            EXPECT_TRUE(shown.startsWith(QStringLiteral(u"Dịch vụ Gemini đang gặp lỗi"))) << status;
        }
        if (status >= 300 && status < 400) {
            EXPECT_TRUE(shown.contains(QStringLiteral(u"chuyển hướng"))) << status;
        }
    }
    const QString written = AINotes::rejected(401);
    // Near misses of a real note, none of which may be read as a status. A sign, a space, a fourth
    // digit, a letter or no digits at all must each give nullopt, even where ordinary number
    // parsing might accept the value, and so must extra space around the whole note. replace()
    // changes its string in place, so each variant starts from a fresh copy of written.
    for (const QString& other : {written + " ", " " + written, QString(written).replace("401", "+401"),
                                 QString(written).replace("401", " 401"), QString(written).replace("401", "4010"),
                                 QString(written).replace("401", ""), QString(written).replace("401", "4a1")}) {
        EXPECT_EQ(AINotes::rejectedStatus(other), std::nullopt) << other.toStdString();
    }
}

// Every text online AI puts before the user (a record's note, a refused preparation or sending, a
// preview that cannot be made, the unusable document) reads in Vietnamese.
TEST(Translation, EveryOnlineAITextReadsInVietnamese) {
    // The first entries are asked from the functions that make them. The literals at the end are
    // copies, so a text reworded in the engine has to be changed here too.
    const QString texts[] = {
        AINotes::quotaExhausted(),
        AINotes::cancelled(),
        AINotes::unreachable(),
        AINotes::timedOut(),
        AINotes::connectionLost(),
        AINotes::answerTooLarge(),
        AINotes::invalidAnswer(),
        AINotes::fileChangedAfterUpload(),
        AINotes::failed(),
        AINotes::automaticFailure(),
        AINotes::interrupted(),
        AINotes::renamed(),
        AIPreviewTexts::unsupportedFile(),
        AIPreviewTexts::noDesignPreview(),
        AIPreviewTexts::designTimedOut(),
        AIPreviewTexts::noImagePreview(),
        AIPreviewTexts::tooLargeOrUnavailable(),
        AIPreviewTexts::noPixels(),
        AIPreviewTexts::overOneMegabyte(),
        AIPreviewTexts::exportTooLarge(),
        AIPreviewTexts::exportChanged(),
        "Online AI is disabled, paused, or at its local daily limit.",
        "This saved version was already processed. AI never retries it automatically.",
        "Settings changed. Prepare this AI request again.",
        "Online AI settings changed or preview is too large. Prepare it again.",
        "Choose at most 50 projects with names no longer than 256 bytes.",
        "AI preview or context exceeds its size limit.",
        "Online AI data unavailable. Restore online-ai.json from backup. File organization remains available.",
        "Invalid online AI state.",
        "Enable online AI and choose this approved folder in Settings first.",
        "Save your own Free Tier Gemini key in Settings first.",
    };
    for (const QString& english : texts) {
        const QString shown = kivoMessageVietnamese(english);
        // Catches a text with no translation at all, including one that happens to hold none of
        // the words searched for below.
        EXPECT_NE(shown, english);
        // These are searched as parts of the text and with case, so "request" also finds
        // "requests", while "the " carries a space to avoid matching the start of a longer word. A
        // half-translated message is what this finds.
        for (const char* word : {"the ", "The ", "request", "answer", "Nothing", "retry", "preview", "Preview",
                                 "online AI", "Online AI", "changed", "Settings", "AI key"}) {
            EXPECT_FALSE(shown.contains(word)) << english.toStdString() << " -> " << shown.toStdString();
        }
    }
}

// Every message the engine sends or refuses with reads in Vietnamese wherever the interface shows it
// (the notices, the alert, the studio's and the settings' lines): no English word of it is left. A
// name the message carries stands for %1 and stays as it is.
TEST(Translation, EveryEngineMessageReadsInVietnamese) {
    // %1 marks where a file name, folder or reason goes and is filled in the loop below. Messages
    // with a count hold a sample number, such as 12 files. The space at the end of the batch
    // refusal belongs to the text, because a reason is appended to it. When the engine gains a
    // message, it has to be added here to be covered.
    const QString messages[] = {
        // What the engine reports when it is done.
        QStringLiteral("Handoff created: %1. Original project unchanged. ZIP outputs are not included in Clean Undo."),
        QStringLiteral("Loaded 12 project files. Sources unchanged."),
        QStringLiteral("Loaded project inventory and preview metadata released. Reload a project when needed."),
        QStringLiteral("Private temporary storage: 3 expired staging folders checked."),
        QStringLiteral("Private temporary cleanup deferred: %1"),
        QStringLiteral("Removed private temporary handoff: %1"),
        QStringLiteral("Temporary item retained or partially cleaned: %1"),
        QStringLiteral("Changed or recovery-protected temporary item retained: %1"),
        QStringLiteral("Private staging retained: %1"),
        QStringLiteral("Unexpected files retained in %1."),
        QStringLiteral("Unreadable journal bytes were kept in %1. Records after them may be missing; check History."),
        QStringLiteral("File operations are journaled, but AI reference updates could not be saved. Inspect AI "
                       "suggestions before reusing them."),
        QStringLiteral("Naming hints cover the first 200 approved projects. Rename other files in Studio."),
        QStringLiteral("Folder unavailable: %1"),
        QStringLiteral("Permission revoked or folder unavailable. Reconnect %1."),
        QStringLiteral("Another Kivo instance is running. File operations are disabled in this instance."),
        // What the engine refuses with.
        QStringLiteral("Path is not absolute: %1"),
        QStringLiteral("Cannot open app session lock."),
        QStringLiteral("No application could show the folder: %1"),
        QStringLiteral("No application could open this file."),
        QStringLiteral("Probably must be below Ready, and thresholds must be between 1 and 100."),
        QStringLiteral("Drop a visible file from an approved watched folder. Add its folder in Settings first."),
        QStringLiteral("This file is ignored. Restore ignored files in Settings first."),
        QStringLiteral("Choose an accessible export folder outside this project."),
        QStringLiteral("Project changed or contains active files. Reload and review the handoff again."),
        QStringLiteral("Handoff limit is 20 GB per project."),
        QStringLiteral("Project folder name cannot be used for a safe ZIP filename."),
        QStringLiteral("Private staging could not be fully measured. Inspect Kivo Storage in Settings before creating "
                       "another handoff."),
        QStringLiteral("Private ZIP staging is over 2 GB. Review app temporary cleanup in Settings before creating "
                       "another handoff."),
        QStringLiteral("A handoff with this name exists. Choose another export folder; nothing was overwritten."),
        QStringLiteral("Export must be on the same volume as Kivo's application data."),
        QStringLiteral("No archiver is available to create the handoff."),
        QStringLiteral("Archive creation failed: %1"),
        QStringLiteral("Archive creation failed: libarchive failed without a system reason"),
        QStringLiteral("Project changed during archiving. Nothing was exported; reload before retrying."),
        QStringLiteral("Project changed. Refresh naming hints."),
        QStringLiteral("Unsupported or invalid online AI data."),
        QStringLiteral("Invalid online AI state."),
        QStringLiteral("Choose a local daily cap between 1 and 50 requests."),
        QStringLiteral("Choose only currently approved folders for online AI."),
        QStringLiteral("Reopen this archived project before using online AI."),
        QStringLiteral("File changed. Refresh before using AI."),
        QStringLiteral("File was recently modified. Wait until editing has stopped."),
        QStringLiteral("AI suggestion no longer available."),
        QStringLiteral("AI did not identify an available project. Choose one manually."),
        QStringLiteral("This file is already inside a project. Use reviewed rename only."),
        QStringLiteral("File changed. Refresh before assigning it."),
        QStringLiteral("AI did not return a complete suggestion. Nothing changed."),
        QStringLiteral("AI suggested an unavailable or conflicting project. Nothing changed."),
        QStringLiteral("AI returned an invalid filename or explanation. Nothing changed."),
        QStringLiteral("AI response too large."),
        QStringLiteral("AI suggestion too large."),
        QStringLiteral("AI returned an invalid filename."),
        QStringLiteral("File is not available for rename."),
        QStringLiteral("File changed after sorting. Scan and review before renaming."),
        QStringLiteral("Conflict resolution is unavailable for this operation or folder."),
        QStringLiteral("Project is no longer available."),
        QStringLiteral("Choose a project home and a valid project name."),
        QStringLiteral("A folder with this name already exists. Scan to discover it."),
        QStringLiteral("Reopen the archived project explicitly before assigning a file."),
        QStringLiteral("The Trash is unavailable. Nothing was moved."),
        QStringLiteral("Unsupported or invalid Studio data. Restore a valid backup."),
        QStringLiteral("Invalid Studio limits or schema."),
        QStringLiteral("Reconnect the project home first."),
        QStringLiteral("Reconnect the file's approved folder."),
        QStringLiteral("Reference moved or changed. Refresh and add the current file again."),
        QStringLiteral("Source is missing, symbolic, or not a regular file: %1"),
        QStringLiteral("Project exceeds the 24-level inventory limit."),
        QStringLiteral("Project exceeds the 10,000-entry inventory limit. No partial handoff was prepared."),
        QStringLiteral("Unsupported project entry: %1"),
        QStringLiteral("Review this unsupported link or package before handoff: %1"),
        QStringLiteral("Choose an ordinary project folder, not a package."),
        QStringLiteral("Source identity changed immediately before move. File left untouched."),
        QStringLiteral("Move occurred but directory synchronization failed. Inspect recovery before continuing."),
        QStringLiteral("Directory created but synchronization failed."),
        QStringLiteral("Directory removed but synchronization failed."),
        QStringLiteral("Interrupted operation; no retry. Inspect source and destination."),
        QStringLiteral("Interrupted directory operation. Folder preserved; inspect manually."),
        QStringLiteral("Operation inconsistent with batch."),
        QStringLiteral("Directory entries cannot be supplied in a file plan."),
        QStringLiteral("Undo no longer matches a completed journal operation."),
        QStringLiteral("Two files share a destination in this batch."),
        QStringLiteral("Batch stopped. This operation may have completed: %1. Scan to reconcile the journal before "
                       "continuing. "),
        QStringLiteral("Operation already undone."),
        QStringLiteral("Destination component is not a folder: %1"),
        QStringLiteral("Cannot create folders outside approved access: %1"),
        QStringLiteral("New project must be directly inside the selected project home."),
        QStringLiteral("Unsupported journal version. Operations disabled."),
        QStringLiteral("Operation already recorded. Generate a fresh plan."),
        QStringLiteral("Operation missing from journal."),
        QStringLiteral("Invalid or too-long destination filename."),
        QStringLiteral("No available name. File left untouched."),
        QStringLiteral("Symbolic links are outside Kivo's safe operation scope: /%1"),
        QStringLiteral("Move does not match approved watched-folder and project-home roles."),
        QStringLiteral("Rename must remain in its folder and preserve the extension."),
        QStringLiteral("Folder access is missing or revoked. Reconnect the approved folders."),
        QStringLiteral("Source and destination are identical."),
        QStringLiteral("Name conflict: %1 already exists. Nothing was overwritten."),
        QStringLiteral("Source changed since the plan was created. File left untouched."),
        QStringLiteral("Destination folder is inaccessible or not writable: %1"),
        QStringLiteral("Possibly active — left untouched."),
        QStringLiteral("Cannot open persistent store for synchronization."),
        QStringLiteral("Cannot synchronize persistent store."),
        QStringLiteral("Cannot synchronize store directory."),
        QStringLiteral("Private marker exceeds its size limit."),
        QStringLiteral("Private marker changed or exceeds its size limit."),
        QStringLiteral("Invalid private archive name."),
        QStringLiteral("Not a private staging directory."),
        QStringLiteral("Invalid private archive marker."),
        QStringLiteral("Invalid private marker."),
        QStringLiteral("Private staging marker mismatch."),
        QStringLiteral("Generated archive changed before publication."),
        QStringLiteral("Cleanup review expired. Refresh storage first."),
        QStringLiteral("Cleanup is limited to marked private staging folders."),
        QStringLiteral("Private directory changed."),
        QStringLiteral("Invalid private cleanup path."),
        QStringLiteral("Private temporary file changed."),
        QStringLiteral("Private directory changed before empty-folder removal."),
        QStringLiteral("Private cleanup occurred but synchronization failed. Refresh storage."),
        QStringLiteral("Enter a valid Gemini API key in Settings."),
        AIKeyTexts::couldNotUpdate(),
        AIKeyTexts::couldNotSave(),
        AIKeyTexts::couldNotRemove(),
        AIKeyTexts::forgetLeftStoredKey(),
        AINotes::quotaExhausted(),
        AINotes::rejected(418),
        AINotes::cancelled(),
        AINotes::unreachable(),
        AINotes::timedOut(),
        AINotes::connectionLost(),
        AINotes::answerTooLarge(),
        AINotes::answerNotUnpacked(),
        AINotes::invalidAnswer(),
        AINotes::fileChangedAfterUpload(),
        AINotes::failed(),
        AINotes::automaticFailure(),
        AINotes::interrupted(),
        AINotes::renamed(),
    };
    // Names that read the same in both languages.
    const QStringList kept{"Kivo", "Gemini", "Google", "ZIP", "PNG", "JPG", "JPEG", "PSD", "PSB", "HTTP", "API"};
    // Has a Vietnamese letter, a hyphen, digits and an extension, like a real file name. It is
    // taken out of both texts before they are compared; otherwise its "png" would count as an
    // English word left over.
    const QString name = QStringLiteral(u"Ảnh-01.png");
    // Runs of three or more ASCII letters, so "to", "of" and "24" are not looked at and "24-level"
    // gives "level". Static, so the pattern is built once.
    static const QRegularExpression words(QStringLiteral("[A-Za-z]{3,}"));
    for (const QString& message : messages) {
        // arg() is called only where there is a place to fill, because Qt prints a warning when
        // the string has none.
        const QString english = message.contains(QStringLiteral("%1")) ? message.arg(name) : message;
        QString shown = kivoMessageVietnamese(english);
        shown.remove(name);
        QStringList left;
        // remove() works on a copy, since english is still needed whole for the failure message.
        for (const QRegularExpressionMatch& word : words.globalMatch(QString(english).remove(name))) {
            const QString found = word.captured();
            // The found word consists of letters only, so it needs no escaping. The boundaries
            // make it match as a whole word: "app" is not found inside "approved".
            const QRegularExpression whole(QStringLiteral("\\b") + found + QStringLiteral("\\b"));
            // A word counts as left over when it is not a name shared by both languages, is not
            // listed yet and still stands in the translation. "Enter a valid Gemini API key in
            // Settings." becomes "Nhập khóa API Gemini hợp lệ trong Cài đặt.": Gemini and API
            // remain but are exempt, and Enter, valid, key and Settings are gone, so the list
            // stays empty.
            if (!kept.contains(found) && !left.contains(found) && whole.match(shown).hasMatch()) {
                left << found;
            }
        }
        // Checked after all words of the message have been collected, so one failure names every
        // leftover word at once, and the loop goes on to the next message.
        EXPECT_TRUE(left.isEmpty()) << english.toStdString() << "\n  -> " << shown.toStdString() << "\n  keeps "
                                    << left.join(u' ').toStdString();
    }
}
