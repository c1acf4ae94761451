/*
 * Flattens core records into rows that list views read by role name, and turns a sticker row back
 * into its record. Role lists and row functions come in pairs that use the same names, with UUIDs
 * written as text and enums as raw values. Missing optionals become empty values in project and
 * check rows but undefined in sticker rows, where stickerFromRow must tell unset from empty. The
 * function file answers one role at a time, while the other row functions build a whole map.
 * Nothing is kept between calls.
 */
#include "app/view_model/view_rows.h"

#include "app/view_model/folder_place.h"
#include "app/view_model/learned_choices.h"
#include "app/view_model/refusals.h"
#include "core/operations/undo_blockers.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace kivo::ViewRows {

// These names repeat by hand the keys that project puts in its map. The compiler does not tie the
// two together, so a role must be added or renamed in both places.
const QByteArrayList projectRoles{"id",           "name",   "folder",  "folderColor",
                                  "folderSymbol", "status", "artwork", "artworkFull"};

// value_or gives each optional field a value of a fixed type: a project without a colour has an
// empty text there, and one without artworkFull has false.
QVariantMap project(const Project& project) {
    return {{QStringLiteral("id"), uuidText(project.id)},
            {QStringLiteral("name"), project.name},
            {QStringLiteral("folder"), project.destinationFolder.path()},
            {QStringLiteral("folderColor"), project.folderColor.value_or(QString())},
            {QStringLiteral("folderSymbol"), project.folderSymbol.value_or(QString())},
            {QStringLiteral("status"), json::rawValue(project.status)},
            // Shared with the snapshot, not copied; the list compares the bytes, so a snapshot that
            // leaves the picture alone announces no change to it.
            {QStringLiteral("artwork"), project.folderArtwork.value_or(QByteArray())},
            {QStringLiteral("artworkFull"), project.folderArtworkFull.value_or(false)}};
}

const QByteArrayList fileRoles{"id", "name", "fileExtension", "confidence"};

// Compares the role with the known names in turn and computes just the one asked for; an unknown
// role gives an invalid QVariant. A name added to fileRoles needs its own branch here, or it reads
// as undefined.
QVariant file(const Classification& file, const QByteArray& role) {
    if (role == "id") return file.id();
    if (role == "name") return file.file.filename();
    if (role == "fileExtension") return file.file.fileExtension();
    if (role == "confidence") return json::rawValue(file.state);
    return {};
}

const QByteArrayList fileRecordRoles{"id", "name", "fileExtension", "path", "fingerprint", "size", "record"};

// The size is capped while it is still unsigned, because the cast alone would turn a large one
// negative: 9223372036854775808 becomes 9223372036854775807. The record role carries a copy of the
// whole FileRecord, so a view can hand it on without looking the file up again.
QVariantMap fileRecord(const FileRecord& file) {
    // A size beyond the largest signed number is shown as that number, as ByteCount::fileText does.
    const auto size = qint64(std::min<std::uint64_t>(file.identity.size, std::numeric_limits<qint64>::max()));
    return {{QStringLiteral("id"), file.id()},
            {QStringLiteral("name"), file.filename()},
            {QStringLiteral("fileExtension"), file.fileExtension()},
            {QStringLiteral("path"), file.url.path()},
            {QStringLiteral("fingerprint"), file.fingerprint()},
            {QStringLiteral("size"), size},
            {QStringLiteral("record"), QVariant::fromValue(file)}};
}

const QByteArrayList grantRoles{"id", "displayPath", "name", "role"};

QVariantMap grant(const FolderGrant& grant) {
    return {{QStringLiteral("id"), uuidText(grant.id)},
            {QStringLiteral("displayPath"), grant.displayPath},
            {QStringLiteral("name"), folderName(grant.displayPath)},
            {QStringLiteral("role"), json::rawValue(grant.role)}};
}

const QByteArrayList associationRoles{"id", "text"};

// The id comes from the association alone, so a different projectName can alter the text but not
// the row's key.
QVariantMap association(const Association& association, const std::optional<QString>& projectName) {
    return {{QStringLiteral("id"), association.id()},
            {QStringLiteral("text"), LearnedChoices::associationLine(association, projectName)}};
}

const QByteArrayList decisionRoles{"id", "filename"};

QVariantMap decision(const Feedback& decision) {
    return {{QStringLiteral("id"), uuidText(decision.id)}, {QStringLiteral("filename"), decision.filename}};
}

const QByteArrayList checkRoles{
    "id",    "type",          "sourceName", "sourcePath", "destinationName", "destinationPath", "destinationFolder",
    "issue", "dropAlikeLabel"};

// The optional issue is flattened to text, so a reader of the row tells a passed check by an empty
// issue. The folder text is made from the destination's parent, which leaves the file name out,
// and alike affects only the button label.
QVariantMap check(const ValidationResult& check, const std::vector<Project>& projects, int alike) {
    const PlannedOperation& operation = check.operation;
    return {{QStringLiteral("id"), uuidText(operation.id)},
            {QStringLiteral("type"), json::rawValue(operation.type)},
            {QStringLiteral("sourceName"), operation.source.name()},
            {QStringLiteral("sourcePath"), operation.source.path()},
            {QStringLiteral("destinationName"), operation.destination.name()},
            {QStringLiteral("destinationPath"), operation.destination.path()},
            {QStringLiteral("destinationFolder"), FolderPlace::text(operation.destination.parent(), projects)},
            {QStringLiteral("issue"), check.issue.value_or(QString())},
            {QStringLiteral("dropAlikeLabel"), Refusals::dropAlikeLabel(alike)}};
}

// Built from checkRoles, so it must stay below it: lists in one source file are initialised in the
// order they are written, and above it this would copy a list not yet constructed. For the same
// reason a static object in another source file must not read these lists while it is being
// constructed.
const QByteArrayList trayCheckRoles = checkRoles + QByteArrayList{"laterBatch"};

QVariantMap trayCheck(const ValidationResult& check, const std::vector<JournalEntry>& history,
                      const std::vector<Project>& projects, int alike) {
    // The parameter named check hides the function of that name, so the call needs the namespace
    // in front.
    QVariantMap row = ViewRows::check(check, projects, alike);
    // The history is searched only for an undo that was refused. A passed undo, or a refused
    // operation of another type, gets a null pointer and so an empty laterBatch.
    const JournalEntry* later = check.issue && check.operation.type == OperationType::undo
                                    ? UndoBlockers::movedOnBy(check.operation, history)
                                    : nullptr;
    row.insert(QStringLiteral("laterBatch"), later ? uuidText(later->operation.batchID) : QString());
    return row;
}

const QByteArrayList stickerRoles{"id",
                                  "emoji",
                                  "badgeText",
                                  "badgeColor",
                                  "customImageData",
                                  "symbolName",
                                  "x",
                                  "y",
                                  "rotation",
                                  "scale",
                                  "hasWhiteBorder",
                                  "stickerKind",
                                  "washiPattern",
                                  "polaroidCaption",
                                  "polaroidClip",
                                  "buddyID"};

namespace {

// An unset optional becomes an invalid QVariant, which QML sees as undefined and optionalText
// reads back as none. An empty text that was set stays a value, so the two remain distinct on the
// way out and back.
template <class T>
QVariant optionalValue(const std::optional<T>& value) {
    return value ? QVariant::fromValue(*value) : QVariant();
}

// A text field of a row: a value that is absent, undefined or null is none.
std::optional<QString> optionalText(const QVariantMap& row, const char* name) {
    // Both tests are needed: a missing key gives an invalid QVariant, while a null from QML is
    // valid but null. Without them toString() would turn either into an empty text that counts as
    // set.
    const QVariant value = row.value(QString::fromLatin1(name));
    if (!value.isValid() || value.isNull()) return std::nullopt;
    return value.toString();
}

} // namespace

QVariantMap sticker(const FolderStickerItem& sticker) {
    return {{QStringLiteral("id"), uuidText(sticker.id)},
            {QStringLiteral("emoji"), optionalValue(sticker.emoji)},
            {QStringLiteral("badgeText"), optionalValue(sticker.badgeText)},
            {QStringLiteral("badgeColor"), optionalValue(sticker.badgeColor)},
            {QStringLiteral("customImageData"), optionalValue(sticker.customImageData)},
            {QStringLiteral("symbolName"), optionalValue(sticker.symbolName)},
            {QStringLiteral("x"), sticker.x},
            {QStringLiteral("y"), sticker.y},
            {QStringLiteral("rotation"), sticker.rotation},
            {QStringLiteral("scale"), sticker.scale},
            {QStringLiteral("hasWhiteBorder"), sticker.hasWhiteBorder},
            {QStringLiteral("stickerKind"), optionalValue(sticker.stickerKind)},
            {QStringLiteral("washiPattern"), optionalValue(sticker.washiPattern)},
            {QStringLiteral("polaroidCaption"), optionalValue(sticker.polaroidCaption)},
            {QStringLiteral("polaroidClip"), optionalValue(sticker.polaroidClip)},
            {QStringLiteral("buddyID"), optionalValue(sticker.buddyID)}};
}

// The reverse of sticker: it starts from a default item and overwrites fields from the row, so the
// key names here must match the ones written there.
FolderStickerItem stickerFromRow(const QVariantMap& row) {
    FolderStickerItem sticker;
    // When the text does not parse, the item keeps the id it was constructed with.
    if (const auto id = parseUuid(row.value(QStringLiteral("id")).toString())) sticker.id = *id;
    sticker.emoji = optionalText(row, "emoji");
    sticker.badgeText = optionalText(row, "badgeText");
    sticker.badgeColor = optionalText(row, "badgeColor");
    // Tested first because toByteArray() on an absent value gives empty bytes, which would mark
    // the sticker as having a picture.
    const QVariant picture = row.value(QStringLiteral("customImageData"));
    if (picture.isValid() && !picture.isNull()) sticker.customImageData = picture.toByteArray();
    sticker.symbolName = optionalText(row, "symbolName");
    sticker.x = row.value(QStringLiteral("x"), 0.0).toDouble();
    sticker.y = row.value(QStringLiteral("y"), 0.0).toDouble();
    sticker.rotation = row.value(QStringLiteral("rotation"), 0.0).toDouble();
    sticker.scale = row.value(QStringLiteral("scale"), 1.0).toDouble();
    sticker.hasWhiteBorder = row.value(QStringLiteral("hasWhiteBorder"), true).toBool();
    sticker.stickerKind = optionalText(row, "stickerKind");
    sticker.washiPattern = optionalText(row, "washiPattern");
    sticker.polaroidCaption = optionalText(row, "polaroidCaption");
    sticker.polaroidClip = optionalText(row, "polaroidClip");
    sticker.buddyID = optionalText(row, "buddyID");
    return sticker;
}

// An absolute path gives its own name. Text that FilePath rejects is split at the slashes with
// empty pieces skipped, so "Docs/Work/" gives "Work" and not an empty name.
QString folderName(const QString& displayPath) {
    const auto path = FilePath::fromPath(displayPath);
    if (!path) {
        // Only a hand-edited state document holds a relative path; its last piece is still its name.
        return displayPath.section(u'/', -1, -1, QString::SectionSkipEmpty);
    }
    return path->isRoot() ? QStringLiteral("/") : path->name();
}

} // namespace kivo::ViewRows
