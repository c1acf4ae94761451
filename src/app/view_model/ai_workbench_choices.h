#pragma once

#include "core/ai/ai_state.h"
#include "core/base/instant.h"
#include "core/models/file_record.h"
#include "core/models/project.h"
#include "core/studio/project_name_suggestion.h"

#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <QVariantMap>

#include <cstddef>
#include <map>
#include <optional>
#include <vector>

// What the studio's online-AI tool shows: the advice records as cards, the files that may be sent,
// which of them can be sent now, the status lines and the confirmation sheet's send rule. Pure: the
// view model's published values in, texts and flags out.
namespace kivo::AIWorkbenchChoices {

// The most cards and file cells the tool builds; longer lists say so in a line of their own.
inline constexpr std::size_t shownRecords = 20;
inline constexpr std::size_t shownFiles = 40;

// The records as cards list them: newest first (records are appended when a request starts, so the
// array order decides, not the date), dismissed ones only when `showDismissed`.
std::vector<AIRecord> records(const AIState& state, bool showDismissed);

// The files offered: the waiting files, then the project's inventory, then the files of the name
// suggestions, each path once at its first place; with a non-empty `search` (taken as typed, not
// trimmed) only those whose folded name contains the folded search.
std::vector<FileRecord> files(const QList<Classification>& waiting, const std::vector<FileRecord>& inventory,
                              const std::vector<ProjectNameSuggestion>& suggestions, const QString& search);

// The lines under the lists, by the lists' full sizes.
bool showsRecordsHint(std::size_t records);
bool showsFilesHint(std::size_t files);

// Why a file's cell cannot start a request, the first that holds in this order; none when it can.
// notReady, paused and limitReached are the three ways AIState::canRequest fails.
enum class CellBlock { aiBusy, noKey, notReady, paused, limitReached, alreadySent };
std::optional<CellBlock> cellBlock(const FileRecord& file, bool aiBusy, bool hasKey, const AIState& state, Instant now,
                                   const QTimeZone& zone = QTimeZone::systemTimeZone());
// The same for one more attempt of a failed record: all but alreadySent, since the attempt takes the
// failed record's place.
std::optional<CellBlock> retryBlock(bool aiBusy, bool hasKey, const AIState& state, Instant now,
                                    const QTimeZone& zone = QTimeZone::systemTimeZone());
// What a click on a blocked cell or retry says: the reason and what would lift it.
QString blockText(CellBlock block, const AIState& state, Instant now,
                  const QTimeZone& zone = QTimeZone::systemTimeZone());
// Whether the tile itself, which sends the file's own preview, can be used: an export can still be
// attached for a file Kivo makes no preview of.
bool tileEnabled(const FileRecord& file);
// What a click on a dimmed tile says: why Kivo makes no preview of the file, and the way that stays
// open. Empty for a tile that can be used.
QString tileText(const FileRecord& file);

// "3 / 10 hôm nay": the requests counted today and the daily limit.
QString quotaLine(const AIState& state, Instant now, const QTimeZone& zone = QTimeZone::systemTimeZone());
// The line under the intro while the settings keep every request back, none while they are ready:
// why online AI went off when the provider's refusal switched it off; that it is off and where to turn
// it on when the user switched it off with everything else set up; else what is left to set up.
std::optional<QString> setupHint(const AIState& state, bool hasKey);
// "Tạm dừng gửi đến " and the date, while a pause lasts beyond `now`; none otherwise.
std::optional<QString> pauseLine(const AIState& state, Instant now,
                                 const QTimeZone& zone = QTimeZone::systemTimeZone());

// Which parts of a card show for a record.
struct CardRows {
    bool advice = false;
    bool suggestion = false;
    bool retry = false;

    bool operator==(const CardRows&) const = default;
};
CardRows cardRows(const AIRecord& record);

// What the card's name field starts with: the advice's file name, else the file's own.
QString initialName(const AIRecord& record);

// Whether the card offers to keep the advised project: the advice names one (known or not: the engine
// decides) and the same saved version of the file still waits to be sorted.
bool offersProjectChoice(const AIRecord& record, const QList<Classification>& waiting);

// Whether the advised project and category are already kept as the file's: the same saved version
// is assigned to them ("Lưu dự án đã chọn" was pressed, or the same choice made elsewhere).
bool projectSaved(const AIRecord& record, const std::map<QString, Assignment>& assignments);

// "A · Thành phẩm · Cao · độ tin cậy AI"; a project that is absent or unknown reads "Chưa rõ dự án".
QString projectLine(const AIAdvice& advice, const std::vector<Project>& projects);

// Whether the confirmation sheet's send button can be pressed at `now`.
bool canSend(bool aiBusy, const AIState& state, Instant now, const QTimeZone& zone = QTimeZone::systemTimeZone());

// The word for where a record's request stands: the status's word, except that a request the user
// stopped reads as stopped rather than as failed.
QString statusText(const AIRecord& record);

// A card's row for KeyedListModel, keyed by the record's id: id, filename, status (raw value),
// statusText, hasAdvice, projectLine, initialName, reason, suggestionRow, retryRow,
// offersProjectChoice, projectSaved, hasNote and note (the stored English text).
extern const QByteArrayList recordRoles;
QVariantMap recordRow(const AIRecord& record, const std::vector<Project>& projects,
                      const QList<Classification>& waiting, const std::map<QString, Assignment>& assignments);

// A file cell's row: the roles of ViewRows::fileRecord, cellEnabled, tileEnabled, blockText (why
// the cell is blocked; empty when it is not) and tileText.
extern const QByteArrayList fileRoles;
QVariantMap fileRow(const FileRecord& file, const QString& blockText);

} // namespace kivo::AIWorkbenchChoices
