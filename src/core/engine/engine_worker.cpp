/*
 * Starts the engine on its data folder, saves the state document and moves the engine into and out
 * of read-only. readOnly_ holds the reason while writing is impossible, and unsaved_ marks a
 * state_ that is ahead of the disk. commit() gives up a change it cannot save, while
 * commitOrKeep() adopts it anyway. Both first go through writable(), which retries whatever failed
 * before. snapshot() lets each service fill in its own part of the answer.
 */
#include "core/engine/engine_worker.h"

#include "core/base/errors.h"
#include "core/base/item_exists.h"
#include "core/persistence/data_folder_texts.h"

namespace kivo {

EngineWorker::EngineWorker(FilePath directory, EngineServices services)
    : services_(std::move(services)), dataDirectory_(std::move(directory)) {
    // Taken before any store is opened. When a later step throws, the members already made are
    // destroyed, which releases it.
    lock_ = std::make_unique<ApplicationLock>(dataDirectory_);

    zip_ = std::make_unique<ZipCleanup>(dataDirectory_, services_, *this);
    ai_ = std::make_unique<OnlineAI>(dataDirectory_, services_, *this);

    names_ = std::make_unique<NameSuggestions>(dataDirectory_, services_, *this);

    studio_ = std::make_unique<Studio>(dataDirectory_, services_, *this);
    // The staging storage is reached through callbacks because it is made on first use and does
    // not exist yet here.
    handoff_ = std::make_unique<Handoff>(
        dataDirectory_, services_, *this, *studio_,
        Handoff::Staging{[this]() -> const AppTemporaryStorage& { return temporaryStorage(); },
                         [this] { return inspectAppStorage(); }});

    store_ = std::make_unique<LocalStore<AppState>>(dataDirectory_.appending(QStringLiteral("state.json")),
                                                    DocumentBounds::state);
    const FilePath journalPath = dataDirectory_.appending(QStringLiteral("journal.json"));
    // A state document without its journal is refused, while a folder with neither is a new one
    // and passes. Checked before the journal is opened below.
    if (itemExists(store_->url()) && !itemExists(journalPath)) {
        throw KivoError(QStringLiteral("Không tìm thấy nhật ký thao tác tệp (journal.json) đi cùng dữ liệu này. Hãy "
                                       "khôi phục bản sao lưu nhật ký tương ứng."));
    }
    state_ = store_->load([] { return AppState(); });
    if (state_.schemaVersion != 1 || !state_.settings.thresholds.valid()) {
        throw KivoError(QStringLiteral("Tệp cài đặt và dự án (state.json) không hợp lệ hoặc thuộc phiên bản không được "
                                       "hỗ trợ. Hãy khôi phục từ bản sao lưu hợp lệ."));
    }

    plans_ = std::make_unique<Plans>(services_, *this, OperationJournal(journalPath, services_.clock));
    // The journal read whole: when it cannot be written, Kivo still shows everything, and changes nothing.
    if (const std::optional<SystemError>& unwritable = lock_->unwritable()) {
        readOnly_ = DataFolderTexts::readOnly(lock_->file(), *unwritable);
    } else {
        // A failed checkpoint is caught here, so construction goes on and the engine starts
        // read-only.
        try {
            plans_->checkpointJournal();
        } catch (const std::exception& error) {
            readOnly_ = DataFolderTexts::readOnly(journalPath, error);
        }
    }
    folders_ = std::make_unique<Folders>(services_, *this);
    projects_ = std::make_unique<Projects>(services_, *this);
}

// Members go in reverse order of declaration, so the services and the store are gone before the
// lock is released.
EngineWorker::~EngineWorker() = default;

void EngineWorker::commit(AppState next) {
    requireWritable();
    try {
        // Saved before state_ changes, so after a failed save memory still holds the previous
        // state. Unlike in commitOrKeep(), the failure does not make the engine read-only.
        store_->save(next);
    } catch (const std::exception& error) {
        throw KivoError(DataFolderTexts::notSaved(store_->url(), error));
    }
    state_ = std::move(next);
    folders_->forgetClassifications();
}

// If saving A fails, A is kept. When B follows, writable() first tries to save A, and B is saved
// only if that succeeds; otherwise B replaces A as the kept state.
void EngineWorker::commitOrKeep(AppState next) {
    if (writable()) {
        try {
            store_->save(next);
        } catch (const std::exception& error) {
            readOnly_ = DataFolderTexts::readOnly(store_->url(), error);
            unsaved_ = true;
        }
    } else {
        unsaved_ = true;
    }
    state_ = std::move(next);
    folders_->forgetClassifications();
}

void EngineWorker::requireWritable() {
    if (!writable()) {
        // The reason is present here, since writable() returns false only with readOnly_ set.
        throw KivoError(*readOnly_);
    }
}

// Without a recorded reason it returns true at once and tests nothing on disk. Otherwise it
// repeats the steps in order, and the first to fail replaces the reason with its own.
bool EngineWorker::writable() {
    if (!readOnly_) {
        return true;
    }
    try {
        lock_->takeForWriting();
    } catch (const std::exception& error) {
        readOnly_ = DataFolderTexts::readOnly(lock_->file(), error);
        return false;
    }
    try {
        plans_->checkpointJournal();
    } catch (const std::exception& error) {
        readOnly_ = DataFolderTexts::readOnly(plans_->journalPath(), error);
        return false;
    }
    // After the journal: a state document is never saved beside a journal that is not there.
    if (unsaved_) {
        try {
            store_->save(state_);
        } catch (const std::exception& error) {
            readOnly_ = DataFolderTexts::readOnly(store_->url(), error);
            return false;
        }
        unsaved_ = false;
    }
    // Cleared last, so any early return above leaves the engine read-only.
    readOnly_.reset();
    return true;
}

void EngineWorker::noticesKept(const std::vector<RecoveryNote>& told) {
    plans_->owedNotices().kept(told);
}

Snapshot EngineWorker::snapshot(QStringList messages, QStringList issues) {
    Snapshot snapshot;
    snapshot.state = state_;
    folders_->describe(snapshot);
    plans_->describe(snapshot);
    snapshot.messages = std::move(messages);
    snapshot.issues = std::move(issues);
    studio_->describe(snapshot);
    handoff_->describe(snapshot);
    names_->describe(snapshot);
    ai_->describe(snapshot);
    zip_->describe(snapshot);
    projects_->describe(snapshot);
    if (readOnly_) {
        // Uses the recorded reason and does not call writable(), so this step retries nothing. The
        // added sentence appears only while a kept state waits to be saved.
        snapshot.readOnly = unsaved_ ? *readOnly_ + u' ' + DataFolderTexts::keptForSession() : *readOnly_;
    }
    return snapshot;
}

} // namespace kivo
