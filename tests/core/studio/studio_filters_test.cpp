/*
 * Checks which quick filters let a file through, judging by its name alone. A file can pass
 * several at once: everything passes "all", the extension may add a kind, and an unclear name adds
 * "unnamed" on top.
 */
#include "core/studio/studio_filters.h"

#include <gtest/gtest.h>

#include <set>

using namespace kivo;

namespace {

FileRecord named(const QString& name) {
    const FilePath url = FilePath::absolute("/w/" + name);
    return FileRecord{url, url.parent(), FileIdentity{}, std::nullopt, std::nullopt};
}

} // namespace

TEST(StudioFilters, KindFilterGoesByLowerCaseExtensionOrAnUnclearName) {
    using enum QuickFileFilter;
    // "pdf" here is a bare name without an extension, so it counts as unnamed and not as a PDF.
    const std::pair<QString, std::set<QuickFileFilter>> cases[] = {
        {"Banner.HEIC", {all, images}},
        {"Photo.JPG", {all, images}},
        {"icon.svg", {all, images}},
        {"scan.pdf", {all, pdf}},
        {"clip.mkv", {all, video}},
        {"Trailer.M4V", {all, video}},
        {"Poster KV.psd", {all, design}},
        {"Brand book.indd", {all, design}},
        {"Brief khách hàng.docx", {all}},
        {"README", {all}},
        {"final", {all, unnamed}},
        {"Screenshot 2024.png", {all, images, unnamed}},
        {"Poster final final.ai", {all, design, unnamed}},
        {"pdf", {all, unnamed}},
    };
    for (const auto& [name, expected] : cases) {
        // Goes through all listed filters, so a wrongly included one fails as well as an absent
        // one.
        for (const auto& [filter, rawValue] : json::EnumRawValues<QuickFileFilter>::values) {
            EXPECT_EQ(includes(filter, named(name)), expected.contains(filter))
                << name.toStdString() << " in " << rawValue;
        }
    }
}
