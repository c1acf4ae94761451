#pragma once

#include "core/models/file_record.h"
#include "core/models/learning_data.h"
#include "core/models/project.h"
#include "core/operations/operation_executor.h"

#include <QByteArrayList>
#include <QVariantMap>

namespace kivo {

// The records views list, as rows of a KeyedListModel: plain values under the names below, the
// key under "id". Views that need more of a record add its name here.
namespace ViewRows {

// id (upper-case UUID text), name, folder (path), folderColor (the stored colour value, empty for
// none; ProjectColors.display draws it), folderSymbol (the symbol's name, empty for none), status
// (its raw value: "active", "dormant", "archived"), artwork (the picture's bytes, empty for none) and
// artworkFull (only an explicit true counts).
extern const QByteArrayList projectRoles;
QVariantMap project(const Project& project);

// id (the path), name, fileExtension, confidence (the state's raw value: "Ready", "Probably",
// "No Idea"): the value under `role`, worked out as it is read, since a list may hold a hundred
// thousand waiting files (KeyedRecordModel).
extern const QByteArrayList fileRoles;
QVariant file(const Classification& file, const QByteArray& role);

// A file as every grid of file tiles shows it: id (the path), name (the file name), fileExtension
// (lower case), path (the full path, for the help text), fingerprint, size (bytes, at most the largest
// signed 64-bit number) and record (the FileRecord itself, which LazyThumbnail takes).
extern const QByteArrayList fileRecordRoles;
QVariantMap fileRecord(const FileRecord& file);

// id (upper-case UUID text), displayPath, name (folderName of the path), role (the raw value:
// "watch" or "projectHome").
extern const QByteArrayList grantRoles;
QVariantMap grant(const FolderGrant& grant);

// id (Association::id), text (the line LearnedChoices::associationLine makes with `projectName`).
extern const QByteArrayList associationRoles;
QVariantMap association(const Association& association, const std::optional<QString>& projectName);

// id (upper-case UUID text), filename.
extern const QByteArrayList decisionRoles;
QVariantMap decision(const Feedback& decision);

// A checked operation as the review tray and the plan sheet list it: id (upper-case UUID text of the
// operation), type (its raw value), sourceName, sourcePath, destinationName, destinationPath,
// destinationFolder (where the destination's folder lies among `projects`, FolderPlace: "Hoa Sen/
// Reference/HopDongHoaSen12"), issue (the check's English text, empty when it passed) and
// dropAlikeLabel (the button that drops the `alike` operations refused for the same reason,
// Refusals::dropAlikeLabel; empty for none).
extern const QByteArrayList checkRoles;
QVariantMap check(const ValidationResult& check, const std::vector<Project>& projects, int alike);

// The same in the sorting page's tray, which also reviews undo plans: the roles above and laterBatch,
// the id text of the later batch in `history` that took away the file a refused undo would move back
// (empty for none), which the row offers to undo first.
extern const QByteArrayList trayCheckRoles;
QVariantMap trayCheck(const ValidationResult& check, const std::vector<JournalEntry>& history,
                      const std::vector<Project>& projects, int alike);

// A sticker of the sticker studio's design: id (upper-case UUID text) and the sticker's other fields
// by their names, an absent value undefined and customImageData the picture's bytes.
extern const QByteArrayList stickerRoles;
QVariantMap sticker(const FolderStickerItem& sticker);
// A sticker from a row of that shape, as a view or a preview hands one back: a field left out (or
// undefined, or null) takes the sticker's default; an id that is no UUID gets a new one.
FolderStickerItem stickerFromRow(const QVariantMap& row);

// What a folder is called in a list: the last component of the path, a trailing slash ignored, and
// "/" for the root, which has no last component.
QString folderName(const QString& displayPath);

} // namespace ViewRows

} // namespace kivo
