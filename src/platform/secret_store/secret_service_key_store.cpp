#include "platform/secret_store/secret_service_key_store.h"

#include "core/ai/ai_key_rules.h"
#include "core/ai/ai_key_texts.h"
#include "core/base/errors.h"
#include "core/base/utf8.h"

#include <libsecret/secret.h>

#include <memory>
#include <string_view>

namespace kivo {

namespace {

// The item's address in the keyring: other programs and earlier versions find the key by these.
constexpr char serviceName[] = "app.kivo.gemini";
constexpr char accountName[] = "user-api-key";
// What the desktop's keyring manager lists the item as.
constexpr char itemLabel[] = "Khóa AI của Kivo";

struct ObjectRelease {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <class T>
using ObjectPtr = std::unique_ptr<T, ObjectRelease>;

struct ItemListRelease {
    void operator()(GList* items) const { g_list_free_full(items, g_object_unref); }
};
// Null when the search found nothing.
using ItemList = std::unique_ptr<GList, ItemListRelease>;

struct ValueRelease {
    void operator()(SecretValue* value) const { secret_value_unref(value); }
};
using ValuePtr = std::unique_ptr<SecretValue, ValueRelease>;

struct TableRelease {
    void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};

// Found by its service and account alone, so that the schema's own name plays no part in the match.
const SecretSchema* keySchema() {
    static const SecretSchema schema = [] {
        SecretSchema made{};
        made.name = "app.kivo.AIKey";
        made.flags = SECRET_SCHEMA_DONT_MATCH_NAME;
        made.attributes[0] = {"service", SECRET_SCHEMA_ATTRIBUTE_STRING};
        made.attributes[1] = {"account", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return made;
    }();
    return &schema;
}

std::unique_ptr<GHashTable, TableRelease> keyAttributes() {
    std::unique_ptr<GHashTable, TableRelease> attributes(g_hash_table_new(g_str_hash, g_str_equal));
    g_hash_table_insert(attributes.get(), const_cast<char*>("service"), const_cast<char*>(serviceName));
    g_hash_table_insert(attributes.get(), const_cast<char*>("account"), const_cast<char*>(accountName));
    return attributes;
}

// One call to the keyring. Its main context is this thread's default while the call lasts, so every
// callback of libsecret and GDBus arrives here and is run by `await` alone, whatever else the thread's
// event loop does. When the time-out passes, the cancellable fires: the step in flight and every later
// one then end at once with a cancellation, without waiting for the keyring.
class KeyringCall {
public:
    explicit KeyringCall(std::chrono::milliseconds timeout)
        : context_(g_main_context_new()), cancellable_(g_cancellable_new()),
          timer_(g_timeout_source_new(guint(timeout.count()))) {
        g_main_context_push_thread_default(context_);
        g_source_set_callback(timer_, &KeyringCall::onTimeout, cancellable_, nullptr);
        g_source_attach(timer_, context_);
    }

    ~KeyringCall() {
        g_source_destroy(timer_);
        g_source_unref(timer_);
        // Releasing the call's objects leaves clean-up work (a dropped signal subscription) queued
        // here; run it, or it would keep the context and the objects alive for ever.
        while (g_main_context_iteration(context_, FALSE)) {
        }
        g_main_context_pop_thread_default(context_);
        g_object_unref(cancellable_);
        g_main_context_unref(context_);
    }

    KeyringCall(const KeyringCall&) = delete;
    KeyringCall& operator=(const KeyringCall&) = delete;

    GCancellable* cancellable() const { return cancellable_; }

    // Starts one asynchronous step with the callback and data it is given, and runs the context until
    // that step completes. Completion always comes: a pending D-Bus call completes as soon as the
    // cancellable fires.
    template <class Start>
    ObjectPtr<GAsyncResult> await(Start start) {
        GAsyncResult* result = nullptr;
        start(&KeyringCall::onReady, &result);
        while (result == nullptr) {
            g_main_context_iteration(context_, TRUE);
        }
        return ObjectPtr<GAsyncResult>(result);
    }

private:
    static void onReady(GObject*, GAsyncResult* result, gpointer slot) {
        *static_cast<GAsyncResult**>(slot) = G_ASYNC_RESULT(g_object_ref(result));
    }

    static gboolean onTimeout(gpointer cancellable) {
        g_cancellable_cancel(G_CANCELLABLE(cancellable));
        return G_SOURCE_REMOVE;
    }

    GMainContext* context_;
    GCancellable* cancellable_;
    GSource* timer_;
};

// Errors of libsecret and GDBus are only ever dropped: their texts are the keyring's and never reach
// the user or a log.

// A connection of this call's own to the session's Secret Service (never the process-wide shared one,
// whose proxies would stay bound to the first call's context); null when there is none.
ObjectPtr<SecretService> openService(KeyringCall& call) {
    const auto result = call.await([&](GAsyncReadyCallback ready, gpointer slot) {
        secret_service_open(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_NONE, call.cancellable(), ready, slot);
    });
    g_autoptr(GError) error = nullptr;
    return ObjectPtr<SecretService>(secret_service_open_finish(result.get(), &error));
}

// The items holding the key, found without unlocking anything; none when the search failed.
std::optional<ItemList> findItems(KeyringCall& call, SecretService* service, SecretSearchFlags flags) {
    if (service == nullptr) {
        return std::nullopt;
    }
    const auto attributes = keyAttributes();
    const auto result = call.await([&](GAsyncReadyCallback ready, gpointer slot) {
        secret_service_search(service, keySchema(), attributes.get(), flags, call.cancellable(), ready, slot);
    });
    g_autoptr(GError) error = nullptr;
    ItemList items(secret_service_search_finish(service, result.get(), &error));
    if (error != nullptr) {
        return std::nullopt;
    }
    return items;
}

ValuePtr keyValue(const QString& key) {
    const QByteArray bytes = key.toUtf8();
    return ValuePtr(secret_value_new(bytes.constData(), bytes.size(), "text/plain"));
}

// Changing a locked item could mean a prompt to unlock the keyring first, so it is refused at once.
bool replaceSecret(KeyringCall& call, SecretItem* item, const QString& key) {
    if (secret_item_get_locked(item)) {
        return false;
    }
    const ValuePtr value = keyValue(key);
    const auto result = call.await([&](GAsyncReadyCallback ready, gpointer slot) {
        secret_item_set_secret(item, value.get(), call.cancellable(), ready, slot);
    });
    g_autoptr(GError) error = nullptr;
    return secret_item_set_secret_finish(item, result.get(), &error);
}

// A new item in the user's default keyring. Never the session collection: what it holds is gone at
// logout. Nothing is unlocked or created on the way, since either would ask the user.
bool createItem(KeyringCall& call, SecretService* service, const QString& key) {
    const auto found = call.await([&](GAsyncReadyCallback ready, gpointer slot) {
        secret_collection_for_alias(service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, call.cancellable(),
                                    ready, slot);
    });
    g_autoptr(GError) lookupError = nullptr;
    const ObjectPtr<SecretCollection> collection(secret_collection_for_alias_finish(found.get(), &lookupError));
    if (!collection || secret_collection_get_locked(collection.get())) {
        return false;
    }
    const auto attributes = keyAttributes();
    const ValuePtr value = keyValue(key);
    const auto result = call.await([&](GAsyncReadyCallback ready, gpointer slot) {
        secret_item_create(collection.get(), keySchema(), attributes.get(), itemLabel, value.get(),
                           SECRET_ITEM_CREATE_NONE, call.cancellable(), ready, slot);
    });
    g_autoptr(GError) error = nullptr;
    return ObjectPtr<SecretItem>(secret_item_create_finish(result.get(), &error)) != nullptr;
}

// A locked item is refused at once, as in replaceSecret.
bool deleteItem(KeyringCall& call, SecretItem* item) {
    if (secret_item_get_locked(item)) {
        return false;
    }
    const auto result = call.await(
        [&](GAsyncReadyCallback ready, gpointer slot) { secret_item_delete(item, call.cancellable(), ready, slot); });
    g_autoptr(GError) error = nullptr;
    return secret_item_delete_finish(item, result.get(), &error);
}

} // namespace

SecretServiceKeyStore::SecretServiceKeyStore(std::chrono::milliseconds timeout) : timeout_(timeout) {}

std::optional<QString> SecretServiceKeyStore::read() {
    KeyringCall call(timeout_);
    const auto service = openService(call);
    const auto items = findItems(call, service.get(), SECRET_SEARCH_LOAD_SECRETS);
    if (!items) {
        throw KivoError(AIKeyTexts::unavailable());
    }
    if (!*items) {
        return std::nullopt;
    }
    // A locked item is found but its secret is not loaded: reading it would mean unlocking.
    auto* item = static_cast<SecretItem*>((*items)->data);
    const ValuePtr value(secret_item_get_locked(item) ? nullptr : secret_item_get_secret(item));
    if (!value) {
        throw KivoError(AIKeyTexts::unavailable());
    }
    gsize length = 0;
    const gchar* bytes = secret_value_get(value.get(), &length);
    std::optional<QString> key = decodeStrictUtf8(std::string_view(bytes, length));
    if (!key) {
        throw KivoError(AIKeyTexts::unavailable());
    }
    return key;
}

void SecretServiceKeyStore::save(const QString& key) {
    AIKeyRules::validate(key);
    KeyringCall call(timeout_);
    const auto service = openService(call);
    const auto items = findItems(call, service.get(), SECRET_SEARCH_NONE);
    if (!items) {
        throw KivoError(AIKeyTexts::couldNotSave());
    }
    if (*items) {
        if (!replaceSecret(call, static_cast<SecretItem*>((*items)->data), key)) {
            throw KivoError(AIKeyTexts::couldNotUpdate());
        }
        return;
    }
    if (!createItem(call, service.get(), key)) {
        throw KivoError(AIKeyTexts::couldNotSave());
    }
}

void SecretServiceKeyStore::forget() {
    KeyringCall call(timeout_);
    const auto service = openService(call);
    const auto items = findItems(call, service.get(), SECRET_SEARCH_ALL);
    if (!items) {
        throw KivoError(AIKeyTexts::couldNotRemove());
    }
    for (GList* entry = items->get(); entry != nullptr; entry = entry->next) {
        if (!deleteItem(call, static_cast<SecretItem*>(entry->data))) {
            throw KivoError(AIKeyTexts::couldNotRemove());
        }
    }
}

} // namespace kivo
