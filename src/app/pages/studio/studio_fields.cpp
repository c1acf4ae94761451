/*
 * Answers the parts' questions from the values the page derived, read through references and
 * therefore as current as its last derivation.
 */
#include "app/pages/studio/studio_fields.h"

#include "core/studio/folder_naming.h"

#include <algorithm>
#include <cmath>

namespace kivo {

StudioFields::StudioFields(Derived derived, QObject* parent) : QObject(parent), derived_(derived) {}

std::optional<FilePath> StudioFields::folderInQuestion() const {
    if (derived_.folder) return derived_.folder;
    if (derived_.previewFile) return StudioPageRules::containingFolder(*derived_.previewFile);
    return std::nullopt;
}

std::optional<QString> StudioFields::firstFilteredId() const {
    return derived_.filtered.empty() ? std::nullopt : std::optional<QString>(derived_.filtered.front().id());
}

std::int64_t StudioFields::nextNumber(const FolderNamingRule& rule, const FilePath& folder) const {
    return FolderNaming::nextNumber(rule, derived_.records, folder);
}

qint64 StudioFields::wholeNumber(double value, qint64 whenNaN) {
    // NaN is tested first because clamp would let it through. The bound 9.0e18 lies just under
    // 2^63, about 9.22e18, so infinity ends at 9.0e18 and the conversion stays defined.
    return std::isnan(value) ? whenNaN : qint64(std::clamp(value, -9.0e18, 9.0e18));
}

} // namespace kivo

#include "moc_studio_fields.cpp"
