/*
 * Derives what the online-AI tool shows from the AI state, the files, the projects and the
 * assignments, and changes none of them. For a file, cellBlock finds the first reason against
 * sending, blockText words it, and fileRow turns that text into the cell's flags. For an advice
 * record, recordRow gathers the card's flags and texts from the smaller functions above it. Texts
 * about online AI being switched off are shared with the settings through
 * AISettingsChoices::switchedOffText, so both places give the same reason.
 */
#include "app/view_model/ai_workbench_choices.h"

#include "app/view_model/ai_settings_choices.h"
#include "app/view_model/view_rows.h"
#include "core/ai/ai_eligibility.h"
#include "core/ai/ai_notes.h"
#include "core/base/json_codec.h"
#include "core/classification/tokens.h"
#include "core/studio/file_insights.h"
#include "core/text/date_text.h"
#include "core/translation/translation.h"

#include <algorithm>

namespace kivo::AIWorkbenchChoices {

std::vector<AIRecord> records(const AIState& state, bool showDismissed) {
    std::vector<AIRecord> listed;
    for (auto record = state.records.rbegin(); record != state.records.rend(); ++record) {
        // Dismissed records are left out here, before the caller counts the list, so hidden ones
        // do not add to the size given to showsRecordsHint.
        if (showDismissed || record->status != AIRecordStatus::dismissed) {
            listed.push_back(*record);
        }
    }
    return listed;
}

std::vector<FileRecord> files(const QList<Classification>& waiting, const std::vector<FileRecord>& inventory,
                              const std::vector<ProjectNameSuggestion>& suggestions, const QString& search) {
    // The order of joining matters: for a path found in several sources, the entry from the
    // earliest one is kept, a waiting file before an inventory file before a suggestion's.
    std::vector<FileRecord> all;
    all.reserve(std::size_t(waiting.size()) + inventory.size() + suggestions.size());
    for (const Classification& file : waiting) all.push_back(file.file);
    all.insert(all.end(), inventory.begin(), inventory.end());
    for (const ProjectNameSuggestion& suggestion : suggestions) all.push_back(suggestion.file);
    std::vector<FileRecord> unique = FileInsights::unique(all);
    // A single space is a search too: it keeps the names that contain one.
    if (search.isEmpty()) {
        return unique;
    }
    // Both sides go through the same normalization, the search just once before the loop.
    const QString folded = Tokens::normalize(search);
    std::erase_if(unique, [&](const FileRecord& file) { return !Tokens::normalize(file.filename()).contains(folded); });
    return unique;
}

// Strictly more: 20 records all fit and give no hint, 21 do.
bool showsRecordsHint(std::size_t records) {
    return records > shownRecords;
}

bool showsFilesHint(std::size_t files) {
    return files > shownFiles;
}

namespace {

// Turned off, by the provider's refusal or by the user while nothing else is missing: the one switch
// would make the settings ready again. None otherwise.
std::optional<QString> offText(const AIState& state) {
    // The refusal comes first, since its text names the cause while the general one below only
    // names the switch.
    if (const std::optional<QString> refused = AISettingsChoices::switchedOffText(state)) {
        return refused;
    }
    // Asks ready() about a copy with the switch on: if that copy is ready, the switch is the only
    // thing missing.
    AIConfiguration switchedOn = state.configuration;
    switchedOn.enabled = true;
    if (state.configuration.enabled || !switchedOn.ready()) {
        return std::nullopt;
    }
    return QStringLiteral("AI trực tuyến đang tắt. Bật lại bằng công tắc “Bật AI trực tuyến” trong Cài đặt AI.");
}

} // namespace

// The order of the checks decides which reason the user reads when several hold. canRequest
// decides whether there is a block; the lines inside only tell which.
std::optional<CellBlock> retryBlock(bool aiBusy, bool hasKey, const AIState& state, Instant now,
                                    const QTimeZone& zone) {
    if (aiBusy) return CellBlock::aiBusy;
    if (!hasKey) return CellBlock::noKey;
    if (!state.canRequest(now, zone)) {
        if (!state.configuration.ready()) return CellBlock::notReady;
        if (state.pausedUntil && *state.pausedUntil > now) return CellBlock::paused;
        // What is left once the settings are ready and no pause lasts. A new way for canRequest to
        // fail would be reported as the daily limit unless it gets its own check before this line.
        return CellBlock::limitReached;
    }
    return std::nullopt;
}

std::optional<CellBlock> cellBlock(const FileRecord& file, bool aiBusy, bool hasKey, const AIState& state, Instant now,
                                   const QTimeZone& zone) {
    // The general reasons win over the file's own: a file that was already sent still reads aiBusy
    // while another request runs.
    if (const std::optional<CellBlock> block = retryBlock(aiBusy, hasKey, state, now, zone)) return block;
    // A saved version goes out once, whatever became of its request.
    if (state.holdsVersion(file)) return CellBlock::alreadySent;
    return std::nullopt;
}

QString blockText(CellBlock block, const AIState& state, Instant now, const QTimeZone& zone) {
    // Without a default case, compilers that check enum switches can point out a new CellBlock
    // that has no text.
    switch (block) {
    case CellBlock::aiBusy:
        return QStringLiteral("Đang phân tích một ảnh. Hãy chờ lượt này xong.");
    case CellBlock::noKey:
        return QStringLiteral("Chưa có khóa API. Hãy thêm khóa trong Cài đặt AI.");
    case CellBlock::notReady:
        // offText knows only the cases where online AI was switched off; any other incomplete
        // setup gets the general text.
        return offText(state).value_or(
            QStringLiteral("AI trực tuyến chưa bật hoặc chưa thiết lập xong. Hãy mở Cài đặt AI."));
    case CellBlock::paused:
        // The fallback to `now` keeps the text defined when `paused` is passed with a state that
        // holds no pause.
        return QStringLiteral("Đang tạm dừng gửi đến %1. Hãy thử lại sau.")
            .arg(DateText::medium(state.pausedUntil.value_or(now), zone));
    case CellBlock::limitReached:
        return QStringLiteral("Đã dùng hết %1 lượt hôm nay. Ngày mai có thể gửi tiếp.")
            .arg(state.configuration.dailyLimit);
    case CellBlock::alreadySent:
        return QStringLiteral("Bản lưu này của tệp đã được gửi một lần. Sửa và lưu lại tệp để gửi bản mới.");
    }
    // Reached only by a value outside the enumerators. fileRow would take this empty text for an
    // unblocked cell.
    return {};
}

bool tileEnabled(const FileRecord& file) {
    return AIEligibility::previewSupported(file);
}

QString tileText(const FileRecord& file) {
    if (tileEnabled(file)) {
        return {};
    }
    return QStringLiteral("Kivo không tạo được ảnh xem trước cho tệp này (loại tệp khác, PSD/AI quá 2 GB hoặc ảnh quá "
                          "50 MB). Hãy bấm “Đính kèm ảnh…” để gửi ảnh PNG/JPG của thiết kế.");
}

QString quotaLine(const AIState& state, Instant now, const QTimeZone& zone) {
    // The count is not capped here: 12 requests under a limit of 10 read "12 / 10 hôm nay".
    return QStringLiteral("%1 / %2 hôm nay").arg(state.used(now, zone)).arg(state.configuration.dailyLimit);
}

std::optional<QString> setupHint(const AIState& state, bool hasKey) {
    // Ready settings alone are not enough: without a key the hint stays.
    if (state.configuration.ready() && hasKey) {
        return std::nullopt;
    }
    // A refusal that switched it off says so whatever else is missing; the user's own switch only once
    // the key is there too, since the key is then what is left to set up.
    if (const std::optional<QString> refused = AISettingsChoices::switchedOffText(state)) {
        return refused;
    }
    // The refusal was ruled out just above, so `off` can only mean the user's own switch. Without
    // a key this falls through to the setup text.
    if (const std::optional<QString> off = offText(state); off && hasKey) {
        return off;
    }
    return QStringLiteral("Thiết lập khóa miễn phí và thư mục gửi ảnh trong Cài đặt.");
}

std::optional<QString> pauseLine(const AIState& state, Instant now, const QTimeZone& zone) {
    // The same boundary as canRequest's pause check in retryBlock: a pause ending exactly at `now`
    // shows no line.
    if (!state.pausedUntil || !(*state.pausedUntil > now)) {
        return std::nullopt;
    }
    return QStringLiteral("Tạm dừng gửi đến ") + DateText::medium(*state.pausedUntil, zone);
}

// Advice shows whatever the status, while the suggestion row also needs the status `suggested`. A
// failed record without advice gives false, false, true.
CardRows cardRows(const AIRecord& record) {
    return CardRows{record.advice.has_value(), record.advice && record.status == AIRecordStatus::suggested,
                    record.status == AIRecordStatus::failed};
}

QString initialName(const AIRecord& record) {
    return record.advice ? record.advice->filename : record.file.filename();
}

bool offersProjectChoice(const AIRecord& record, const QList<Classification>& waiting) {
    if (!record.advice || !record.advice->projectID) {
        return false;
    }
    // Matching by fingerprint ties the offer to the saved version the advice was made for, not to
    // the file's name.
    const QString fingerprint = record.file.fingerprint();
    return std::any_of(waiting.begin(), waiting.end(),
                       [&](const Classification& file) { return file.file.fingerprint() == fingerprint; });
}

bool projectSaved(const AIRecord& record, const std::map<QString, Assignment>& assignments) {
    if (!record.advice || !record.advice->projectID) {
        return false;
    }
    // Assignments are keyed by fingerprint too. Project and category must both match: the advised
    // project kept under another category does not count as saved.
    const auto found = assignments.find(record.file.fingerprint());
    return found != assignments.end() && found->second.projectID == *record.advice->projectID &&
           found->second.category == record.advice->category;
}

QString projectLine(const AIAdvice& advice, const std::vector<Project>& projects) {
    // Stays in place both when the advice names no project and when its id is not among
    // `projects`.
    QString name = QStringLiteral("Chưa rõ dự án");
    if (advice.projectID) {
        const auto found = std::find_if(projects.begin(), projects.end(),
                                        [&](const Project& project) { return project.id == *advice.projectID; });
        if (found != projects.end()) {
            name = found->name;
        }
    }
    const QString separator = QStringLiteral(" · ");
    // Category and confidence are stored as raw values and translated only here, for display.
    return name + separator + kivoVietnamese(json::rawValue(advice.category)) + separator +
           kivoVietnamese(json::rawValue(advice.confidence)) + QStringLiteral(" · độ tin cậy AI");
}

// Covers just the busy flag and canRequest. The key and the version already sent are checked by
// cellBlock.
bool canSend(bool aiBusy, const AIState& state, Instant now, const QTimeZone& zone) {
    return !aiBusy && state.canRequest(now, zone);
}

QString statusText(const AIRecord& record) {
    // A cancelled request is stored as failed, and only its note sets it apart. cardRows goes by
    // the status, so such a card still offers a retry.
    if (record.status == AIRecordStatus::failed && record.note == AINotes::cancelled()) {
        return QStringLiteral("Đã hủy");
    }
    return kivoVietnamese(json::rawValue(record.status));
}

// Each role needs a key of the same name in recordRow; change the two together.
const QByteArrayList recordRoles{
    "id",     "filename",      "status",   "statusText",          "hasAdvice",    "projectLine", "initialName",
    "reason", "suggestionRow", "retryRow", "offersProjectChoice", "projectSaved", "hasNote",     "note"};

QVariantMap recordRow(const AIRecord& record, const std::vector<Project>& projects,
                      const QList<Classification>& waiting, const std::map<QString, Assignment>& assignments) {
    const CardRows rows = cardRows(record);
    // Missing advice or a missing note becomes an empty string, so hasAdvice and hasNote are what
    // tell absent from empty.
    return {{QStringLiteral("id"), uuidText(record.id)},
            {QStringLiteral("filename"), record.file.filename()},
            {QStringLiteral("status"), json::rawValue(record.status)},
            {QStringLiteral("statusText"), statusText(record)},
            {QStringLiteral("hasAdvice"), rows.advice},
            {QStringLiteral("projectLine"), record.advice ? projectLine(*record.advice, projects) : QString()},
            {QStringLiteral("initialName"), initialName(record)},
            {QStringLiteral("reason"), record.advice ? record.advice->reason : QString()},
            {QStringLiteral("suggestionRow"), rows.suggestion},
            {QStringLiteral("retryRow"), rows.retry},
            {QStringLiteral("offersProjectChoice"), offersProjectChoice(record, waiting)},
            {QStringLiteral("projectSaved"), projectSaved(record, assignments)},
            {QStringLiteral("hasNote"), record.note.has_value()},
            {QStringLiteral("note"), record.note.value_or(QString())}};
}

// Spelled out rather than built from ViewRows::fileRecordRoles: globals of two files are made in no
// set order.
const QByteArrayList fileRoles{"id",     "name",        "fileExtension", "path",      "fingerprint", "size",
                               "record", "cellEnabled", "tileEnabled",   "blockText", "tileText"};

QVariantMap fileRow(const FileRecord& file, const QString& blockText) {
    QVariantMap row = ViewRows::fileRecord(file);
    // The caller passes an empty `blockText` for a file that can be sent; the flag follows from
    // it, so the two cannot disagree.
    row.insert(QStringLiteral("cellEnabled"), blockText.isEmpty());
    // Independent of the cell: a file without a preview can have an enabled cell and a dimmed
    // tile, with an attached image as the way to send it.
    row.insert(QStringLiteral("tileEnabled"), tileEnabled(file));
    row.insert(QStringLiteral("blockText"), blockText);
    row.insert(QStringLiteral("tileText"), tileText(file));
    return row;
}

} // namespace kivo::AIWorkbenchChoices
