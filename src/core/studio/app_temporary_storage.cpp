#include "core/studio/app_temporary_storage.h"

#include "core/base/errors.h"
#include "core/base/file_system_number.h"
#include "core/base/item_exists.h"
#include "core/base/sys_calls.h"
#include "core/metadata/file_attributes.h"
#include "core/metadata/folder_identity.h"
#include "core/metadata/folder_reader.h"
#include "core/metadata/metadata.h"
#include "core/operations/path_safety.h"
#include "core/persistence/local_store.h"

#include <QSet>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kivo {

namespace {

const QString markerOwner = QStringLiteral("KivoPrivateHandoff");

// The program's own documents, the only files of the data folder counted as records.
const QStringList recordNames = {"state.json",           "journal.json",        "studio.json",
                                 "handoff-journal.json", "deferred-names.json", "online-ai.json"};

// The names of a folder, hidden ones included; stops one past `limit` so that an overfull folder is
// recognised without reading it all.
QStringList listNames(const FilePath& folder, std::int64_t limit) {
    FolderReader reader(folder);
    FolderEntry entry;
    QStringList names;
    while (reader.next(entry) && names.size() <= limit) {
        names << entry.name();
    }
    return names;
}

bool validArchiveName(const QString& name) {
    return PathSafety::validName(name) && name.endsWith(QStringLiteral("-handoff.zip"));
}

// One stage judged: either proposed as a candidate or retained. Steps that may throw are caught by
// the caller, which then retains the stage with the error as its issue.
struct StageJudge {
    const std::optional<std::vector<JournalEntry>>& journal;
    const QSet<QString>& protectedFolders;
    double minimumAge;
    Instant now;
    AppStorageUsage& usage;

    // A stage that is not what the staging area wrote, or not yet old enough: kept without a word.
    std::optional<AppTempCandidate> judge(const FilePath& stage) {
        PathSafety::noSymbolicComponents(stage);
        struct stat info {};
        if (::lstat(stage.nativeBytes().c_str(), &info) != 0) {
            throwSystemError();
        }
        if (!S_ISDIR(info.st_mode)) {
            usage.complete = false;
            return std::nullopt;
        }
        const QStringList names = listNames(stage, AppTemporaryStorage::maximumStageEntries);
        if (names.size() > AppTemporaryStorage::maximumStageEntries) {
            usage.complete = false;
            usage.issues << QStringLiteral("Unexpected files retained in ") + stage.name() + u'.';
            return std::nullopt;
        }
        for (const QString& name : names) {
            try {
                usage.temporaryBytes += Metadata::identity(stage.appending(name)).size;
            } catch (const std::exception&) {
                usage.complete = false;
            }
        }

        const FilePath markerURL = stage.appending(AppTemporaryStorage::markerName());
        PathSafety::noSymbolicComponents(markerURL);
        try {
            if (Metadata::identity(markerURL).size > AppTemporaryStorage::maximumMarkerBytes) {
                return std::nullopt;
            }
        } catch (const std::exception&) {
            return std::nullopt; // no marker: not a stage of ours
        }
        const PrivateHandoffMarker marker = AppTemporaryStorage::readMarker(markerURL);
        if (marker.schemaVersion != 1 || marker.owner != markerOwner || uuidText(marker.id) != stage.name() ||
            !validArchiveName(marker.archiveName)) {
            return std::nullopt;
        }
        // Publication may have begun; without a journal nothing can tell how it ended.
        if (protectedFolders.contains(PathSafety::key(stage)) || (!journal && marker.publicationStarted)) {
            return std::nullopt;
        }
        for (const QString& name : names) {
            if (name != AppTemporaryStorage::markerName() && name != marker.archiveName) {
                return std::nullopt;
            }
        }

        AppTempCandidate candidate{stage, {}, 0, 0};
        for (const QString& name : names) {
            const FilePath url = stage.appending(name);
            PathSafety::noSymbolicComponents(url);
            candidate.files.push_back(Metadata::record(url, stage));
        }
        const auto archive = std::find_if(candidate.files.begin(), candidate.files.end(), [&](const FileRecord& file) {
            return file.filename() == marker.archiveName;
        });
        if (archive != candidate.files.end() && marker.archiveIdentity != archive->identity) {
            return std::nullopt; // an archive the staging area did not record
        }
        Instant reference = marker.created;
        if (marker.archiveIdentity && marker.archiveIdentity->modified > reference) {
            reference = marker.archiveIdentity->modified;
        }
        if (now - reference < minimumAge) {
            return std::nullopt;
        }
        const FolderIdentity folder = FolderIdentity::of(stage);
        candidate.device = folder.device;
        candidate.inode = folder.inode;
        return candidate;
    }
};

// The folder opened by walking from "/" without following any link; the last one readable, so that
// it can be flushed. Every failure reads as a refusal of access, whatever the cause.
sys::Descriptor openWithoutLinks(const FilePath& folder) {
    sys::Descriptor current(sys::openAt(AT_FDCWD, "/", O_PATH | O_DIRECTORY | O_NOFOLLOW));
    if (!current.valid()) {
        throw SystemError(EACCES);
    }
    const QStringList components = folder.components();
    for (qsizetype i = 0; i < components.size(); ++i) {
        const int flags =
            i + 1 == components.size() ? O_RDONLY | O_DIRECTORY | O_NOFOLLOW : O_PATH | O_DIRECTORY | O_NOFOLLOW;
        sys::Descriptor next(sys::openAt(current.get(), components[i].toUtf8().constData(), flags));
        if (!next.valid()) {
            throw SystemError(EACCES);
        }
        current = std::move(next);
    }
    return current;
}

} // namespace

AppTemporaryStorage::AppTemporaryStorage(const FilePath& appData) : appData_(appData) {
    if (char* resolved = ::realpath(appData.nativeBytes().c_str(), nullptr)) {
        if (const auto path = FilePath::fromPath(QString::fromUtf8(resolved))) {
            appData_ = *path;
        }
        std::free(resolved);
    }
}

PrivateHandoffMarker AppTemporaryStorage::readMarker(const FilePath& url) {
    PathSafety::noSymbolicComponents(url);
    const FileIdentity before = Metadata::identity(url);
    if (before.size > maximumMarkerBytes) {
        throw KivoError(QStringLiteral("Private marker exceeds its size limit."));
    }
    const std::optional<QByteArray> bytes = store_io::read(url, maximumMarkerBytes);
    if (!bytes || Metadata::identity(url) != before) {
        throw KivoError(QStringLiteral("Private marker changed or exceeds its size limit."));
    }
    return json::decodeDocument<PrivateHandoffMarker>(*bytes);
}

FilePath AppTemporaryStorage::createStage(const QString& archiveName, Instant now) const {
    if (!validArchiveName(archiveName)) {
        throw KivoError(QStringLiteral("Invalid private archive name."));
    }
    PathSafety::noSymbolicComponents(handoffs());
    const Uuid id = newUuid();
    const FilePath stage = handoffs().appending(uuidText(id));
    store_io::createFolders(stage);
    const PrivateHandoffMarker marker{1, markerOwner, id, archiveName, now, false, std::nullopt};
    LocalStore<PrivateHandoffMarker>(stage.appending(markerName()), maximumMarkerBytes).save(marker);
    return stage;
}

void AppTemporaryStorage::recordArchive(const FilePath& stage) const {
    if (stage.parent() != handoffs()) {
        throw KivoError(QStringLiteral("Not a private staging directory."));
    }
    PrivateHandoffMarker marker = readMarker(stage.appending(markerName()));
    if (marker.owner != markerOwner || marker.schemaVersion != 1 || uuidText(marker.id) != stage.name() ||
        !validArchiveName(marker.archiveName)) {
        throw KivoError(QStringLiteral("Invalid private archive marker."));
    }
    const FilePath archive = stage.appending(marker.archiveName);
    PathSafety::noSymbolicComponents(archive);
    marker.archiveIdentity = Metadata::identity(archive);
    LocalStore<PrivateHandoffMarker>(stage.appending(markerName()), maximumMarkerBytes).save(marker);
}

void AppTemporaryStorage::markPublishing(const FilePath& stage) const {
    if (stage.parent() != handoffs()) {
        throw KivoError(QStringLiteral("Not a private staging directory."));
    }
    PathSafety::noSymbolicComponents(stage);
    const FilePath markerURL = stage.appending(markerName());
    if (Metadata::identity(markerURL).size > maximumMarkerBytes) {
        throw KivoError(QStringLiteral("Invalid private marker."));
    }
    PrivateHandoffMarker marker = readMarker(markerURL);
    if (uuidText(marker.id) != stage.name() || marker.owner != markerOwner || marker.schemaVersion != 1 ||
        !validArchiveName(marker.archiveName) || !marker.archiveIdentity) {
        throw KivoError(QStringLiteral("Private staging marker mismatch."));
    }
    const FilePath archive = stage.appending(marker.archiveName);
    PathSafety::noSymbolicComponents(archive);
    if (Metadata::identity(archive) != *marker.archiveIdentity) {
        throw KivoError(QStringLiteral("Generated archive changed before publication."));
    }
    marker.publicationStarted = true;
    LocalStore<PrivateHandoffMarker>(markerURL, maximumMarkerBytes).save(marker);
}

AppTempCleanupPlan AppTemporaryStorage::inspect(const std::optional<std::vector<JournalEntry>>& journal,
                                                double minimumAge, Instant now) const {
    AppTempCleanupPlan plan;
    plan.created = now;
    AppStorageUsage& usage = plan.usage;
    for (const QString& name : recordNames) {
        const FilePath record = appData_.appending(name);
        if (itemExists(record)) {
            PathSafety::noSymbolicComponents(record);
            usage.recordsBytes += Metadata::identity(record).size;
        }
    }
    const FilePath folder = handoffs();
    if (!itemExists(folder)) {
        return plan;
    }
    PathSafety::noSymbolicComponents(folder);
    const QStringList stages = listNames(folder, maximumEntries);
    if (stages.size() > maximumEntries) {
        throw KivoError(QStringLiteral(
            "Too many private staging entries to inspect safely. Open Kivo data to inspect; no cleanup performed."));
    }

    QSet<QString> protectedFolders;
    if (journal) {
        for (const JournalEntry& entry : *journal) {
            if (entry.status == OperationStatus::planned || entry.status == OperationStatus::started) {
                protectedFolders.insert(PathSafety::key(entry.operation.source.parent()));
            }
        }
    }
    StageJudge judge{journal, protectedFolders, minimumAge, now, usage};
    for (const QString& name : stages) {
        std::optional<AppTempCandidate> candidate;
        try {
            candidate = judge.judge(folder.appending(name));
        } catch (const std::exception& error) {
            usage.complete = false;
            // Which folder stays, so that the user can find it in Kivo's data.
            usage.issues << QStringLiteral("Private staging retained: ") + name + QStringLiteral(": ") +
                                errorText(error);
        }
        if (!candidate) {
            ++usage.retainedFolders;
            continue;
        }
        for (const FileRecord& file : candidate->files) {
            usage.reclaimableBytes += file.identity.size;
        }
        plan.candidates.push_back(std::move(*candidate));
    }
    return plan;
}

QStringList AppTemporaryStorage::clean(const AppTempCleanupPlan& plan,
                                       const std::optional<std::vector<JournalEntry>>& journal, Instant now) const {
    if (now < plan.created || now - plan.created >= reviewLifetime) {
        throw KivoError(QStringLiteral("Cleanup review expired. Refresh storage first."));
    }
    const AppTempCleanupPlan fresh = inspect(journal, 0, now);
    QStringList lines;
    for (const AppTempCandidate& reviewed : plan.candidates) {
        const auto current = std::find_if(fresh.candidates.begin(), fresh.candidates.end(),
                                          [&](const AppTempCandidate& c) { return c.directory == reviewed.directory; });
        const auto names = [](const AppTempCandidate& c) {
            QSet<QString> set;
            for (const FileRecord& file : c.files) set.insert(file.filename());
            return set;
        };
        const bool unchanged = current != fresh.candidates.end() && current->device == reviewed.device &&
                               current->inode == reviewed.inode && names(*current) == names(reviewed) &&
                               std::ranges::all_of(current->files, [&](const FileRecord& file) {
                                   return std::ranges::any_of(reviewed.files, [&](const FileRecord& seen) {
                                       return seen.url == file.url && seen.identity == file.identity;
                                   });
                               });
        if (!unchanged) {
            lines << QStringLiteral("Changed or recovery-protected temporary item retained: ") +
                         reviewed.directory.name();
            continue;
        }
        try {
            erase(reviewed);
            lines << QStringLiteral("Removed private temporary handoff: ") + reviewed.directory.name();
        } catch (const std::exception& error) {
            lines << QStringLiteral("Temporary item retained or partially cleaned: ") + reviewed.directory.name() +
                         QStringLiteral(": ") + errorText(error);
        }
    }
    return lines;
}

void AppTemporaryStorage::erase(const AppTempCandidate& candidate) const {
    const QString stageName = candidate.directory.name();
    if (candidate.directory.parent() != handoffs() || !parseUuid(stageName) ||
        std::ranges::none_of(candidate.files, [](const FileRecord& file) { return file.filename() == markerName(); })) {
        throw KivoError(QStringLiteral("Cleanup is limited to marked private staging folders."));
    }
    const sys::Descriptor folder = openWithoutLinks(handoffs());
    const QByteArray stageBytes = stageName.toUtf8();
    const sys::Descriptor stage(sys::openAt(folder.get(), stageBytes.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW));
    if (!stage.valid()) {
        throw SystemError(EACCES);
    }
    const QString changed = QStringLiteral("Private directory changed.");
    try {
        const FolderIdentity opened = FolderIdentity::of(stage.get());
        if (opened.device != candidate.device || opened.inode != candidate.inode) {
            throw KivoError(changed);
        }
    } catch (const SystemError&) {
        throw KivoError(changed);
    }

    // Every file is checked before the first one goes, so a refusal leaves the stage whole.
    for (const FileRecord& file : candidate.files) {
        if (file.url.parent() != candidate.directory || !PathSafety::validName(file.filename())) {
            throw KivoError(QStringLiteral("Invalid private cleanup path."));
        }
        FileAttributes current;
        try {
            current = readAttributes(stage.get(), file.filename().toUtf8().constData());
        } catch (const SystemError&) {
            throw KivoError(QStringLiteral("Private temporary file changed."));
        }
        if (current.kind != ItemKind::regularFile || !current.complete || current.device != file.identity.device ||
            current.inode != file.identity.inode || current.size != file.identity.size ||
            std::fabs(current.modified - file.identity.modified) >= 0.00001) {
            throw KivoError(QStringLiteral("Private temporary file changed."));
        }
    }
    // The marker goes last: a stage that loses it part-way is never proposed again by mistake, and
    // one that keeps it is judged again as it then is.
    std::vector<const FileRecord*> order;
    for (const FileRecord& file : candidate.files) {
        if (file.filename() != markerName()) order.push_back(&file);
    }
    for (const FileRecord& file : candidate.files) {
        if (file.filename() == markerName()) order.push_back(&file);
    }
    for (const FileRecord* file : order) {
        if (sys::unlinkAt(stage.get(), file->filename().toUtf8().constData(), 0) != 0) {
            throw SystemError(errno ? errno : EIO);
        }
    }
    struct stat emptied {};
    if (::fstatat(folder.get(), stageBytes.constData(), &emptied, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISDIR(emptied.st_mode) || fileSystemNumber(stage.get(), emptied.st_dev) != candidate.device ||
        emptied.st_ino != candidate.inode) {
        throw KivoError(QStringLiteral("Private directory changed before empty-folder removal."));
    }
    if (sys::unlinkAt(folder.get(), stageBytes.constData(), AT_REMOVEDIR) != 0) {
        throw SystemError(errno ? errno : EIO);
    }
    if (sys::fsync(folder.get()) != 0) {
        throw KivoError(QStringLiteral("Private cleanup occurred but synchronization failed. Refresh storage."));
    }
}

} // namespace kivo
