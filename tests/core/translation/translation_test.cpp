#include "core/ai/ai_notes.h"
#include "core/operations/refusal_texts.h"
#include "core/translation/translation.h"
#include "core/translation/translation_tables.h"

#include <gtest/gtest.h>

#include <set>

using namespace kivo;

namespace {
const QString kReady = QStringLiteral(u"Sẵn sàng");
const QString kCompleted = QStringLiteral(u"Hoàn tất");

bool normalized(const QString& text) {
    return text == text.normalized(QString::NormalizationForm_C);
}
} // namespace

// What a table entry must be for its text to reach the screen whole: held once, in the form texts are
// looked up in (NFC), with a Vietnamese text that is NFC and not empty. No sizes: the tables grow with
// every text the records learn to keep.
TEST(Translation, TablesHoldEveryLabelAndRecordedTextOnce) {
    std::set<QString> keys;
    for (const auto& [english, vietnamese] : translation_tables::labels()) {
        EXPECT_TRUE(keys.insert(english).second) << english.toStdString();
        EXPECT_TRUE(normalized(english) && normalized(vietnamese) && !vietnamese.isEmpty()) << english.toStdString();
        EXPECT_EQ(kivoVietnamese(english), vietnamese) << english.toStdString();
        EXPECT_EQ(kivoMessageVietnamese(english), vietnamese) << english.toStdString();
    }
    std::set<QString> recorded;
    const QString name = QStringLiteral(u"Ảnh 01: bản cuối.png");
    for (const auto& [english, vietnamese] : translation_tables::recordedTexts()) {
        EXPECT_TRUE(recorded.insert(english).second) << english.toStdString();
        EXPECT_TRUE(normalized(english) && normalized(vietnamese) && !vietnamese.isEmpty()) << english.toStdString();
        // A name stands in one place of both forms, or in neither.
        const qsizetype places = english.count(QStringLiteral("%1"));
        EXPECT_LE(places, 1) << english.toStdString();
        EXPECT_EQ(vietnamese.count(QStringLiteral("%1")), places) << english.toStdString();
        EXPECT_EQ(kivoMessageVietnamese(QString(english).replace(QStringLiteral("%1"), name)),
                  QString(vietnamese).replace(QStringLiteral("%1"), name))
            << english.toStdString();
    }
}

TEST(Translation, LabelsMatchTheWholeTextExactly) {
    EXPECT_EQ(kivoVietnamese("Ready"), kReady);
    EXPECT_EQ(kivoMessageVietnamese("Ready"), kReady);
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
    EXPECT_EQ(kivoMessageVietnamese(RefusalTexts::possiblyActive().recorded.normalized(QString::NormalizationForm_D)),
              RefusalTexts::possiblyActive().shown);
    const QString untranslatedDecomposed = QString::fromUtf16(u"Te\u0302\u0323p");
    EXPECT_EQ(kivoMessageVietnamese(untranslatedDecomposed), untranslatedDecomposed) << "shown as it came";
}

TEST(Translation, LabelStepStopsTheMessageTranslation) {
    EXPECT_EQ(kivoMessageVietnamese("completed"), kCompleted);
}

// A text a record keeps is translated whole, with the name it carries kept as it is, or not at all:
// no sentence comes out part English, part Vietnamese, and what the engine says in Vietnamese is shown
// as it is.
TEST(Translation, ARecordedTextIsTranslatedWholeOrNotAtAll) {
    const std::pair<QString, QString> cases[] = {
        {"Name conflict: Poster final.psd already exists. Nothing was overwritten.",
         QStringLiteral(u"Trùng tên: Poster final.psd đã tồn tại. Chưa ghi đè tệp nào.")},
        {"Source is missing, symbolic, or not a regular file: a.png",
         QStringLiteral(u"Không còn là tệp thông thường (đã mất, là liên kết tượng trưng hoặc thư mục): a.png")},
        // The name may hold what the text around it says.
        {"Destination folder is inaccessible or not writable: /p/ already exists. Nothing was overwritten.",
         QStringLiteral(u"Không ghi được vào thư mục đích: /p/ already exists. Nothing was overwritten.")},
        {"Interrupted operation; no retry. Inspect source and destination.",
         QStringLiteral(u"Thao tác bị gián đoạn; không tự làm lại. Hãy kiểm tra tệp ở nơi cũ và nơi mới.")},
        // Inside another sentence, or with a name where there is none, a recorded text is not one.
        {"a.png: Possibly active — left untouched.", "a.png: Possibly active — left untouched."},
        {"Possibly active — left untouched. Scan again.", "Possibly active — left untouched. Scan again."},
        {"Name conflict:  already exists. Nothing was overwritten.",
         "Name conflict:  already exists. Nothing was overwritten."},
        {QStringLiteral(u"a.png: Không có quyền truy cập"), QStringLiteral(u"a.png: Không có quyền truy cập")},
        {"", ""},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(kivoMessageVietnamese(text), shown) << text.toStdString();
    }
}

// The provider's refusal carries its status, so it is read back and told by what the status means: a
// failing service is never blamed on the key, and whatever the status, the line is Vietnamese and
// names it.
TEST(Translation, TheProvidersRefusalReadsByWhatItsStatusMeans) {
    for (int status = 100; status <= 599; ++status) {
        const QString note = AINotes::rejected(status).recorded;
        ASSERT_EQ(AINotes::rejectedStatus(note), status);
        const QString shown = kivoMessageVietnamese(note);
        EXPECT_TRUE(shown.contains(QString("(HTTP %1)").arg(status))) << shown.toStdString();
        EXPECT_FALSE(shown.contains("rejected") || shown.contains("Free Tier")) << shown.toStdString();
        const bool turnsOff = status == 400 || status == 401 || status == 403 || status == 404;
        EXPECT_EQ(shown.contains(QStringLiteral(u"Đã tắt AI trực tuyến")), turnsOff) << status;
        EXPECT_EQ(shown.contains(QStringLiteral(u"từ chối khóa API")), status == 401 || status == 403) << status;
        if (status >= 500) {
            EXPECT_TRUE(shown.startsWith(QStringLiteral(u"Dịch vụ Gemini đang gặp lỗi"))) << status;
        }
        if (status >= 300 && status < 400) {
            EXPECT_TRUE(shown.contains(QStringLiteral(u"chuyển hướng"))) << status;
        }
    }
    const QString written = AINotes::rejected(401).recorded;
    for (const QString& other : {written + " ", " " + written, QString(written).replace("401", "+401"),
                                 QString(written).replace("401", " 401"), QString(written).replace("401", "4010"),
                                 QString(written).replace("401", ""), QString(written).replace("401", "4a1")}) {
        EXPECT_EQ(AINotes::rejectedStatus(other), std::nullopt) << other.toStdString();
    }
}
