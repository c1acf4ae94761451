// Every number of every document in the data folder, replaced by a number no double holds (or one
// that underflows): reading the document either gives a value or fails with the codec's DecodeError,
// never with another exception. The documents are the fuzzing seeds (fuzz/seeds/stored_documents),
// which also keeps them readable as the documents grow.

#include "core/ai/ai_state.h"
#include "core/base/json_codec.h"
#include "core/models/app_state.h"
#include "core/operations/journal_entry.h"
#include "core/studio/app_temporary_storage.h"
#include "core/studio/studio_state.h"
#include "core/studio/workspace_session.h"
#include "core/studio/zip_cleanup_ledger.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace kivo;
using json::Json;

namespace {

// "value" when the bytes read as a document, else the text of the exception reading threw.
using Reader = std::function<std::string(const QByteArray&)>;

template <class Document>
Reader reader() {
    return [](const QByteArray& bytes) -> std::string {
        try {
            (void)json::decodeDocument<Document>(bytes);
            return "value";
        } catch (const json::DecodeError& error) {
            return error.what();
        } catch (const std::exception& error) {
            return std::string("another exception: ") + error.what();
        }
    };
}

struct StoredDocument {
    const char* sample;
    Reader read;
};

const StoredDocument documents[] = {
    {"state.json", reader<AppState>()},
    {"state-empty.json", reader<AppState>()},
    {"journal.json", reader<JournalDocument>()},
    {"studio.json", reader<StudioState>()},
    {"online-ai.json", reader<AIState>()},
    {"deferred-names.json", reader<std::map<QString, Instant>>()},
    {"zip-cleanup.json", reader<std::optional<ZipCleanupLedger>>()},
    {"workspace.json", reader<WorkspaceSession>()},
    {"kivo-handoff.json", reader<PrivateHandoffMarker>()},
};

// The JSON pointers of every number in `value`.
void collectNumbers(const Json& value, const Json::json_pointer& at, std::vector<Json::json_pointer>& found) {
    if (value.is_number()) {
        found.push_back(at);
    } else if (value.is_object()) {
        for (const auto& [key, member] : value.items()) collectNumbers(member, at / key, found);
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) collectNumbers(value[i], at / i, found);
    }
}

// The document with the number text `number` written where `at` points.
QByteArray withNumber(Json document, const Json::json_pointer& at, const std::string& number) {
    document[at] = "@number@";
    return QByteArray::fromStdString(document.dump()).replace("\"@number@\"", QByteArray::fromStdString(number));
}

bool isDecodeError(const std::string& outcome) {
    return outcome.starts_with("Không đọc được dữ liệu: ") && outcome.ends_with(".");
}

} // namespace

TEST(StoredDocumentNumbers, BeyondADoubleIsADecodeErrorAndUnderflowIsAValueOrADecodeError) {
    const std::string fourHundredDigits = "7" + std::string(399, '3');
    const std::vector<std::string> overflowing = {"1e400", "-1e400", fourHundredDigits, "-" + fourHundredDigits};
    const std::string underflowing = "1e-400";

    for (const StoredDocument& document : documents) {
        SCOPED_TRACE(document.sample);
        const QByteArray bytes =
            kivo::testing::readFile(FilePath::absolute(KIVO_DOCUMENT_SAMPLES).appending(document.sample));
        ASSERT_EQ(document.read(bytes), "value") << "the sample itself reads";
        const Json parsed = json::parse(bytes);
        std::vector<Json::json_pointer> numbers;
        collectNumbers(parsed, Json::json_pointer(), numbers);
        ASSERT_FALSE(numbers.empty());

        for (const Json::json_pointer& at : numbers) {
            SCOPED_TRACE(at.to_string());
            for (const std::string& number : overflowing) {
                const std::string outcome = document.read(withNumber(parsed, at, number));
                EXPECT_TRUE(isDecodeError(outcome) &&
                            outcome.ends_with(": không phải JSON hợp lệ (có số vượt quá giới hạn "
                                              "đọc được)."))
                    << outcome;
            }
            // A date or a fraction reads it as 0; an integer field refuses a number written as a fraction.
            const std::string outcome = document.read(withNumber(parsed, at, underflowing));
            EXPECT_TRUE(outcome == "value" || isDecodeError(outcome)) << outcome;
        }
    }
}
