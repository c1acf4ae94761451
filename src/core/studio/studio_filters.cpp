/*
 * Decides whether a file passes the chosen kind filter. Design and video search fixed extension
 * lists, PDF compares directly, and pictures and unclear names are left to FileKinds and
 * RenameSuggestions.
 */
#include "core/studio/studio_filters.h"

#include "core/operations/rename_suggestions.h"

#include <QStringView>

#include <algorithm>
#include <array>

namespace kivo {

namespace {

constexpr std::array<QStringView, 7> designExtensions{u"psd", u"psb", u"ai", u"eps", u"fig", u"sketch", u"indd"};
constexpr std::array<QStringView, 5> videoExtensions{u"mp4", u"mov", u"m4v", u"avi", u"mkv"};

template <std::size_t N>
bool listed(const std::array<QStringView, N>& extensions, const QString& extension) {
    // The comparison is case-sensitive, so "PSD" would match nothing: the extension must arrive in
    // lower case, and new list entries must be lower case too.
    return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

} // namespace

bool includes(QuickFileFilter filter, const FileRecord& file) {
    switch (filter) {
    case QuickFileFilter::all:
        return true;
    case QuickFileFilter::images:
        return FileKinds::isPicture(file.fileExtension());
    case QuickFileFilter::design:
        return listed(designExtensions, file.fileExtension());
    case QuickFileFilter::pdf:
        return file.fileExtension() == u"pdf";
    case QuickFileFilter::video:
        return listed(videoExtensions, file.fileExtension());
    case QuickFileFilter::unnamed:
        return RenameSuggestions::questionable(file.filename());
    }
    return false;
}

} // namespace kivo
