#include "core/ai/remembered_key_store.h"
#include "core/base/errors.h"
#include "core/engine/engine_worker.h"
#include "support/special_files.h"
#include "support/temp_dir.h"
#include "support/thrown_text.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

using namespace kivo;
using namespace kivo::testing;

namespace {

// A keyring that holds a key.
class KeyringWithAKey final : public AIKeyStore {
public:
    std::optional<QString> read() override { return QStringLiteral("key"); }
    void save(const QString&) override {}
    void forget() override {}
};

mode_t kindAt(const FilePath& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.nativeBytes().c_str(), &info), 0);
    return info.st_mode & S_IFMT;
}

// What the user is told once the engine met the item: the refusal of its start, or what the engine
// that started says of the document's feature.
using Outcome = std::function<QString(const FilePath& data)>;

QString refusedStart(const FilePath& data) {
    return thrownText([&] { EngineWorker engine(data); });
}

QString scanned(const FilePath& data) {
    EngineWorker engine(data);
    return thrownText([&] { engine.service<Folders>().scan(); });
}

} // namespace

// Each document of the data folder with something in its place that is not a regular file, or a file
// far larger than any document of its kind: the engine never waits on it and never reads it. Where the
// document is one the engine cannot start without, the start is refused with the reason, which names
// the file; where it belongs to one feature, that feature alone is off with its notice; what is only
// remembered is done without. The item is left as it was found.
TEST(EngineSpecialItems, NoDocumentInAnotherItemsPlaceIsWaitedOnOrRead) {
    const QString journalBound = QStringLiteral("1 GB");
    const QString settingsBound = QStringLiteral("100 MB");
    const auto refusal = [](const char* name, const QString& bound) {
        return [=](SpecialItem item) { return refusalOf(item, QString::fromUtf8(name), bound); };
    };
    const auto always = [](const QString& text) { return [=](SpecialItem) { return text; }; };
    struct Document {
        const char* name;
        Outcome outcome;
        std::function<QString(SpecialItem)> told;
    };
    const Document documents[] = {
        {"state.json", refusedStart, refusal("state.json", journalBound)},
        {"journal.json", refusedStart, refusal("journal.json", journalBound)},
        {"journal.json.log", refusedStart, refusal("journal.json.log", journalBound)},
        {"studio.json", refusedStart, refusal("studio.json", settingsBound)},
        {"deferred-names.json", refusedStart, refusal("deferred-names.json", settingsBound)},
        {"online-ai.json",
         [](const FilePath& data) { return EngineWorker(data).snapshot().aiStorageIssue.value_or(QString()); },
         always(QStringLiteral("Không dùng được dữ liệu AI trực tuyến. Hãy khôi phục online-ai.json từ bản sao lưu. "
                               "Việc sắp xếp tệp vẫn hoạt động."))},
        {"zip-cleanup.json",
         [](const FilePath& data) { return EngineWorker(data).snapshot().zipCleanupStatus.value_or(QString()); },
         always(QStringLiteral("Không đọc được sổ dọn ZIP. Chưa dọn tệp nào; tắt rồi bật lại quy tắc để khởi tạo "
                               "lại."))},
        // The scan reads the handoff journal to settle interrupted handoffs, and fails with its reason.
        {"handoff-journal.json", scanned, refusal("handoff-journal.json", journalBound)},
        // A session or a notice that cannot be read gives nothing back, and the scan goes on.
        {"workspace.json", scanned, always(QString())},
        {"notices.json", scanned, always(QString())},
        // A marker that cannot be read sends the question to the keyring.
        {"ai-key-stored",
         [](const FilePath& data) {
             EngineServices services;
             services.aiKeys = std::make_shared<RememberedAIKeyStore>(std::make_shared<KeyringWithAKey>(), [data] {
                 return data.appending(QStringLiteral("ai-key-stored"));
             });
             return EngineWorker(data, services).snapshot().aiHasKey ? QStringLiteral("a key") : QStringLiteral("none");
         },
         always(QStringLiteral("a key"))},
    };
    for (const Document& document : documents) {
        for (const SpecialItem item : specialItems()) {
            SCOPED_TRACE(std::string(document.name) + " as " + describe(item));
            const TempDir dir;
            const FilePath data = dir / "Kivo";
            // A data folder used before: its lock and a journal are there.
            writeFile(data.appending("session.lock"));
            writeFile(data.appending("journal.json"), "{\"schemaVersion\": 1, \"entries\": []}");
            const FilePath path = data.appending(QString::fromUtf8(document.name));
            if (document.name == std::string("journal.json")) {
                ::unlink(path.nativeBytes().c_str());
            }
            makeSpecialItem(item, path, sparseSize);
            const mode_t before = kindAt(path);
            bool waited = false;
            const QString told = withoutWaitingOn(
                path, [&] { return document.outcome(data); }, waited);
            EXPECT_FALSE(waited) << "waited on the item";
            EXPECT_EQ(told, document.told(item));
            EXPECT_EQ(kindAt(path), before) << "left as found";
        }
    }
}
