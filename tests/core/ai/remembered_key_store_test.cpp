#include "core/ai/ai_key_texts.h"
#include "core/ai/remembered_key_store.h"
#include "core/base/errors.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace kivo;
using kivo::testing::TempDir;

namespace {

// A keyring that writes down every call it gets; `refuses` makes saving and forgetting fail, and
// `unavailable` reading, as a locked keyring does.
class CountingKeyring final : public AIKeyStore {
public:
    std::optional<QString> stored;
    bool refuses = false;
    bool unavailable = false;
    QStringList calls;

    std::optional<QString> read() override {
        calls << "read";
        if (unavailable) throw KivoError(AIKeyTexts::unavailable());
        return stored;
    }
    void save(const QString& key) override {
        calls << "save";
        if (refuses) throw KivoError(AIKeyTexts::couldNotSave());
        stored = key;
    }
    void forget() override {
        calls << "forget";
        if (refuses) throw KivoError(AIKeyTexts::couldNotRemove());
        stored.reset();
    }
};

std::function<FilePath()> marker(const TempDir& dir) {
    return [path = dir / "ai-key"] { return path; };
}

const QString key = QStringLiteral("AIzaSyA-0123456789abcdefghijklmnopqrstu");

} // namespace

// A user who never stored a key: reading, however often, never reaches the keyring, even when it
// holds an item of this program's name that something else put there.
TEST(RememberedAIKeyStore, WithoutAStoredKeyTheKeyringIsNeverAsked) {
    TempDir dir;
    auto keyring = std::make_shared<CountingKeyring>();
    keyring->stored = key;
    RememberedAIKeyStore store(keyring, marker(dir));
    EXPECT_EQ(store.read(), std::nullopt);
    EXPECT_EQ(store.read(), std::nullopt);
    EXPECT_TRUE(keyring->calls.isEmpty()) << keyring->calls.join(' ').toStdString();
}

// Saved once, the key is read from the keyring by every later store over the same data folder (the
// next start), until it is forgotten.
TEST(RememberedAIKeyStore, ASavedKeyIsReadUntilItIsForgotten) {
    TempDir dir;
    auto keyring = std::make_shared<CountingKeyring>();
    RememberedAIKeyStore(keyring, marker(dir)).save(key);
    EXPECT_EQ(RememberedAIKeyStore(keyring, marker(dir)).read(), key);
    RememberedAIKeyStore(keyring, marker(dir)).forget();
    keyring->calls.clear();
    EXPECT_EQ(RememberedAIKeyStore(keyring, marker(dir)).read(), std::nullopt);
    EXPECT_TRUE(keyring->calls.isEmpty());
}

// Each case: whether a key was stored before, then what the refused call leaves for the next start.
TEST(RememberedAIKeyStore, ARefusingKeyringLeavesTheMarkAsItWas) {
    struct Case {
        const char* name;
        bool storedBefore;
        bool forgetting;
        bool readsAfter;
    };
    for (const Case& c :
         {Case{"a first save refused", false, false, false}, Case{"a replacing save refused", true, false, true},
          Case{"forgetting refused", true, true, true}}) {
        TempDir dir;
        auto keyring = std::make_shared<CountingKeyring>();
        RememberedAIKeyStore store(keyring, marker(dir));
        if (c.storedBefore) store.save(key);
        keyring->refuses = true;
        EXPECT_THROW(c.forgetting ? store.forget() : store.save(key), KivoError) << c.name;
        keyring->calls.clear();
        store.read();
        EXPECT_EQ(keyring->calls.contains("read"), c.readsAfter) << c.name;
    }
}

// Forgetting is the user's own act: it reaches the keyring even without a mark, since a key saved
// by an earlier run may still be there.
TEST(RememberedAIKeyStore, ForgettingAlwaysReachesTheKeyring) {
    TempDir dir;
    auto keyring = std::make_shared<CountingKeyring>();
    keyring->stored = key;
    RememberedAIKeyStore(keyring, marker(dir)).forget();
    EXPECT_EQ(keyring->calls, QStringList{"forget"});
    EXPECT_EQ(keyring->stored, std::nullopt);
}

// A key saved by a version that marked nothing: a user with online-AI settings from then still finds
// it, and once found it is marked, so it is read like any saved key. Without such settings the keyring
// stays untouched.
TEST(RememberedAIKeyStore, AKeySavedBeforeMarkingIsFoundAndMarked) {
    TempDir dir;
    auto keyring = std::make_shared<CountingKeyring>();
    keyring->stored = key;
    EXPECT_EQ(RememberedAIKeyStore(keyring, marker(dir), [] { return true; }).read(), key);
    EXPECT_EQ(RememberedAIKeyStore(keyring, marker(dir)).read(), key) << "marked by the read before";

    TempDir without;
    keyring->calls.clear();
    EXPECT_EQ(RememberedAIKeyStore(keyring, marker(without), [] { return false; }).read(), std::nullopt);
    EXPECT_TRUE(keyring->calls.isEmpty());
}

// Online AI used with a key for the session only leaves settings but no key. The keyring is searched
// at most once for a key of a version that marked nothing, and never when the data folder was
// noted before the settings came, as one is at its first start: each later start reads nothing.
// A keyring that could not answer is asked again.
TEST(RememberedAIKeyStore, SettingsWithoutAKeyWakeTheKeyringAtMostOnce) {
    struct Case {
        const char* name;
        bool startedBeforeSettings;
        bool unavailableFirst;
        int reads;
    };
    for (const Case& c : {Case{"a folder started before its settings came", true, false, 0},
                          Case{"settings from a version that noted nothing", false, false, 1},
                          Case{"a keyring that could not answer at first", false, true, 2}}) {
        TempDir dir;
        auto keyring = std::make_shared<CountingKeyring>();
        if (c.startedBeforeSettings) {
            EXPECT_EQ(RememberedAIKeyStore(keyring, marker(dir), [] { return false; }).read(), std::nullopt);
        }
        keyring->unavailable = c.unavailableFirst;
        for (int start = 0; start < 3; ++start) {
            try {
                EXPECT_EQ(RememberedAIKeyStore(keyring, marker(dir), [] { return true; }).read(), std::nullopt)
                    << c.name;
            } catch (const KivoError&) {
                EXPECT_TRUE(c.unavailableFirst && start == 0) << c.name;
            }
            keyring->unavailable = false;
        }
        EXPECT_EQ(keyring->calls.count("read"), c.reads) << c.name;
    }
}

// Once noted as holding no key, the folder still reads a key the user saves later, and reads none
// again, without asking, once the user forgot it; a save the keyring refused leaves the note as it was.
TEST(RememberedAIKeyStore, ANoteOfNoKeyGivesWayToASavedKey) {
    TempDir dir;
    auto keyring = std::make_shared<CountingKeyring>();
    const auto store = [&] { return RememberedAIKeyStore(keyring, marker(dir), [] { return true; }); };
    EXPECT_EQ(store().read(), std::nullopt);
    keyring->refuses = true;
    EXPECT_THROW(store().save(key), KivoError);
    keyring->refuses = false;
    keyring->calls.clear();
    EXPECT_EQ(store().read(), std::nullopt);
    EXPECT_TRUE(keyring->calls.isEmpty()) << "a refused save noted nothing";

    store().save(key);
    EXPECT_EQ(store().read(), key);
    store().forget();
    keyring->calls.clear();
    EXPECT_EQ(store().read(), std::nullopt);
    EXPECT_TRUE(keyring->calls.isEmpty()) << keyring->calls.join(' ').toStdString();
}
