/*
 * Checks the Vietnamese shown for the program's English texts. A message is first looked up whole
 * among the labels; only if none matches are the batch summary and the known fragments inside it
 * replaced, and the rest, such as file names, stays as it came. The first test guards the tables
 * themselves, above all the order of the fragments on which the replacement depends. Later tests
 * pass in messages, several of them taken from the functions that produce them, and look for the
 * expected Vietnamese or for leftover English.
 */
#include "core/ai/ai_key_texts.h"
#include "core/ai/ai_notes.h"
#include "core/ai/ai_preview_texts.h"
#include "core/metadata/project_inventory.h"
#include "core/text/translation.h"
#include "core/text/translation_tables.h"

#include <gtest/gtest.h>

#include <set>

using namespace kivo;

namespace {
const QString kReady = QStringLiteral(u"Sẵn sàng");
const QString kCompleted = QStringLiteral(u"Hoàn tất");
} // namespace

TEST(Translation, TablesHoldEveryLabelAndFragmentOnce) {
    const auto& labels = translation_tables::labels();
    const auto& fragments = translation_tables::messageFragments();
    // The sizes are pinned, so adding or removing a table entry has to be matched by a change
    // here.
    EXPECT_EQ(labels.size(), 52u);
    EXPECT_EQ(fragments.size(), 162u);
    std::set<QString> keys;
    for (const auto& [english, vietnamese] : labels) {
        // insert reports false for a key already in the set, which exposes a label listed twice.
        EXPECT_TRUE(keys.insert(english).second) << english.toStdString();
        EXPECT_EQ(kivoVietnamese(english), vietnamese) << english.toStdString();
        EXPECT_EQ(kivoMessageVietnamese(english), vietnamese) << english.toStdString();
    }
    // Each fragment must come before any fragment it contains, or the shorter one would break it up.
    for (size_t later = 0; later < fragments.size(); ++later) {
        for (size_t earlier = 0; earlier < later; ++earlier) {
            EXPECT_FALSE(fragments[later].first.contains(fragments[earlier].first))
                << fragments[later].first.toStdString() << " is cut up by " << fragments[earlier].first.toStdString();
        }
    }
}

TEST(Translation, LabelsMatchTheWholeTextExactly) {
    EXPECT_EQ(kivoVietnamese("Ready"), kReady);
    EXPECT_EQ(kivoMessageVietnamese("Ready"), kReady);
    // Another case, a space on either side, an empty text and an unknown one all miss the labels,
    // and both functions hand them back unchanged.
    for (const char* unknown : {"ready", "Ready ", " Ready", "", "Something else"}) {
        EXPECT_EQ(kivoVietnamese(unknown), unknown);
        EXPECT_EQ(kivoMessageVietnamese(unknown), unknown);
    }
    EXPECT_EQ(kivoVietnamese("active"), kivoVietnamese("Working")) << "two labels may share a text";
}

TEST(Translation, CanonicallyEquivalentTextsFindTheSameLabel) {
    const QString decomposed = QString::fromUtf16(u"Ambiguous competing project \u2014 review required")
                                   .normalized(QString::NormalizationForm_D);
    EXPECT_EQ(kivoVietnamese(decomposed), QStringLiteral(u"Nhiều dự án tương đồng, cần xác nhận"));
    // The circumflex stands before the dot below, an order that both composing and decomposing
    // would change. Equality therefore shows that the original text is returned, not a normalized
    // copy used for the lookup.
    const QString untranslatedDecomposed = QString::fromUtf16(u"Te\u0302\u0323p");
    EXPECT_EQ(kivoMessageVietnamese(untranslatedDecomposed), untranslatedDecomposed) << "shown as it came";
}

TEST(Translation, LabelStepStopsTheMessageTranslation) {
    // The whole text is a label, so its translation is the final answer and the fragments are not
    // applied to it.
    EXPECT_EQ(kivoMessageVietnamese("completed"), kCompleted);
}

TEST(Translation, BatchSummaryIsRewrittenOnlyWhenNothingWasOverwritten) {
    // The three counts are carried over as they are, while the wording and the punctuation between
    // them change.
    const QString summary = QStringLiteral(u"12 hoàn tất \u00b7 0 bỏ qua \u00b7 0 lỗi \u00b7 Không ghi đè");
    EXPECT_EQ(kivoMessageVietnamese("12 completed, 0 skipped, 0 failed. 0 overwritten."), summary);
    EXPECT_EQ(kivoMessageVietnamese("Batch done: 12 completed, 0 skipped, 0 failed. 0 overwritten. Thanks"),
              "Batch done: " + summary + " Thanks");
    // Two summaries in one message are each rewritten with their own counts, so the replacement
    // does not stop at the first match or stretch across both.
    EXPECT_EQ(kivoMessageVietnamese("3 completed, 1 skipped, 2 failed. 0 overwritten. 4 completed, 0 skipped, 0 "
                                    "failed. 0 overwritten."),
              QStringLiteral(u"3 hoàn tất \u00b7 1 bỏ qua \u00b7 2 lỗi \u00b7 Không ghi đè") + " " +
                  QStringLiteral(u"4 hoàn tất \u00b7 0 bỏ qua \u00b7 0 lỗi \u00b7 Không ghi đè"));
    // "10 overwritten." ends in the very text "0 overwritten.", so the zero has to follow directly
    // after "failed. ". The colon in the last text shows that the full stop is matched literally
    // and not as any character.
    for (const char* untouched :
         {"12 completed, 0 skipped, 0 failed. 1 overwritten.", "12 completed, 0 skipped, 0 failed. 10 overwritten.",
          "12 completed, 0 skipped, 0 failed: 0 overwritten."}) {
        EXPECT_EQ(kivoMessageVietnamese(untouched), untouched);
    }
}

TEST(Translation, FragmentsAreReplacedLiterallyInTableOrder) {
    struct Case {
        QString english;
        QString vietnamese;
    };
    // The first case has a fragment covering both sentences and gets one joint translation; the
    // second has none, so its two sentences are translated separately. In the file name, count and
    // alias cases, fragments on either side leave the variable part alone. The case with the slash
    // shows that each occurrence of a fragment is replaced, not just the first.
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

TEST(Translation, OnlyTheTypographicApostropheMatches) {
    // With the straight apostrophe neither the general sentence nor the longer fragment matches.
    // Only the ending is translated, and with the wording of the short fragment, not that of the
    // joint one.
    const QString straight = "The operation couldn't be completed. Operation not permitted";
    EXPECT_EQ(kivoMessageVietnamese(straight),
              "The operation couldn't be completed. " + QStringLiteral(u"Không có quyền thực hiện"));
    EXPECT_EQ(kivoMessageVietnamese("The operation couldn't be completed."), "The operation couldn't be completed.");
}

TEST(Translation, PlatformFacilityNamesTheLinuxStandIn) {
    const QString text = kivoMessageVietnamese("File coordination did not authorize the move.");
    EXPECT_FALSE(text.contains("macOS")) << text.toStdString();
    // The English text does not mention macOS either, so the check above would pass on an
    // untranslated message. This one makes sure that a translation took place.
    EXPECT_NE(text, "File coordination did not authorize the move.");
}

TEST(Translation, TheMoversOwnRefusalsReadInVietnameseAroundTheFileName) {
    // The file name stands at the end or in the middle of the message, so the text before and
    // after it has to match as separate fragments. The second case chains several sentences, which
    // must all come out in Vietnamese in their original order.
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
    // The texts come from the functions that supply them, so a change of wording there without a
    // matching translation fails here.
    for (const QString& english : {AIKeyTexts::unavailable(), AIKeyTexts::couldNotUpdate(), AIKeyTexts::couldNotSave(),
                                   AIKeyTexts::couldNotRemove(), AIKeyTexts::forgetLeftStoredKey()}) {
        const QString shown = kivoMessageVietnamese(english);
        // Both checks are needed: the Vietnamese term must appear, and no English mention of the
        // keyring may remain beside it.
        EXPECT_TRUE(shown.contains(QStringLiteral(u"kho khóa"))) << shown.toStdString();
        EXPECT_FALSE(shown.contains(QStringLiteral("keyring"))) << shown.toStdString();
    }
    EXPECT_EQ(kivoMessageVietnamese("Enter a valid Gemini API key in Settings."),
              QStringLiteral(u"Nhập khóa API Gemini hợp lệ trong Cài đặt."));
}

// A document that could not be read is named by what it holds, with its file's name; the reader's own
// detail follows as it came.
TEST(Translation, AnUnreadableDocumentIsNamedInVietnamese) {
    // The file name selects the description: studio.json, journal.json, state.json and
    // deferred-names.json each have their own, with the name kept in brackets. Another file, such
    // as .kivo-handoff.json, gets a general sentence that contains its name. The first case also
    // shows that this works after another translated message, and the journal case that the detail
    // may itself name a file.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral(u"Persistent data could not be loaded. File operations are disabled. The data of studio.json "
                        u"could not be read: expected an object at $."),
         QStringLiteral(u"Không đọc được dữ liệu. Đã khóa thao tác tệp. Không đọc được dữ liệu Công cụ (studio.json): "
                        u"expected an object at $.")},
        {QStringLiteral(
             u"The data of journal.json could not be read: a damaged record (its checksum does not match) at "
             u"journal.json.log, byte 40."),
         QStringLiteral(u"Không đọc được nhật ký thao tác tệp (journal.json): a damaged record (its checksum does not "
                        u"match) at journal.json.log, byte 40.")},
        {QStringLiteral(u"The data of state.json could not be read: expected an integer at $.schemaVersion."),
         QStringLiteral(u"Không đọc được tệp cài đặt và dự án (state.json): expected an integer at $.schemaVersion.")},
        {QStringLiteral(u"The data of deferred-names.json could not be read: expected an object at $."),
         QStringLiteral(u"Không đọc được danh sách gợi ý tên để sau (deferred-names.json): expected an object at $.")},
        {QStringLiteral(u"The data of .kivo-handoff.json could not be read: expected an object at $."),
         QStringLiteral(u"Không đọc được dữ liệu của .kivo-handoff.json: expected an object at $.")},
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
    // The message is taken from the error type itself, so its wording and the translation cannot
    // drift apart unnoticed. The depth limit below is checked from a written-out text.
    EXPECT_EQ(kivoMessageVietnamese(ProjectInventory::TooManyEntries().message()),
              QStringLiteral(u"Dự án có hơn 10.000 mục, quá giới hạn. Chưa tạo bản bàn giao nào."));
    EXPECT_EQ(kivoMessageVietnamese(QStringLiteral(u"Project exceeds the 24-level inventory limit.")),
              QStringLiteral(u"Dự án có hơn 24 cấp thư mục, quá giới hạn."));
}

// The provider's refusal carries its status, so it is read back and told by what the status means: a
// failing service is never blamed on the key, and whatever the status, the line is Vietnamese and
// names it.
TEST(Translation, TheProvidersRefusalReadsByWhatItsStatusMeans) {
    // Goes through the whole range from 100 to 599, so statuses without wording of their own must
    // also give a Vietnamese line that names them.
    for (int status = 100; status <= 599; ++status) {
        const QString note = AINotes::rejected(status);
        // Reading the status back from the note has to work before the translation can be judged
        // by it, so a mismatch ends the test at once.
        ASSERT_EQ(AINotes::rejectedStatus(note), status);
        const QString shown = kivoMessageVietnamese(note);
        EXPECT_TRUE(shown.contains(QString("(HTTP %1)").arg(status))) << shown.toStdString();
        EXPECT_FALSE(shown.contains("rejected") || shown.contains("Free Tier")) << shown.toStdString();
        // Only these four statuses are reported as having switched online AI off. Others, such as
        // 429 or 503, must not claim that.
        const bool turnsOff = status == 400 || status == 401 || status == 403 || status == 404;
        EXPECT_EQ(shown.contains(QStringLiteral(u"Đã tắt AI trực tuyến")), turnsOff) << status;
        // A narrower set than the one above: 400 and 404 switch online AI off, but the text must
        // not say that the key was refused.
        EXPECT_EQ(shown.contains(QStringLiteral(u"từ chối khóa API")), status == 401 || status == 403) << status;
        if (status >= 500) {
            EXPECT_TRUE(shown.startsWith(QStringLiteral(u"Dịch vụ Gemini đang gặp lỗi"))) << status;
        }
        if (status >= 300 && status < 400) {
            EXPECT_TRUE(shown.contains(QStringLiteral(u"chuyển hướng"))) << status;
        }
    }
    const QString written = AINotes::rejected(401);
    // The status is read only from a note that matches exactly, with three plain digits in its
    // place. A space around the note, a sign or space before the number, a fourth digit, no digits
    // or a letter among them gives no status, even where a lenient number parser would accept the
    // form.
    for (const QString& other : {written + " ", " " + written, QString(written).replace("401", "+401"),
                                 QString(written).replace("401", " 401"), QString(written).replace("401", "4010"),
                                 QString(written).replace("401", ""), QString(written).replace("401", "4a1")}) {
        EXPECT_EQ(AINotes::rejectedStatus(other), std::nullopt) << other.toStdString();
    }
}

// Every text online AI puts before the user (a record's note, a refused preparation or sending, a
// preview that cannot be made, the unusable document) reads in Vietnamese.
TEST(Translation, EveryOnlineAITextReadsInVietnamese) {
    // Texts available from AINotes and AIPreviewTexts are called for, so they follow their source.
    // Those written out below have to be kept in step by hand when a message is reworded.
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
        // A single replaced fragment is enough to make the text differ, so this alone would let a
        // half-translated message through. The word list below catches the English that is left.
        EXPECT_NE(shown, english);
        // contains distinguishes case, which is why some words are listed in two forms. Names that
        // stay in Vietnamese sentences, such as Gemini, are not on the list.
        for (const char* word : {"the ", "The ", "request", "answer", "Nothing", "retry", "preview", "Preview",
                                 "online AI", "Online AI", "changed", "Settings", "AI key"}) {
            EXPECT_FALSE(shown.contains(word)) << english.toStdString() << " -> " << shown.toStdString();
        }
    }
}
