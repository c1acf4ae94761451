#pragma once

#include "core/base/file_path.h"
#include "core/base/instant.h"
#include "core/base/json_codec.h"
#include "core/base/uuid.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// One saved version of a file: which file-system object, how large, when last written. Equality is
// exact, modification time included: it is how every operation decides the file is still the one
// that was scanned.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    Instant modified;

    bool operator==(const FileIdentity&) const = default;

    static auto jsonFields() {
        using json::field;
        return std::tuple{field("device", &FileIdentity::device), field("inode", &FileIdentity::inode),
                          field("size", &FileIdentity::size), field("modified", &FileIdentity::modified)};
    }
};

// A file name cut into stem and extension, the one rule for the whole program: the extension is the
// text after the last "." unless that dot starts the name (".bashrc" has no extension); "name." has an
// empty one.
struct NameParts {
    QString stem;
    std::optional<QString> extension;
};
NameParts splitName(const QString& name);
// Where splitName cuts `name`: the index of the dot before the extension, or -1 when it has none.
qsizetype extensionDot(QStringView name);
// The extension exactly as written, letter case kept; empty when the name has none. A rename keeps
// it: report.PDF to report.pdf is not a plain rename.
QString extensionOf(const QString& name);

// A scanned file and the folder it was found in.
struct FileRecord {
    FilePath url;
    FilePath sourceFolder;
    FileIdentity identity;
    std::optional<Instant> created;
    std::optional<QString> contentType;

    // The record's identity in lists: the path.
    const QString& id() const { return url.path(); }
    QString filename() const { return url.name(); }
    // Lower-cased, empty when the name has none.
    QString fileExtension() const;
    // Path, device, inode, size and modification time (seconds since 1970) joined by "|": the key
    // under which every decision about this version is remembered, identical on every run.
    QString fingerprint() const;
    // Whether `text` is that fingerprint, compared without making it.
    bool hasFingerprint(QStringView text) const;

    bool operator==(const FileRecord&) const = default;

    static auto jsonFields() {
        using json::field;
        return std::tuple{field("url", &FileRecord::url), field("sourceFolder", &FileRecord::sourceFolder),
                          field("identity", &FileRecord::identity), field("created", &FileRecord::created),
                          field("contentType", &FileRecord::contentType)};
    }
};

// The shortest decimal text that reads back to exactly `value`, always with a "." and never with an
// exponent ("90.25", "90.0", "-1.5").
QString exactDecimal(double value);

struct ScanResult {
    std::vector<FileRecord> files;
    QStringList errors;
    // A line for each symbolic link directly in a root that points at nothing (its target gone, as
    // when Kivo moved the file it pointed at): links are never followed nor moved, but one that leads
    // nowhere is worth telling where the user looks for issues. Not an error: the root was read whole.
    QStringList danglingLinks;
};

enum class Category { working, exportFolder, assets, reference };

namespace CategoryRules {
inline constexpr std::array allCases{Category::working, Category::exportFolder, Category::assets, Category::reference};
// The category folder an extension (any letter case, no leading ".") belongs in.
Category infer(QStringView extension);
// The category folder of a project that `folder` is or lies in: the folder right below
// `projectFolder` on the way to it, when that one is named after a category exactly as its raw value
// is written ("Working", "Export", "Assets", "Reference"), so that a sub-job folder Kivo made in
// "Working" is still a working folder. None for the project's own folder, a folder outside it and one
// below a folder named otherwise.
std::optional<Category> ofFolder(const FilePath& folder, const FilePath& projectFolder);
// The category of a file with this extension in `folder` of the project: the folder's, failing which
// the extension's.
Category inFolder(const QString& extension, const FilePath& folder, const FilePath& projectFolder);
} // namespace CategoryRules

namespace FileKinds {
// Whether a file with this extension (any letter case, no leading ".") is a picture: a photo, a
// screenshot, an exported image.
bool isPicture(const QString& extension);
} // namespace FileKinds

enum class ConfidenceState { ready, probably, noIdea };

struct Signal {
    QString reason;
    std::int64_t points = 0;

    bool operator==(const Signal&) const = default;

    static auto jsonFields() {
        using json::field;
        return std::tuple{field("reason", &Signal::reason), field("points", &Signal::points)};
    }
};

struct Candidate {
    Uuid projectID;
    std::int64_t score = 0;
    std::vector<Signal> signals;

    const Uuid& id() const { return projectID; }

    static auto jsonFields() {
        using json::field;
        return std::tuple{field("projectID", &Candidate::projectID), field("score", &Candidate::score),
                          field("signals", &Candidate::signals)};
    }
};

struct Classification {
    FileRecord file;
    std::vector<Candidate> candidates; // best first
    Category category = Category::reference;
    ConfidenceState state = ConfidenceState::noIdea;

    const QString& id() const { return file.id(); }
    std::optional<Candidate> prediction() const {
        return candidates.empty() ? std::nullopt : std::optional<Candidate>(candidates.front());
    }
};

} // namespace kivo

// "export" is a C++ keyword, so the case is spelled exportFolder; its stored raw value is "Export".
template <>
struct kivo::json::EnumRawValues<kivo::Category> {
    static constexpr std::array values{
        std::pair{kivo::Category::working, "Working"}, std::pair{kivo::Category::exportFolder, "Export"},
        std::pair{kivo::Category::assets, "Assets"}, std::pair{kivo::Category::reference, "Reference"}};
};

template <>
struct kivo::json::EnumRawValues<kivo::ConfidenceState> {
    static constexpr std::array values{std::pair{kivo::ConfidenceState::ready, "Ready"},
                                       std::pair{kivo::ConfidenceState::probably, "Probably"},
                                       std::pair{kivo::ConfidenceState::noIdea, "No Idea"}};
};
