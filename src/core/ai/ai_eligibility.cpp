/*
 * Decides from the scanned record whether a file may go to the hosted model. allowed() ties it to
 * a listed folder, previewSupported() to a type and size, and automatic() adds the age window and
 * the versions already recorded. automatic() asks neither allowed() nor the configuration's
 * switches, so its result alone does not permit sending.
 */
#include "core/ai/ai_eligibility.h"

#include "core/base/path_rules.h"

#include <array>

namespace kivo::AIEligibility {

namespace {

constexpr std::array<const char16_t*, 2> designExtensions{u"psd", u"ai"};
constexpr std::array<const char16_t*, 9> rasterExtensions{u"png", u"jpg",  u"jpeg", u"webp", u"gif",
                                                          u"tif", u"tiff", u"heic", u"bmp"};

template <std::size_t N>
bool listed(const std::array<const char16_t*, N>& list, const QString& extension) {
    // The comparison is case-sensitive and the lists are lower case: "PSD" would not match.
    for (const char16_t* item : list) {
        if (extension == QStringView(item)) {
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<QString> folderKey(const QString& path) {
    if (const std::optional<FilePath> standardised = FilePath::fromPath(path)) {
        return standardised->path();
    }
    return std::nullopt;
}

bool allowed(const FileRecord& file, const AIConfiguration& configuration, const std::vector<FilePath>& approvedRoots) {
    for (const FilePath& root : approvedRoots) {
        const std::optional<QString> key = folderKey(root.path());
        // The listed key and the containing folder must belong to the same root. With /a and /b
        // approved but only /a listed, a file in /b is refused.
        if (key && configuration.allowedFolders.contains(*key) && PathSafety::contains(file.url, root)) {
            return true;
        }
    }
    return false;
}

bool previewSupported(const FileRecord& file) {
    // An empty extension is in neither list, so a file without one is never supported.
    const QString extension = file.fileExtension();
    if (listed(designExtensions, extension)) {
        return file.identity.size <= largestDesignFile;
    }
    if (listed(rasterExtensions, extension)) {
        return file.identity.size <= largestRasterImage;
    }
    return false;
}

bool automatic(const FileRecord& file, const AIState& state, Instant now) {
    // A modification date in the future gives a negative age and fails.
    const double age = now - file.identity.modified;
    // Ages are in seconds: 30 passes and 29 fails.
    return age >= youngestAutomaticAge && age <= oldestAutomaticAge && previewSupported(file) &&
           !state.holdsVersion(file);
}

} // namespace kivo::AIEligibility
