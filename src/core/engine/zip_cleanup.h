#pragma once

#include "core/engine/access_session.h"
#include "core/engine/engine_context.h"
#include "core/engine/engine_services.h"
#include "core/models/settings.h"
#include "core/persistence/local_store.h"
#include "core/studio/zip_cleanup_ledger.h"

#include <QString>

#include <memory>
#include <optional>

namespace kivo {

// The automatic clean-up of the ZIP archives that collect in one watched folder: its ledger
// ("zip-cleanup.json"), which only this service writes, and what the last pass did.
class ZipCleanup {
public:
    // A change of the rule, made before the settings that name it are saved: the new ledger is
    // already on disk, and is adopted with its status once the settings are.
    struct RuleChange {
        std::optional<ZipCleanupRule> rule;
        std::optional<ZipCleanupLedger> ledger;
        std::optional<QString> status;
    };

    // An unreadable ledger only pauses the clean-up; the file stays as found.
    ZipCleanup(const FilePath& dataDirectory, const EngineServices& services, EngineContext& engine);

    // What a pass that failed says, `why` after the name of the clean-up; the view model says a pass
    // that never reached the engine the same way.
    static QString passFailed(const QString& why) { return QStringLiteral("Dọn ZIP: ") + why; }

    // One pass; never throws, its outcome is the snapshot's status text.
    Snapshot checkAutomaticZipCleanup();

    // The rule `wanted` in place of the current one: the same rule keeps its ledger, a new one starts
    // from the archives the folder holds now (which it will never touch), none switches it off.
    RuleChange changeRule(const std::optional<ZipCleanupRule>& wanted);
    void adopt(RuleChange change);

    // Puts the status and the ledger's events into the snapshot.
    void describe(Snapshot& snapshot) const;

private:
    FilePath root(const ZipCleanupRule& rule, const AccessSession& session) const;
    QString rootIdentity(const FilePath& folder) const;

    const EngineServices& services_;
    EngineContext& engine_;
    std::unique_ptr<LocalStore<std::optional<ZipCleanupLedger>>> store_;
    std::optional<ZipCleanupLedger> ledger_;
    std::optional<QString> status_;
};

} // namespace kivo
