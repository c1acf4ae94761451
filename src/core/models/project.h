#pragma once

#include "core/base/file_path.h"
#include "core/base/instant.h"
#include "core/base/json_codec.h"
#include "core/base/uuid.h"
#include "core/models/file_record.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace kivo {

enum class ProjectStatus { active, dormant, archived };

// One sticker on a project's folder icon; the sticker studio decides what the values mean.
struct FolderStickerItem {
    Uuid id = newUuid();
    std::optional<QString> emoji;
    std::optional<QString> badgeText;
    std::optional<QString> badgeColor;
    std::optional<QByteArray> customImageData;
    std::optional<QString> symbolName;
    double x = 0;
    double y = 0;
    double rotation = 0;
    double scale = 1;
    bool hasWhiteBorder = true;
    std::optional<QString> stickerKind;
    std::optional<QString> washiPattern;
    std::optional<QString> polaroidCaption;
    std::optional<QString> polaroidClip;
    std::optional<QString> buddyID;

    bool operator==(const FolderStickerItem&) const = default;

    static auto jsonFields() {
        using S = FolderStickerItem;
        using json::field;
        return std::tuple{field("id", &S::id),
                          field("emoji", &S::emoji),
                          field("badgeText", &S::badgeText),
                          field("badgeColor", &S::badgeColor),
                          field("customImageData", &S::customImageData),
                          field("symbolName", &S::symbolName),
                          field("x", &S::x),
                          field("y", &S::y),
                          field("rotation", &S::rotation),
                          field("scale", &S::scale),
                          field("hasWhiteBorder", &S::hasWhiteBorder),
                          field("stickerKind", &S::stickerKind),
                          field("washiPattern", &S::washiPattern),
                          field("polaroidCaption", &S::polaroidCaption),
                          field("polaroidClip", &S::polaroidClip),
                          field("buddyID", &S::buddyID)};
    }
};

struct Project {
    Uuid id;
    QString name;
    FilePath destinationFolder;
    QStringList aliases;
    ProjectStatus status = ProjectStatus::active;
    Instant createdAt;
    std::optional<Instant> lastActivity;
    // How the folder looks in the file manager and the interface; nothing else depends on these.
    std::optional<QString> folderColor;
    std::optional<QString> folderSymbol;
    std::optional<QByteArray> folderArtwork;
    std::optional<bool> folderArtworkFull;
    std::optional<std::vector<FolderStickerItem>> folderStickers;
    std::optional<QString> folderSkin;
    std::optional<QByteArray> customSkinData;

    // A new project: fresh id, created now, artwork-full false (not none), no appearance otherwise.
    static Project make(QString name, FilePath destinationFolder, QStringList aliases = {},
                        ProjectStatus status = ProjectStatus::active);

    bool operator==(const Project&) const = default;

    static auto jsonFields() {
        using P = Project;
        using json::field;
        return std::tuple{field("id", &P::id),
                          field("name", &P::name),
                          field("destinationFolder", &P::destinationFolder),
                          field("aliases", &P::aliases),
                          field("status", &P::status),
                          field("createdAt", &P::createdAt),
                          field("lastActivity", &P::lastActivity),
                          field("folderColor", &P::folderColor),
                          field("folderSymbol", &P::folderSymbol),
                          field("folderArtwork", &P::folderArtwork),
                          field("folderArtworkFull", &P::folderArtworkFull),
                          field("folderStickers", &P::folderStickers),
                          field("folderSkin", &P::folderSkin),
                          field("customSkinData", &P::customSkinData)};
    }
};

// A folder the user granted. `bookmark` is the stored access record from which the folder is found
// again after a restart.
struct FolderGrant {
    enum class Role { watch, projectHome };

    Uuid id = newUuid();
    QByteArray bookmark;
    QString displayPath;
    Role role = Role::watch;

    bool operator==(const FolderGrant&) const = default;

    static auto jsonFields() {
        using json::field;
        return std::tuple{field("id", &FolderGrant::id), field("bookmark", &FolderGrant::bookmark),
                          field("displayPath", &FolderGrant::displayPath), field("role", &FolderGrant::role)};
    }
};

// The granted folder, watched or project home, whose shown path holds `file` most closely: among the
// grants that contain it, the one with the longest path; on equal length the first. None when no
// grant contains the file. Every reader of file contents outside the engine asks it which folder
// vouches for the file.
const FolderGrant* mostSpecificGrant(const std::vector<FolderGrant>& grants, const FilePath& file);

// A placement the user confirmed for one file version, stored under its fingerprint.
struct Assignment {
    QString fingerprint;
    Uuid projectID;
    Category category = Category::reference;

    static auto jsonFields() {
        using json::field;
        return std::tuple{field("fingerprint", &Assignment::fingerprint), field("projectID", &Assignment::projectID),
                          field("category", &Assignment::category)};
    }
};

} // namespace kivo

template <>
struct kivo::json::EnumRawValues<kivo::ProjectStatus> {
    static constexpr std::array values{std::pair{kivo::ProjectStatus::active, "active"},
                                       std::pair{kivo::ProjectStatus::dormant, "dormant"},
                                       std::pair{kivo::ProjectStatus::archived, "archived"}};
};

template <>
struct kivo::json::EnumRawValues<kivo::FolderGrant::Role> {
    static constexpr std::array values{std::pair{kivo::FolderGrant::Role::watch, "watch"},
                                       std::pair{kivo::FolderGrant::Role::projectHome, "projectHome"}};
};
