#include "core/studio/app_temporary_storage.h"

#include "core/base/errors.h"
#include "core/base/file_system_number.h"
#include "core/base/item_exists.h"
#include "core/base/path_safety.h"
#include "core/base/sys_calls.h"
#include "core/metadata/file_attributes.h"
#include "core/metadata/folder_identity.h"
#include "core/metadata/folder_reader.h"
#include "core/metadata/metadata.h"
#include "core/persistence/local_store.h"

#include <QSet>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <variant>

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

// A stage that never got its marker: named as the staging area names stages.
bool stageName(const QString& name) {
    const std::optional<Uuid> id = parseUuid(name);
    return id && uuidText(*id) == name;
}

// A stage not yet old enough for the caller: neither proposed nor listed as retained.
struct NotYetDue {};

// The stages that an unsettled handoff entry (planned or started) still refers to.
QSet<QString> awaitingReconciliation(const std::optional<std::vector<JournalEntry>>& journal) {
    QSet<QString> stages;
    if (journal) {
        for (const JournalEntry& entry : *journal) {
            if (entry.status == OperationStatus::planned || entry.status == OperationStatus::started) {
                stages.insert(PathSafety::key(entry.operation.source.parent()));
            }
        }
    }
    return stages;
}

// One entry of "Handoffs" judged: proposed as a candidate, retained for a reason, or not yet due.
// Steps that may throw are caught by the caller, which then retains the entry as unreadable.
//
// A stage goes whatever step of a handoff it was left at, as long as everything in it is what the
// staging area and the archiver wrote: its marker, the archive the marker names (recorded or not:
// an archiver cut short or refused leaves one it never recorded) and the temporary files of the
// marker's interrupted saves; or, before the marker was written, nothing but those temporary files.
// Only an unsettled handoff entry keeps an unchanged stage, since reconciliation must see its archive.
struct StageJudge {
    const QSet<QString>& protectedStages;
    double minimumAge;
    Instant now;
    AppStorageUsage& usage;
    // What the entry being judged holds, as far as it has been measured, and its first ZIP file.
    std::optional<std::uint64_t> bytes;
    QString archive;

    using Verdict = std::variant<AppTempCandidate, AppTempRetained::Reason, NotYetDue>;

    Verdict judge(const FilePath& stage) {
        using Reason = AppTempRetained::Reason;
        bytes.reset();
        archive.clear();
        PathSafety::noSymbolicComponents(stage);
        struct stat info {};
        if (::lstat(stage.nativeBytes().c_str(), &info) != 0) {
            throwSystemError();
        }
        if (!S_ISDIR(info.st_mode)) {
            usage.complete = false;
            bytes = static_cast<std::uint64_t>(info.st_size);
            usage.temporaryBytes += *bytes;
            return Reason::notAStage;
        }
        const QStringList names = listNames(stage, AppTemporaryStorage::maximumStageEntries);
        if (names.size() > AppTemporaryStorage::maximumStageEntries) {
            usage.complete = false;
            usage.issues << QStringLiteral("Unexpected files retained in ") + stage.name() + u'.';
            return Reason::foreignFiles;
        }
        bytes = 0;
        for (const QString& name : names) {
            try {
                const std::uint64_t size = Metadata::identity(stage.appending(name)).size;
                *bytes += size;
                usage.temporaryBytes += size;
            } catch (const std::exception&) {
                usage.complete = false;
            }
            if (archive.isEmpty() && name.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive)) {
                archive = name;
            }
        }

        const FilePath markerURL = stage.appending(AppTemporaryStorage::markerName());
        PathSafety::noSymbolicComponents(markerURL);
        const auto markerLeftover = [&](const QString& name) { return store_io::isLeftoverName(name, markerURL); };
        std::optional<FileIdentity> markerIdentity;
        try {
            markerIdentity = Metadata::identity(markerURL);
        } catch (const std::exception&) {
            // No marker: a stage only if the marker's first save was cut short.
        }
        if (!markerIdentity) {
            if (!stageName(stage.name()) || !std::ranges::all_of(names, markerLeftover)) {
                return Reason::foreignFiles;
            }
            return proposal(stage, names, Instant::fromTimespec(info.st_mtim), QString());
        }
        if (markerIdentity->size > AppTemporaryStorage::maximumMarkerBytes) {
            return Reason::foreignFiles;
        }
        const PrivateHandoffMarker marker = AppTemporaryStorage::readMarker(markerURL);
        if (marker.schemaVersion != 1 || marker.owner != markerOwner || uuidText(marker.id) != stage.name() ||
            !validArchiveName(marker.archiveName)) {
            return Reason::foreignFiles;
        }
        if (protectedStages.contains(PathSafety::key(stage))) {
            return Reason::awaitingReconciliation;
        }
        for (const QString& name : names) {
            if (name != AppTemporaryStorage::markerName() && name != marker.archiveName && !markerLeftover(name)) {
                return Reason::foreignFiles;
            }
        }
        return proposal(stage, names, marker.created, marker.archiveName, marker.archiveIdentity);
    }

    // The stage as a candidate, once its archive is the one recorded (when one was) and it is old
    // enough: its age counts from `reference`, or from its archive's modification when that is later.
    Verdict proposal(const FilePath& stage, const QStringList& names, Instant reference, const QString& archiveName,
                     const std::optional<FileIdentity>& recorded = std::nullopt) {
        AppTempCandidate candidate{stage, {}, 0, 0, archiveName};
        for (const QString& name : names) {
            const FilePath url = stage.appending(name);
            PathSafety::noSymbolicComponents(url);
            candidate.files.push_back(Metadata::record(url, stage));
        }
        const auto archive = std::ranges::find(candidate.files, archiveName, &FileRecord::filename);
        if (archive != candidate.files.end()) {
            if (recorded && *recorded != archive->identity) {
                return AppTempRetained::Reason::changedArchive;
            }
            reference = std::max(reference, archive->identity.modified);
        }
        if (now - reference < minimumAge) {
            return NotYetDue{};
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
    try {
        LocalStore<PrivateHandoffMarker>(stage.appending(markerName()), maximumMarkerBytes).save(marker);
    } catch (const std::exception&) {
        // The save took its temporary file away; the folder it was for goes too, when it is empty.
        const int saved = errno;
        sys::unlinkAt(AT_FDCWD, stage.nativeBytes().c_str(), AT_REMOVEDIR);
        errno = saved;
        throw;
    }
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

bool AppTemporaryStorage::discard(const FilePath& stage, const std::optional<std::vector<JournalEntry>>& journal,
                                  Instant now) const {
    if (stage.parent() != handoffs()) {
        throw KivoError(QStringLiteral("Not a private staging directory."));
    }
    AppStorageUsage usage;
    const QSet<QString> protectedStages = awaitingReconciliation(journal);
    StageJudge judge{protectedStages, 0, now, usage, std::nullopt, {}};
    StageJudge::Verdict verdict = judge.judge(stage);
    const auto* candidate = std::get_if<AppTempCandidate>(&verdict);
    if (!candidate) {
        return false;
    }
    erase(*candidate);
    return true;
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

    const QSet<QString> protectedStages = awaitingReconciliation(journal);
    StageJudge judge{protectedStages, minimumAge, now, usage, std::nullopt, {}};
    for (const QString& name : stages) {
        const FilePath entry = folder.appending(name);
        StageJudge::Verdict verdict = NotYetDue{};
        try {
            verdict = judge.judge(entry);
        } catch (const std::exception& error) {
            usage.complete = false;
            // Which folder stays, so that the user can find it in Kivo's data.
            usage.issues << QStringLiteral("Private staging retained: ") + name + QStringLiteral(": ") +
                                errorText(error);
            verdict = AppTempRetained::Reason::unreadable;
        }
        if (auto* candidate = std::get_if<AppTempCandidate>(&verdict)) {
            for (const FileRecord& file : candidate->files) {
                usage.reclaimableBytes += file.identity.size;
            }
            plan.candidates.push_back(std::move(*candidate));
            continue;
        }
        ++usage.retainedFolders;
        if (const auto* reason = std::get_if<AppTempRetained::Reason>(&verdict)) {
            plan.retained.push_back(AppTempRetained{entry, judge.bytes, *reason, judge.archive});
        }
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
    // A stage carries its marker, unless the marker's first save was cut short: then it holds nothing
    // but what that save left.
    const FilePath markerURL = candidate.directory.appending(markerName());
    const bool marked =
        std::ranges::any_of(candidate.files, [](const FileRecord& file) { return file.filename() == markerName(); });
    const bool markerNeverWritten =
        candidate.archiveName.isEmpty() && std::ranges::all_of(candidate.files, [&](const FileRecord& file) {
            return store_io::isLeftoverName(file.filename(), markerURL);
        });
    if (candidate.directory.parent() != handoffs() || !parseUuid(stageName) || !(marked || markerNeverWritten)) {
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
