// These tests change a real keyring. They run only inside private_keyring_session, which gives them
// one of their own; the no-bus case runs outside it with the bus address pointing nowhere.
#include "platform/secret_store/secret_service_key_store.h"

#include "../scoped_environment.h"
#include "core/ai/ai_key_texts.h"
#include "core/engine/engine_worker.h"
#include "support/temp_dir.h"
#include "support/thrown_text.h"

#include <QDirIterator>
#include <QFile>

#include <libsecret/secret.h>

#include <gtest/gtest.h>

using namespace kivo;
using namespace std::chrono_literals;
using kivo::testing::ScopedEnvironment;
using kivo::testing::TempDir;
using kivo::testing::thrownText;

namespace {

// Both keys must pass the store's own check, since the tests expect saving them to succeed. They
// differ so that a read shows which save took effect.
const QString key = QStringLiteral("AIza_Sy-keyring-test-0123456789");
const QString otherKey = QStringLiteral("AIza_Sy-another-key-9876543210");

// Short enough that a hang would show within the CTest entry's time limit, long enough for a real
// keyring on a busy machine.
constexpr auto testTimeout = 5s;

// The item as other programs see it: found by these two attributes alone.
const SecretSchema* itemSchema() {
    // Built once, on the first call. The zeroed struct matters: libsecret reads the attribute
    // array up to the first entry without a name, so the two filled entries end the list
    // themselves.
    static const SecretSchema schema = [] {
        SecretSchema made{};
        made.name = "app.kivo.test.Item";
        // Without this flag libsecret also matches on the schema's name, and an item saved under
        // another schema name would not be found.
        made.flags = SECRET_SCHEMA_DONT_MATCH_NAME;
        made.attributes[0] = {"service", SECRET_SCHEMA_ATTRIBUTE_STRING};
        made.attributes[1] = {"account", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return made;
    }();
    return &schema;
}

// The caller owns the returned table and releases it, here through g_autoptr. The closing nullptr
// ends the variable argument list.
GHashTable* itemAttributes() {
    return secret_attributes_build(itemSchema(), "service", "app.kivo.gemini", "account", "user-api-key", nullptr);
}

// Returns a reference the caller must release. A failure is recorded with EXPECT, because gtest's
// ASSERT cannot be used in a function that returns a value; the caller then gets null.
SecretService* keyring() {
    g_autoptr(GError) error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
    EXPECT_NE(service, nullptr) << (error ? error->message : "");
    return service;
}

int itemCount() {
    g_autoptr(SecretService) service = keyring();
    g_autoptr(GHashTable) attributes = itemAttributes();
    // SECRET_SEARCH_ALL asks for every match; without it one item at most comes back and a
    // duplicate would go unnoticed. Locked items are listed too, and nothing is unlocked because
    // no flag asks for it.
    GList* items = secret_service_search_sync(service, itemSchema(), attributes, SECRET_SEARCH_ALL, nullptr, nullptr);
    const int count = int(g_list_length(items));
    g_list_free_full(items, g_object_unref);
    return count;
}

// Stores the item with any bytes at all, as another program could.
void storeRawItem(const QByteArray& bytes) {
    g_autoptr(SecretService) service = keyring();
    g_autoptr(GHashTable) attributes = itemAttributes();
    // The length is passed explicitly, so the bytes need be neither text nor null-terminated.
    SecretValue* value = secret_value_new(bytes.constData(), bytes.size(), "application/octet-stream");
    g_autoptr(GError) error = nullptr;
    // An item with the same attributes in the collection is updated, not joined by a second one,
    // so a test can call this repeatedly and still have one item.
    secret_service_store_sync(service, itemSchema(), attributes, SECRET_COLLECTION_DEFAULT, "raw", value, nullptr,
                              &error);
    // Released before the assertion, which returns from the function when it fails.
    secret_value_unref(value);
    ASSERT_EQ(error, nullptr) << error->message;
}

SecretCollection* defaultCollection(SecretService* service) {
    return secret_collection_for_alias_sync(service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr,
                                            nullptr);
}

// A failed ASSERT leaves only this helper, not the test that called it, so the test checks the
// lock for itself afterwards.
void lockDefaultCollection() {
    g_autoptr(SecretService) service = keyring();
    g_autoptr(SecretCollection) collection = defaultCollection(service);
    ASSERT_NE(collection, nullptr);
    // A list of one element on the stack: there is no list to free, and the collection still
    // belongs to its g_autoptr.
    GList objects{collection, nullptr, nullptr};
    ASSERT_EQ(secret_service_lock_sync(service, &objects, nullptr, nullptr, nullptr), 1);
}

// A missing collection counts as not locked, so a test that expects a lock fails instead of
// passing on nothing.
bool defaultCollectionLocked() {
    g_autoptr(SecretService) service = keyring();
    g_autoptr(SecretCollection) collection = defaultCollection(service);
    return collection != nullptr && secret_collection_get_locked(collection);
}

// A file that is missing or cannot be opened reads as empty.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file under the temporary home that holds `bytes` as they are.
QStringList filesHolding(const QByteArray& bytes) {
    QStringList found;
    // QDir::Hidden is needed to descend into directories such as .local, where the keyring file
    // lies.
    QDirIterator files(qEnvironmentVariable("HOME"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (readAll(path).contains(bytes)) {
            found << path;
        }
    }
    return found;
}

// A Secret Service that never answers: it owns a bus name and drops every call made to it, as a
// keyring stuck behind a prompt would.
class SilentKeyring {
public:
    static constexpr char name[] = "app.kivo.test.SilentKeyring";

    SilentKeyring() {
        g_autoptr(GError) error = nullptr;
        g_autofree gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &error);
        // A connection of its own instead of the process's shared one, so that the filter and the
        // later close do not touch the connection other callers in this process use.
        connection_ =
            g_dbus_connection_new_for_address_sync(address,
                                                   GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                                                   nullptr, nullptr, &error);
        EXPECT_NE(connection_, nullptr);
        // Installed before the name is requested, so no call can arrive at the name and be
        // answered by GDBus with an error.
        g_dbus_connection_add_filter(connection_, &SilentKeyring::drop, nullptr, nullptr);
        g_autoptr(GVariant) reply = g_dbus_connection_call_sync(
            connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
            g_variant_new("(su)", name, 0u), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
        EXPECT_NE(reply, nullptr);
    }

    // Closing the connection makes the bus release the name.
    ~SilentKeyring() {
        g_dbus_connection_close_sync(connection_, nullptr, nullptr);
        g_object_unref(connection_);
    }

private:
    // A GDBus filter owns the message it is given: it returns it to pass it on, or releases it and
    // returns null to drop it. Only incoming calls are dropped, so the reply to RequestName still
    // gets through.
    static GDBusMessage* drop(GDBusConnection*, GDBusMessage* message, gboolean incoming, gpointer) {
        if (incoming && g_dbus_message_get_message_type(message) == G_DBUS_MESSAGE_TYPE_METHOD_CALL) {
            g_object_unref(message);
            return nullptr;
        }
        return message;
    }

    GDBusConnection* connection_ = nullptr;
};

// A keyring of the test's own, emptied of the key before each test.
class PrivateKeyring : public ::testing::Test {
protected:
    SecretServiceKeyStore store{testTimeout};

    void SetUp() override {
        // Comes before the clearing below: a fatal failure here ends SetUp and skips the test
        // body, so no item is removed from a keyring that is not the test's own.
        ASSERT_EQ(qgetenv("KIVO_PRIVATE_KEYRING"), "1") << "run through CTest: these tests change the keyring";
        g_autoptr(SecretService) service = keyring();
        g_autoptr(GHashTable) attributes = itemAttributes();
        secret_service_clear_sync(service, itemSchema(), attributes, nullptr, nullptr);
        // Clearing removes unlocked items only, while the count includes locked ones, so a
        // leftover locked item stops the test here.
        ASSERT_EQ(itemCount(), 0);
    }
};

using LockedKeyring = PrivateKeyring;

} // namespace

TEST_F(PrivateKeyring, SavesReplacesAndForgetsOneItem) {
    EXPECT_EQ(store.read(), std::nullopt);

    store.save(key);
    EXPECT_EQ(store.read(), key);
    store.save(otherKey);
    EXPECT_EQ(store.read(), otherKey);
    EXPECT_EQ(itemCount(), 1) << "saving again replaces the secret of the one item";

    store.forget();
    EXPECT_EQ(itemCount(), 0);
    EXPECT_NO_THROW(store.forget()) << "nothing to forget is no failure";
    EXPECT_EQ(store.read(), std::nullopt);
}

TEST_F(PrivateKeyring, AnInvalidKeyIsRefusedBeforeTheKeyringIsTouched) {
    store.save(key);
    // The trailing space alone makes the key invalid. Reading the first key afterwards shows that
    // the refused save replaced nothing.
    EXPECT_EQ(thrownText([&] { store.save(key + u' '); }), "Nhập khóa API Gemini hợp lệ trong Cài đặt.");
    EXPECT_EQ(store.read(), key);
}

TEST_F(PrivateKeyring, WhatAnotherProgramStoredIsReadAsItIsOrNotAtAll) {
    // Text is handed back unchanged, even when it would not pass as a key: the caller checks it.
    storeRawItem("not a key, but text");
    EXPECT_EQ(store.read(), QStringLiteral("not a key, but text"));

    // The bytes 0xff and 0xfe occur in no valid UTF-8, so this secret cannot be text. The read
    // must throw rather than report that no key is saved.
    storeRawItem(QByteArray("key\xff\xfe", 5));
    EXPECT_EQ(thrownText([&] { store.read(); }), AIKeyTexts::unavailable());
}

TEST_F(PrivateKeyring, TheKeyNeverLiesOnDiskInTheClear) {
    const QString keyrings = qEnvironmentVariable("HOME") + "/.local/share/keyrings/login.keyring";
    const QByteArray before = readAll(keyrings);
    store.save(key);
    // Guards the search below: had nothing reached the disk, finding no file with the key would
    // prove nothing.
    EXPECT_NE(readAll(keyrings), before) << "the keyring wrote the item to its file";
    EXPECT_EQ(filesHolding(key.toUtf8()), QStringList());
}

TEST_F(PrivateKeyring, AnEngineOverTheStoreKnowsAKeyIsSaved) {
    TempDir dir;
    EngineServices services;
    // A second store object, which has only the keyring in common with the fixture's store. Each
    // engine also gets a directory of its own, so the second cannot learn of the key from the
    // first one's files.
    services.aiKeys = std::make_shared<SecretServiceKeyStore>(testTimeout);
    EXPECT_FALSE(EngineWorker(dir / "Before", services).snapshot().aiHasKey);
    store.save(key);
    EXPECT_TRUE(EngineWorker(dir / "After", services).snapshot().aiHasKey);
}

TEST_F(PrivateKeyring, AKeyringThatNeverAnswersEndsEachCallAtTheTimeOut) {
    // Saved while the real keyring still answers. Locals are destroyed in reverse order, so the
    // variable is put back before the silent name leaves the bus.
    store.save(key);
    SilentKeyring silent;
    const ScopedEnvironment redirected("SECRET_SERVICE_BUS_NAME", SilentKeyring::name);
    // Three calls at 300 ms wait about 0.9 s together; at the fixture's 5 s they would take 15 s.
    SecretServiceKeyStore impatient(300ms);
    EXPECT_EQ(thrownText([&] { impatient.read(); }), AIKeyTexts::unavailable());
    EXPECT_EQ(thrownText([&] { impatient.save(otherKey); }), AIKeyTexts::couldNotSave());
    EXPECT_EQ(thrownText([&] { impatient.forget(); }), AIKeyTexts::couldNotRemove());
}

// Its own CTest entry: nothing here can unlock the keyring again without a prompt.
TEST_F(LockedKeyring, NothingIsReadWrittenOrRemovedAndNothingIsUnlocked) {
    store.save(key);
    lockDefaultCollection();
    ASSERT_TRUE(defaultCollectionLocked());

    EXPECT_EQ(thrownText([&] { store.read(); }), AIKeyTexts::unavailable());
    // The text differs from the one for a keyring that cannot be reached or does not answer, where
    // saving gives couldNotSave.
    EXPECT_EQ(thrownText([&] { store.save(otherKey); }), AIKeyTexts::couldNotUpdate());
    EXPECT_EQ(thrownText([&] { store.forget(); }), AIKeyTexts::couldNotRemove());
    // Attributes can be searched while the keyring is locked, so the item is still counted
    // although its secret cannot be read.
    EXPECT_EQ(itemCount(), 1);
    EXPECT_TRUE(defaultCollectionLocked()) << "no call unlocks the keyring or asks to";
}

// Its own CTest entry, outside the private session: the bus address points nowhere.
TEST(NoSessionBus, EveryCallFailsWithItsText) {
    // This test has no fixture to guard it, so it stops here unless the address is the dead one;
    // otherwise the save and forget below could reach a real keyring.
    ASSERT_TRUE(qgetenv("DBUS_SESSION_BUS_ADDRESS").startsWith("unix:path=/nonexistent/"));
    SecretServiceKeyStore store;
    EXPECT_EQ(thrownText([&] { store.read(); }), AIKeyTexts::unavailable());
    EXPECT_EQ(thrownText([&] { store.save(key); }), AIKeyTexts::couldNotSave());
    EXPECT_EQ(thrownText([&] { store.forget(); }), AIKeyTexts::couldNotRemove());
}
