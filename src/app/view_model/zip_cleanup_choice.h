#pragma once

#include "core/base/instant.h"
#include "core/base/uuid.h"
#include "core/models/project.h"
#include "core/models/settings.h"

#include "core/studio/zip_cleanup_ledger.h"

#include <QByteArrayList>
#include <QList>
#include <QObject>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace kivo::ZipCleanupChoice {

// The rules of the ZIP clean-up section of the settings: which folder it works with and what
// switching the clean-up on or off stores.

// The watched folders, in stored order; project homes are never offered.
std::vector<FolderGrant> folders(const std::vector<FolderGrant>& grants);

// The folder the section works with: the rule's folder while a rule exists, else the user's pick,
// else the first watched folder whose last path component is exactly "Downloads". Whichever it is
// counts only while a watched folder has that id, so a rule whose folder was removed leaves none.
std::optional<Uuid> choice(const std::vector<FolderGrant>& grants, const std::optional<ZipCleanupRule>& rule,
                           const std::optional<Uuid>& selectedFolder);

// What the switch stores: switched on, a copy of `settings` with a new rule (id `newId`, over
// `choice`, enabled at `now`), or nothing to save without a choice; switched off, a copy without a
// rule. A new id on every switching on makes the engine record a fresh baseline of the archives
// already there.
std::optional<Settings> withRule(Settings settings, bool on, const std::optional<Uuid>& choice, const Uuid& newId,
                                 Instant now);

// One entry of the folder picker: what picking it hands back (a folder's id as text, empty for none)
// and what it shows.
struct PickerEntry {
    Q_GADGET
    Q_PROPERTY(QString value MEMBER value)
    Q_PROPERTY(QString title MEMBER title)

public:
    QString value;
    QString title;

    bool operator==(const PickerEntry&) const = default;
};

// The picker's entries: "Chọn Downloads" for no folder (an empty value), then each watched folder
// with its id as text and its displayPath verbatim.
QList<PickerEntry> pickerEntries(const std::vector<FolderGrant>& grants);

// The recent clean-ups the section lists: the last ten events, newest first, each as id, filename
// and dateText (the date alone, in the current locale's short form).
extern const QByteArrayList eventRoles;
QList<QVariantMap> recentEventRows(const std::vector<ZipCleanupEvent>& events);

} // namespace kivo::ZipCleanupChoice
