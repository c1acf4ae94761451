// The icon half of LinuxFolderMetadata: pictures under the data folder, named in GIO metadata.

#include "platform/folder_metadata/linux_folder_metadata.h"

#include "core/base/sys_calls.h"
#include "core/persistence/local_store.h"

#include <QCryptographicHash>
#include <QDir>

#include <gio/gio.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <exception>
#include <memory>

namespace kivo {

namespace {

constexpr const char* customIconAttribute = "metadata::custom-icon";
constexpr const char* metadataNamespace = "metadata";
constexpr qsizetype hashLength = 32; // hexadecimal digits: 128 bits

struct GObjectRelease {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using GioFile = std::unique_ptr<GFile, GObjectRelease>;

struct GErrorRelease {
    void operator()(GError* error) const { g_error_free(error); }
};
using GioError = std::unique_ptr<GError, GErrorRelease>;

GioFile gioFile(const FilePath& path) {
    return GioFile(g_file_new_for_path(path.nativeBytes().c_str()));
}

QString shortHash(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(hashLength));
}

// A folder's pictures all start with the hash of its path; the hash of the picture follows, so that a
// new design has a new address and file managers that keep icons by address show the new one.
QString picturePrefix(const FilePath& folder) {
    return shortHash(folder.path().toUtf8()) + u'-';
}

QString pictureName(const FilePath& folder, const QByteArray& png) {
    return picturePrefix(folder) + shortHash(png) + QStringLiteral(".png");
}

bool exists(const FilePath& path) {
    struct stat info {};
    return ::lstat(path.nativeBytes().c_str(), &info) == 0;
}

// Removes the folder's pictures in `icons`, all but `keep`.
void removePictures(const FilePath& icons, const FilePath& folder, const QString& keep = {}) {
    const QStringList names = QDir(icons.path()).entryList({picturePrefix(folder) + u'*'}, QDir::Files);
    for (const QString& name : names) {
        if (name != keep) sys::unlinkAt(AT_FDCWD, icons.appending(name).nativeBytes().c_str(), 0);
    }
}

// Sets the folder's custom-icon attribute to `uri`, or unsets it when there is none. GIO refuses at
// once, "not supported", when no metadata service runs.
bool setIconAttribute(const FilePath& folder, const char* uri) {
    const GioFile file = gioFile(folder);
    GError* raw = nullptr;
    const gboolean done = uri ? g_file_set_attribute_string(file.get(), customIconAttribute, uri,
                                                            G_FILE_QUERY_INFO_NOFOLLOW_SYMLINKS, nullptr, &raw)
                              : g_file_set_attribute(file.get(), customIconAttribute, G_FILE_ATTRIBUTE_TYPE_INVALID,
                                                     nullptr, G_FILE_QUERY_INFO_NOFOLLOW_SYMLINKS, nullptr, &raw);
    const GioError error(raw);
    return done;
}

} // namespace

LinuxFolderMetadata::LinuxFolderMetadata(std::function<FilePath()> dataFolder) : dataFolder_(std::move(dataFolder)) {}

bool LinuxFolderMetadata::setCustomIcon(const FilePath& folder, const QByteArray& png) {
    try {
        const FilePath icons = dataFolder_().appending(QStringLiteral("FolderIcons"));
        const QString name = pictureName(folder, png);
        const FilePath picture = icons.appending(name);
        // The same design applied again finds its picture already there, and in use.
        const bool existed = exists(picture);
        if (!existed) store_io::write(picture, png);
        const GioFile pictureFile = gioFile(picture);
        const std::unique_ptr<char, decltype(&g_free)> uri(g_file_get_uri(pictureFile.get()), &g_free);
        if (!setIconAttribute(folder, uri.get())) {
            if (!existed) sys::unlinkAt(AT_FDCWD, picture.nativeBytes().c_str(), 0);
            return false;
        }
        removePictures(icons, folder, name);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool LinuxFolderMetadata::removeCustomIcon(const FilePath& folder) {
    if (!setIconAttribute(folder, nullptr)) return false;
    // The pictures go only once nothing names them any more.
    try {
        removePictures(dataFolder_().appending(QStringLiteral("FolderIcons")), folder);
    } catch (const std::exception&) {
        // No data folder: no pictures of ours to remove.
    }
    return true;
}

void LinuxFolderMetadata::removeInterruptedPictures() {
    try {
        store_io::removeLeftoversIn(dataFolder_().appending(QStringLiteral("FolderIcons")));
    } catch (const std::exception&) {
        // No data folder: no pictures of ours.
    }
}

bool LinuxFolderMetadata::touchModificationDate(const FilePath& folder) {
    const sys::Descriptor fd(::open(folder.nativeBytes().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.valid()) return false;
    const struct timespec times[2] = {{0, UTIME_OMIT}, {0, UTIME_NOW}};
    return ::futimens(fd.get(), times) == 0;
}

bool LinuxFolderMetadata::customIconsSupported(const FilePath& folder) {
    const GioFile file = gioFile(folder);
    GError* raw = nullptr;
    GFileAttributeInfoList* namespaces = g_file_query_writable_namespaces(file.get(), nullptr, &raw);
    const GioError error(raw);
    if (!namespaces) return false;
    const bool supported = g_file_attribute_info_list_lookup(namespaces, metadataNamespace) != nullptr;
    g_file_attribute_info_list_unref(namespaces);
    return supported;
}

} // namespace kivo
