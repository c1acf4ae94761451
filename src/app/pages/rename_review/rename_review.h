#pragma once

#include "core/models/project.h"
#include "core/operations/journal_entry.h"

#include <QObject>
#include <QString>

#include <optional>
#include <vector>

// The rename sheet's rules: a Job-Purpose-Detail name for a file that a finished move or rename put
// at its entry's destination. The sheet keeps the typed parts; these say where they start, what name
// they make and when that name may go to review.
namespace kivo::RenameReview {

// The three parts of the name, as the sheet's fields take them.
struct Parts {
    Q_GADGET
    Q_PROPERTY(QString job MEMBER job)
    Q_PROPERTY(QString purpose MEMBER purpose)
    Q_PROPERTY(QString detail MEMBER detail)

public:
    QString job;
    QString purpose;
    QString detail;

    bool operator==(const Parts&) const = default;
};

// The file's name now: the last component of the entry's destination.
QString currentName(const JournalEntry& entry);

// The parts the sheet starts with. A stem already of the form Job-Purpose-Detail (split at "-" from
// the left at most twice, empty pieces kept, so the detail keeps any further "-") gives its three
// pieces untrimmed. Otherwise the Job is the project's token, as sorting writes it, of the project
// whose folder holds the file most deeply, the earlier project on a tie; with none, every part stays
// empty.
Parts initialParts(const JournalEntry& entry, const std::vector<Project>& projects);

// The name the parts make with the current name's extension, or none when they cannot make one.
std::optional<QString> name(const JournalEntry& entry, const Parts& parts);

// Whether "Xem trước…" may ask for the rename: there is a name and it is not the current one.
bool canPreview(const JournalEntry& entry, const std::optional<QString>& name);
// Beside "Xem trước…" while it may not ask: why. Empty while it may.
QString previewBlockedReason(const JournalEntry& entry, const std::optional<QString>& name);

} // namespace kivo::RenameReview
