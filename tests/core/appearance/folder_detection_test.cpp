#include "core/appearance/folder_detection.h"

#include "support/fake_folder_metadata.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace kivo;
using kivo::testing::FakeFolderMetadata;
using kivo::testing::makeFolder;
using kivo::testing::makeSymlink;
using kivo::testing::TempDir;

TEST(FolderDetection, ReadsTheFoldersLabelAndTagsThroughTheLayer) {
    TempDir dir;
    FakeFolderMetadata metadata;
    makeFolder(dir / "Poster");
    makeFolder(dir / "Brochure");
    metadata.folders[dir / "Poster"] = {std::nullopt, {u"Khách hàng đỏ"_qs}};
    metadata.folders[dir / "Brochure"] = {3, {u"Red"_qs}};

    EXPECT_EQ(detectFolderTagInfo(metadata, dir / "Poster"), (FolderTagInfo{u"pink"_qs, u"Đỏ (Red)"_qs}));
    EXPECT_EQ(detectFolderColor(metadata, dir / "Brochure"), u"violet"_qs);
    EXPECT_EQ(detectFolderColor(metadata, dir / "Brochure", {FolderGrant{}}), u"violet"_qs)
        << "grants are accepted, not needed";
    EXPECT_EQ(detectFolderColor(metadata, dir / "Unreadable"), std::nullopt) << "a read that fails";
}

TEST(FolderDetection, AFolderReachedThroughALinkHasNoColour) {
    TempDir dir;
    FakeFolderMetadata metadata;
    makeFolder(dir / "real/Poster");
    makeSymlink((dir / "real").path(), dir / "linked");
    makeSymlink((dir / "real/Poster").path(), dir / "Poster link");
    // The fake would answer for any of these paths; only the folder's own path may be read.
    for (const FilePath& folder : {dir / "real/Poster", dir / "linked/Poster", dir / "Poster link"}) {
        metadata.folders[folder] = {6, {}};
    }

    EXPECT_EQ(detectFolderColor(metadata, dir / "real/Poster"), u"pink"_qs);
    EXPECT_EQ(detectFolderColor(metadata, dir / "linked/Poster"), std::nullopt);
    EXPECT_EQ(detectFolderColor(metadata, dir / "Poster link"), std::nullopt);
}
