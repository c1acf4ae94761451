#pragma once

#include "core/base/file_path.h"
#include "core/models/file_record.h"
#include "core/operations/operation_executor.h"
#include "core/operations/plan.h"
#include "core/studio/folder_naming_rule.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The rules of the studio's two ways of renaming by a folder's naming rule: the preview panel's
// inline form, which renames the previewed file and moves on, and the batch rename tool, which
// renames the selected files of one folder through the review sheet. Pure: everything comes in as
// arguments.
namespace kivo::StudioRenameRules {

// The height of the preview panel's picture area in a panel `offered` high: what the rows below it
// leave (270, and 38 more for the undo button), at most 145. In a short panel the picture keeps 96,
// enough to tell the file by, and the panel scrolls to its rows: a preview without its picture
// previews nothing.
double imageAreaHeight(double offered, bool canUndoTrash);

// The three parts of a naming rule the page's text fields edit.
enum class RulePart { job, purpose, detail };
std::optional<RulePart> rulePart(const QString& name);

// The rule a typed part gives: `current` with that part as typed, untrimmed, and its number back at 1.
FolderNamingRule drafted(const FolderNamingRule& current, RulePart part, const QString& typed);

// The name the rule gives the file: the rule's own number and the file's extension as written;
// none when the rule can make no name.
std::optional<QString> expectedName(const FolderNamingRule& rule, const FileRecord& file);

// Whether the inline plan is the file's: its first rename starts from the file. A plan without
// operations is no file's.
bool isPlanOf(const std::optional<OperationPlan>& plan, const FileRecord& file);
// The name the plan's first operation gives; none for a plan without operations.
std::optional<QString> planTargetName(const OperationPlan& plan);
// The issues the checks report, in their order.
QStringList issues(const std::vector<ValidationResult>& checks);

// Whether the inline plan is ready to run for the file: it is the file's, it was checked without an
// issue, and it still gives the name the fields give (two absent names count as equal). Return and
// the confirm button both go by it: ready runs, anything else reviews again.
bool ready(const std::optional<OperationPlan>& plan, const std::vector<ValidationResult>& checks,
           const FileRecord& file, const std::optional<QString>& expected);
// Why the file's checked plan is not ready when nothing else on screen says so: the fields now give
// another name than the one reviewed. Empty otherwise (no plan of the file, its issues shown, or no
// name from the fields, which the expected-name line tells).
QString notReadyReason(const std::optional<OperationPlan>& plan, const std::vector<ValidationResult>& checks,
                       const FileRecord& file, const std::optional<QString>& expected);

// The id of the file after `file` in `filtered`; none for the last one and for a file not in the list.
std::optional<QString> nextID(const std::vector<FileRecord>& filtered, const FileRecord& file);

// The batch rename tool: the one name it shows (the rule's own number and the extension of the first
// selected file, "png" with none selected), which of its two buttons may be pressed, and why the
// review button may not, said beside it: no project chosen, no folder of it chosen (a rule belongs to
// one folder), a rule that makes no name (the rule's own refusal), or no file selected. Empty while
// it may be pressed.
struct BatchRename {
    std::optional<QString> preview;
    bool canRemember = false;
    bool canReview = false;
    QString reviewBlockedReason;

    bool operator==(const BatchRename&) const = default;
};
BatchRename batchRename(const FolderNamingRule& rule, const std::vector<FileRecord>& selection, bool project,
                        const std::optional<FilePath>& folder);

} // namespace kivo::StudioRenameRules
