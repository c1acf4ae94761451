/*
 * Runs `FolderStyling::applyToFileManager` and `resetIcon` against a fake metadata store that
 * records calls in order and can be told to refuse icons or label writes. The fixture makes a real
 * folder inside a granted home, and each test compares the returned outcome with the recorded
 * calls. Together they fix the order icon, label, date, keep the two halves of the outcome
 * independent, and require that a folder outside the grants causes no call at all.
 */
#include "render/folder_styling.h"

#include "core/appearance/folder_colors.h"
#include "platform/thumbnails/thumbnail_reader.h"
#include "render/folder_icon.h"
#include "support/engine_fixture.h"
#include "support/fake_folder_metadata.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kivo;
using kivo::testing::FakeFolderMetadata;
using kivo::testing::grantFor;
using kivo::testing::makeFolder;
using kivo::testing::makeSymlink;
using kivo::testing::TempDir;
using ThumbnailReader::decodeForDrawing;

namespace {

using Operation = FakeFolderMetadata::Operation;

class FolderStylingTest : public ::testing::Test {
protected:
    // Members are initialised in this order, and each path, then the grant, is built from the ones
    // before it, so the order must stay. GoogleTest makes a new fixture for each test.
    TempDir dir;
    FilePath home = dir / "Projects";
    FilePath poster = home / "Poster";
    std::vector<FolderGrant> grants{grantFor(home, FolderGrant::Role::projectHome)};
    FakeFolderMetadata metadata;

    void SetUp() override { makeFolder(poster); }

    // Lists the recorded operations in call order and also checks that each one went to `poster`,
    // so it suits only tests that style that folder.
    std::vector<Operation> operations() const {
        std::vector<Operation> list;
        for (const auto& call : metadata.calls) {
            EXPECT_EQ(call.folder, poster);
            list.push_back(call.operation);
        }
        return list;
    }

    // An empty list means that no label was written, which differs from a list holding 0, where
    // the label was taken off.
    std::vector<int> labels() const {
        std::vector<int> list;
        for (const auto& write : metadata.labelWrites) list.push_back(write.label);
        return list;
    }
};

// The first value answers for the icon, the second for the label. The label's half is also true
// when no label was asked for.
const FolderStyling::Outcome done{true, true};
const FolderStyling::Outcome nothing{false, false};

} // namespace

TEST_F(FolderStylingTest, SetsTheIconThenTheLabelThenTheDate) {
    EXPECT_EQ(FolderStyling::applyToFileManager(metadata, decodeForDrawing, poster, u"violet"_qs, u"star.fill"_qs,
                                                std::nullopt, false, true, grants),
              done);

    EXPECT_EQ(operations(),
              (std::vector{Operation::setCustomIcon, Operation::writeLabel, Operation::touchModificationDate}));
    // The expected number comes from `FolderColors` itself, so this checks that the label is
    // passed on; the next test has the numbers written out.
    EXPECT_EQ(labels(), std::vector{FolderColors::closestLabelNumber(u"violet"_qs)});
    const QImage icon = QImage::fromData(metadata.icons.at(poster), "PNG");
    EXPECT_EQ(icon.size(), QSize(512, 512));
}

TEST_F(FolderStylingTest, TheLabelFollowsTheColourAndTheFlag) {
    struct Case {
        std::optional<QString> color;
        bool syncTag;
        std::vector<int> labels;
        const char* why;
    };
    // `{0}` expects one write that clears the label, `{}` expects no write at all.
    const Case cases[] = {
        {u"pink"_qs, true, {6}, "the colour's label"},
        {u"#FF9500"_qs, true, {7}, "the label nearest to a hexadecimal colour"},
        {std::nullopt, true, {0}, "no colour takes the label off"},
        {u"pink"_qs, false, {}, "no label write without syncTag"},
    };
    for (const Case& c : cases) {
        // A new fake drops the calls and label writes of the case before, which would otherwise
        // add up in `labels()`.
        metadata = {};
        EXPECT_EQ(FolderStyling::applyToFileManager(metadata, decodeForDrawing, poster, c.color, std::nullopt,
                                                    std::nullopt, false, c.syncTag, grants),
                  done)
            << c.why;
        EXPECT_EQ(labels(), c.labels) << c.why;
        EXPECT_EQ(operations().back(), Operation::touchModificationDate) << c.why;
    }
}

TEST_F(FolderStylingTest, ARefusedIconStillWritesTheLabelAndTheDate) {
    metadata.refuseIcons = true;
    EXPECT_EQ(FolderStyling::applyToFileManager(metadata, decodeForDrawing, poster, u"mint"_qs, std::nullopt,
                                                std::nullopt, false, true, grants),
              (FolderStyling::Outcome{false, true}));
    // The refused icon is still recorded as a call, and the two steps after it run all the same.
    EXPECT_EQ(operations(),
              (std::vector{Operation::setCustomIcon, Operation::writeLabel, Operation::touchModificationDate}));
    EXPECT_EQ(labels(), std::vector{2});

    // And the other way round: an icon set on a folder that refuses its label (immutable, on a
    // read-only mount) is told apart from one labelled too.
    metadata = {};
    metadata.refuseWrites = true;
    EXPECT_EQ(FolderStyling::applyToFileManager(metadata, decodeForDrawing, poster, u"mint"_qs, std::nullopt,
                                                std::nullopt, false, true, grants),
              (FolderStyling::Outcome{true, false}));
    // Replacing the fake also clears its refusal flags, so the refusal has to be set again. With
    // syncTag off there is no label write to refuse, and the outcome is complete.
    metadata = {};
    metadata.refuseWrites = true;
    EXPECT_EQ(FolderStyling::applyToFileManager(metadata, decodeForDrawing, poster, u"mint"_qs, std::nullopt,
                                                std::nullopt, false, false, grants),
              done)
        << "no label was asked for";
}

TEST_F(FolderStylingTest, NothingIsWrittenOutsideTheGrants) {
    makeFolder(dir / "Elsewhere");
    // The link's own path lies under the granted home but its target does not, so comparing the
    // paths as written would let it through.
    makeSymlink((dir / "Elsewhere").path(), home / "Linked");
    const Project outside = Project::make(u"Elsewhere"_qs, dir / "Elsewhere");
    for (const FilePath& folder : {dir / "Elsewhere", home / "Linked", dir / "Missing"}) {
        EXPECT_EQ(FolderStyling::applyToFileManager(metadata, decodeForDrawing, folder, u"pink"_qs, std::nullopt,
                                                    std::nullopt, false, true, grants),
                  nothing)
            << folder.path().toStdString();
        EXPECT_EQ(FolderStyling::resetIcon(metadata, folder, true, grants), nothing) << folder.path().toStdString();
    }
    // `poster` itself is styled without trouble in the other tests; here only the empty grant list
    // can be the reason for the refusal.
    EXPECT_EQ(FolderStyling::applyToFileManager(metadata, decodeForDrawing, poster, u"pink"_qs, std::nullopt,
                                                std::nullopt, false, true, {}),
              nothing)
        << "no grants at all";
    EXPECT_EQ(FolderStyling::applyToFileManager(metadata, decodeForDrawing, outside, true, grants), nothing);
    // The fake is not replaced anywhere in this test, so this one check covers all the attempts
    // above, resets and the project overload included.
    EXPECT_TRUE(metadata.calls.empty());
}

TEST_F(FolderStylingTest, AProjectIsStyledFromItsOwnFields) {
    QImage picture(300, 100, QImage::Format_ARGB32);
    picture.fill(Qt::darkMagenta);
    Project project = Project::make(u"Poster"_qs, poster);
    project.folderColor = u"peach"_qs;
    project.folderSymbol = u"heart.fill"_qs;
    project.folderArtwork = FolderStyling::pngData(picture);
    // Stickers and a cover are baked into full artwork by the studio; on their own they do not show.
    project.folderSkin = u"denim"_qs;
    project.folderStickers = std::vector<FolderStickerItem>(1);

    struct Case {
        std::optional<bool> full;
        bool drawnFull;
    };
    // An unset `folderArtworkFull` must count as false and give the badge, not the full artwork.
    for (const Case c : {Case{std::nullopt, false}, Case{false, false}, Case{true, true}}) {
        metadata = {};
        project.folderArtworkFull = c.full;
        EXPECT_EQ(FolderStyling::applyToFileManager(metadata, decodeForDrawing, project, false, grants), done);
        const RgbColor peach = FolderColors::drawingColor(project.folderColor);
        // Drawn directly from the colour, symbol and artwork alone. The project also has a skin
        // and a sticker, so equal PNG bytes show that neither reached the icon.
        const QImage expected =
            generateFolderIcon(QColor::fromRgbF(float(peach.red), float(peach.green), float(peach.blue)),
                               project.folderSymbol, project.folderArtwork, decodeForDrawing, c.drawnFull);
        EXPECT_EQ(metadata.icons.at(poster), FolderStyling::pngData(expected)) << c.full.value_or(false);
        EXPECT_TRUE(labels().empty()) << "syncTag false";
    }
}

TEST_F(FolderStylingTest, ResetTakesTheIconOffAndTheLabelOnlyWhenAsked) {
    EXPECT_EQ(FolderStyling::resetIcon(metadata, poster, false, grants), done);
    // The date is touched even when the label is left alone.
    EXPECT_EQ(operations(), (std::vector{Operation::removeCustomIcon, Operation::touchModificationDate}));

    metadata = {};
    EXPECT_EQ(FolderStyling::resetIcon(metadata, poster, true, grants), done);
    EXPECT_EQ(operations(),
              (std::vector{Operation::removeCustomIcon, Operation::writeLabel, Operation::touchModificationDate}));
    EXPECT_EQ(labels(), std::vector{0});

    metadata = {};
    // This flag makes the fake refuse the removal of an icon as well as the setting of one. The
    // label and the date still follow, which gives the three operations counted below.
    metadata.refuseIcons = true;
    EXPECT_EQ(FolderStyling::resetIcon(metadata, poster, true, grants), (FolderStyling::Outcome{false, true}))
        << "the removal's answer";
    EXPECT_EQ(operations().size(), 3u);

    metadata = {};
    // Now the icon comes off but the label cannot be cleared, so only the second half of the
    // outcome is false.
    metadata.refuseWrites = true;
    EXPECT_EQ(FolderStyling::resetIcon(metadata, poster, true, grants), (FolderStyling::Outcome{true, false}))
        << "a label the folder keeps";
}
