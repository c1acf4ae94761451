#pragma once

#include "core/ai/ai_key_rules.h"
#include "core/ai/ai_key_store.h"
#include "core/ai/ai_key_texts.h"
#include "core/base/errors.h"
#include "core/base/json_codec.h"
#include "core/base/sys_calls.h"
#include "core/engine/engine_worker.h"
#include "core/metadata/metadata.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kivo::testing {

// A keyring in memory that can be locked or made to refuse a removal.
class FakeKeyStore final : public AIKeyStore {
public:
    std::optional<QString> stored;
    bool locked = false;
    bool refusesRemoval = false;
    int removals = 0;

    std::optional<QString> read() override {
        if (locked) throw KivoError(AIKeyTexts::unavailable());
        return stored;
    }
    void save(const QString& key) override {
        AIKeyRules::validate(key);
        if (locked) throw KivoError(AIKeyTexts::couldNotSave());
        stored = key;
    }
    void forget() override {
        ++removals;
        if (refusesRemoval) throw KivoError(AIKeyTexts::couldNotRemove());
        stored.reset();
    }
};

inline const QString notReadyText = "Bật AI và chọn thư mục được gửi ảnh trong Cài đặt.";
inline const QString limitText = "AI trực tuyến đang tắt, đang tạm dừng hoặc đã hết lượt hôm nay.";

// An engine over a watched inbox and a project home with online AI switched on for both, a stored key,
// a pinned zone seven hours east of UTC, and a picture in the inbox an hour old.
class AIEngineTest : public EngineFixture {
protected:
    std::shared_ptr<FakeKeyStore> keys = std::make_shared<FakeKeyStore>();
    const QString key = "test_key_0123456789-abcdef";
    const QTimeZone zone = QTimeZone(7 * 3600);
    const QByteArray jpeg = QByteArray("\xFF\xD8\xFF\xE0 preview");
    FilePath picture = inbox / "poster.png";

    void SetUp() override {
        keys->stored = key;
        services.aiKeys = keys;
        services.timeZone = zone;
        startWithFolders();
        engine->service<OnlineAI>().configureAI(ready());
        fileAt(picture, 3600);
    }

    void TearDown() override { sys::testing::reset(); }

    AIConfiguration ready(std::int64_t limit = 10) const {
        AIConfiguration configuration;
        configuration.enabled = true;
        configuration.freeTierConfirmed = true;
        configuration.dataUseAcknowledged = true;
        configuration.dailyLimit = limit;
        configuration.allowedFolders = {inbox.path(), home.path()};
        return configuration;
    }

    // The file as a scan would list it now.
    static FileRecord recordOf(const FilePath& path) { return Metadata::record(path, path.parent()); }

    FilePath aiDocument() const { return data / "online-ai.json"; }
    AIState onDisk() const { return json::decodeDocument<AIState>(readFile(aiDocument())); }
    AIState ai() { return engine->snapshot().ai; }

    AIDraft draft(const FilePath& path) {
        const AIPreparation preparation = engine->service<OnlineAI>().beginPrepareAI(recordOf(path));
        return engine->service<OnlineAI>().finishPrepareAI(preparation, jpeg);
    }

    // A restart with the state document changed on disk first (projects, their dates and statuses).
    void editState(const std::function<void(AppState&)>& edit) {
        engine.reset();
        const FilePath document = data / "state.json";
        AppState state = json::decodeDocument<AppState>(readFile(document));
        edit(state);
        writeFile(document, json::encodeDocument(state));
        start();
    }

    // The model's answer naming the project (or "unknown") with the stem "Suggested".
    static QByteArray answer(const std::optional<Uuid>& project) {
        const json::Json output = {{"project_id", project ? uuidText(*project).toStdString() : "unknown"},
                                   {"category", "Export"},
                                   {"stem", "Suggested"},
                                   {"reason", "A poster."},
                                   {"confidence", "high"}};
        const json::Json part = {{"text", output.dump()}};
        const json::Json candidate = {{"content", {{"parts", json::Json::array({part})}}}, {"finishReason", "STOP"}};
        return QByteArray::fromStdString(json::Json({{"candidates", json::Json::array({candidate})}}).dump());
    }

    // A request for the file sent and answered with advice for the project; returns the record's id.
    Uuid suggest(const FilePath& path, const std::optional<Uuid>& project) {
        const AIRequest request = engine->service<OnlineAI>().beginSendAI(draft(path));
        engine->service<OnlineAI>().finishSendAI(request, answer(project));
        return request.recordID;
    }

    static AIRecord recordWithID(const AIState& state, const Uuid& id) {
        return *std::ranges::find(state.records, id, &AIRecord::id);
    }
};

} // namespace kivo::testing
