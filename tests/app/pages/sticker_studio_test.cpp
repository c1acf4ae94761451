#include "app/pages/sticker_studio.h"

#include "../view_model/view_model_harness.h"
#include "app/engine_link/engine_client.h"
#include "core/engine/engine_worker.h"
#include "platform/thumbnails/thumbnail_reader.h"
#include "render/folder_styling.h"
#include "render/sticker_composition.h"
#include "support/engine_fixture.h"
#include "support/fake_folder_metadata.h"
#include "support/scripted_random_source.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace kivo;
using namespace kivo::testing;

namespace {

FolderStickerItem emojiSticker(const char* emoji, double x = 0) {
    FolderStickerItem sticker;
    sticker.emoji = QString::fromUtf8(emoji);
    sticker.x = x;
    return sticker;
}

// Noise, the worst a PNG encoder can meet.
QByteArray noisePng(QSize size, quint32 seed) {
    QImage image(size, QImage::Format_ARGB32);
    // A fixed seed gives the same picture on every run, while the two seeds used below keep the
    // cover and the polaroid different.
    QRandomGenerator random(seed);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        // The mask sets the alpha byte and leaves the other 24 bits random, so 0x12345678 becomes
        // 0xFF345678. Every pixel is opaque and the noise is all in the colour.
        for (int x = 0; x < image.width(); ++x) line[x] = random.generate() | 0xFF000000u;
    }
    // A failed encoding comes back as an empty array, not as an error, so a caller sees it only
    // through a later check.
    return FolderStyling::pngData(image).value_or(QByteArray());
}

// Asks the reader for the size alone, without decoding the picture into a QImage. QImageReader
// opens the buffer itself, and data it cannot read gives an invalid size that matches none of the
// expected ones.
QSize pngSize(const QByteArray& png) {
    QBuffer buffer;
    buffer.setData(png);
    return QImageReader(&buffer, "png").size();
}

} // namespace

class StickerStudioTest : public ViewModelTest {
protected:
    void SetUp() override {
        // The fake must be in place before started(), since the styler later checks that the
        // metadata it is handed is this very object.
        folderMetadata = metadata;
        viewModel = started();
        // The old cover and artwork are recognisable bytes, so a test can tell whether a save kept
        // them or replaced them. They are not real pictures.
        project.customSkinData = QByteArray("old cover");
        project.folderArtwork = QByteArray("old artwork");
        project.folderArtworkFull = false;
        // The snapshot takes a copy, so a test that edits `project` afterwards leaves the view
        // model with this earlier state until it calls hold() again.
        hold(project);
    }

    // The view model holds `held` (and the grants) as the engine's last answer.
    void hold(const Project& held) {
        Snapshot snapshot;
        // The snapshot names exactly one project. A test that builds a new view model must call
        // hold() again, or its saves have no held project to build on.
        snapshot.state.projects = {held};
        snapshot.state.grants = grants;
        viewModel->apply(snapshot);
    }

    // The studio with its renderer and styler counted, the styler answering `iconSet`.
    std::unique_ptr<StickerStudio> studio(bool iconSet = true) {
        // The studio receives a bare pointer, so the view model has to stay alive for as long as
        // the studio does. Tests that replace `viewModel` do it before they build the studio.
        auto made = std::make_unique<StickerStudio>(viewModel.get());
        // `rendered` is read at the time of the call, so a test can make drawing fail by setting
        // it to a null image beforehand.
        made->renderer = [this](const QColor& color, const std::vector<FolderStickerItem>& stickers,
                                const std::optional<QString>&, const std::optional<QByteArray>&) {
            ++renders;
            renderedColor = color;
            renderedStickers = stickers;
            return rendered;
        };
        made->styler = [this, iconSet](FolderMetadata& given, const Project& styled, bool syncTag,
                                       const std::vector<FolderGrant>& grantsGiven) {
            ++stylings;
            EXPECT_EQ(&given, metadata.get());
            styledProject = styled;
            styledSyncTag = syncTag;
            styledGrants = grantsGiven;
            // Runs while the apply is still under way, which lets a test call back into the studio
            // from the middle of the action.
            if (duringStyling) duringStyling();
            return iconSet;
        };
        // Hands the project over directly instead of looking it up by id, so the studio sees edits
        // to `project` that the view model does not hold yet.
        made->start(project);
        return made;
    }

    // The projects the engine was asked to save, in order.
    std::vector<Project> saves() const {
        std::vector<Project> saved;
        for (size_t i = 0; i < script->calls.size(); ++i) {
            // The same index addresses a call and its arguments. The method is checked first
            // because other calls, such as a scan, do not carry a Project.
            if (script->calls[i].method() == "saveProject") saved.push_back(script->arguments<Project>(i));
        }
        return saved;
    }

    std::shared_ptr<FakeFolderMetadata> metadata = std::make_shared<FakeFolderMetadata>();
    // The grant covers the parent folder of the project's path, and its id is what the styling
    // test looks for among the grants passed on.
    std::vector<FolderGrant> grants{
        FolderGrant{newUuid(), QByteArray("bookmark"), "/work", FolderGrant::Role::projectHome}};
    // The alias "ap" fills two text fields when a studio starts: the label field gets "AP" in
    // capitals and the polaroid caption gets it unchanged.
    Project project = Project::make(QStringLiteral("Atlas Print"), FilePath::absolute("/work/Atlas Print"), {"ap"});
    std::unique_ptr<KivoViewModel> viewModel;

    QImage rendered = [] {
        QImage image(512, 512, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        return image;
    }();
    // The counters belong to the fixture, not to a studio, so they add up over all the studios one
    // test creates.
    int renders = 0;
    QColor renderedColor;
    std::vector<FolderStickerItem> renderedStickers;
    int stylings = 0;
    // Stays empty until the styler is first called, so a test can tell a folder that was never
    // styled from one styled with default values.
    std::optional<Project> styledProject;
    bool styledSyncTag = false;
    std::vector<FolderGrant> styledGrants;
    std::function<void()> duringStyling;
};

TEST_F(StickerStudioTest, OpensOnAProjectTheViewModelHolds) {
    // Built directly instead of through studio(), because studio() passes the project itself and
    // would skip the lookup by id that is tested here.
    StickerStudio opened(viewModel.get());
    QSignalSpy closing(&opened, &StickerStudio::closeRequested);
    QSignalSpy renamed(&opened, &StickerStudio::projectChanged);
    opened.startWithProject(uuidText(project.id));
    EXPECT_EQ(closing.count(), 0);
    EXPECT_EQ(renamed.count(), 1);
    EXPECT_EQ(opened.projectName(), "Atlas Print");
    EXPECT_EQ(opened.dymoInput(), "AP");
    EXPECT_EQ(opened.polaroidCaptionInput(), "ap");
    // The fixture sets no colour, so this is the default a project without one opens with.
    EXPECT_EQ(opened.folderColor(), "sky");
    EXPECT_EQ(opened.customSkinData(), QByteArray("old cover"));
    EXPECT_EQ(opened.activeTab(), QStringLiteral("Nhãn & Washi"));
    EXPECT_EQ(opened.botType(), BotAvatarType::alien);
    EXPECT_EQ(opened.botState(), BotAvatarState::default_);

    // Covers both ways the lookup can fail: a well-formed id that the view model does not hold,
    // and a text that is no id at all. Each must ask to close exactly once.
    for (const QString& unknown : {uuidText(newUuid()), QStringLiteral("not an id")}) {
        StickerStudio stranger(viewModel.get());
        QSignalSpy strangerClosing(&stranger, &StickerStudio::closeRequested);
        stranger.startWithProject(unknown);
        EXPECT_EQ(strangerClosing.count(), 1) << unknown.toStdString();
        // The sheet saves as it leaves; without a project there is nothing to save or apply.
        stranger.autoPersistStickers();
        stranger.applyAndSave();
    }
    // Gives queued work a chance to run, since a save sent late would otherwise be missed by the
    // check that follows.
    QCoreApplication::processEvents();
    EXPECT_TRUE(saves().empty());
}

TEST_F(StickerStudioTest, ViewsWriteTheFieldsTheyOwnAndTextsThatNameNothingChangeNothing) {
    auto opened = studio();
    QSignalSpy tabs(opened.get(), &StickerStudio::activeTabChanged);
    opened->setActiveTab("Tech & Art");
    // Part of a tab's name in lower case names no tab, so the call leaves the tab alone and sends
    // no signal. That is why the spy counts one change, not two.
    opened->setActiveTab("tech");
    EXPECT_EQ(opened->activeTab(), "Tech & Art");
    EXPECT_EQ(tabs.count(), 1);

    opened->setSelectedBotType("cat");
    opened->setSelectedBotType("Cat");
    opened->setSelectedBotState("sleeping");
    // "asleep" is not among the known states, so the earlier "sleeping" stays in place instead of
    // falling back to the default.
    opened->setSelectedBotState("asleep");
    EXPECT_EQ(opened->botType(), BotAvatarType::cat);
    EXPECT_EQ(opened->botState(), BotAvatarState::sleeping);

    QSignalSpy skins(opened.get(), &StickerStudio::folderSkinChanged);
    // Unlike the tab and the bot fields, the skin is kept as free text. An unknown name must pass
    // through unchanged, or saving the project would lose a material chosen elsewhere.
    opened->setFolderSkin("Wood");
    opened->setFolderSkin("Wood");
    EXPECT_EQ(opened->folderSkin(), "Wood") << "a material this version does not know is carried";
    EXPECT_EQ(skins.count(), 1) << "announced only when it changes";

    opened->setSelectedStickerId("not an id");
    EXPECT_EQ(opened->selectedStickerId(), QString());

    // These counts pin the offered lists, so adding or removing an option means changing the
    // number here as well.
    EXPECT_EQ(opened->folderSkinOptions().size(), 14);
    EXPECT_EQ(opened->stickerTabs().size(), 8);
    EXPECT_EQ(opened->botAvatarTypes().size(), 18);
    EXPECT_EQ(opened->botAvatarStates(), (QStringList{"default", "working", "sleeping"}));
    EXPECT_EQ(opened->colorPresets().size(), 11);
}

TEST_F(StickerStudioTest, ClosingWritesTheDesignButNeverTheArtwork) {
    Project bare = project;
    // Present but empty is different from absent. The view model still holds the project without
    // this list or skin, so finding them in the save proves that they came from the studio's
    // design.
    bare.folderStickers = std::vector<FolderStickerItem>{};
    bare.folderSkin = "Wood";
    project = bare;
    auto opened = studio();
    EXPECT_EQ(opened->stickers()->count(), 0);

    opened->autoPersistStickers();
    // No event loop turn is needed here: with the engine idle, the save is sent during the call
    // itself.
    ASSERT_EQ(saves().size(), 1u);
    Project saved = saves().back();
    ASSERT_TRUE(saved.folderStickers) << "an empty list is written, not left absent";
    EXPECT_TRUE(saved.folderStickers->empty());
    EXPECT_EQ(saved.folderSkin, "Wood");
    EXPECT_EQ(saved.folderColor, "sky");
    EXPECT_EQ(saved.customSkinData, QByteArray("old cover"));
    // Without an apply no new picture is drawn, so the save must carry the old artwork and its
    // flag along unchanged instead of clearing them.
    EXPECT_EQ(saved.folderArtwork, QByteArray("old artwork"));
    EXPECT_EQ(saved.folderArtworkFull, false);
    EXPECT_EQ(stylings, 0) << "closing leaves the folder alone";
    EXPECT_EQ(renders, 0);
}

TEST_F(StickerStudioTest, RandomDesignAndClearingChangeTheStateOnly) {
    project.folderStickers = std::vector{emojiSticker("🔥"), emojiSticker("⭐")};
    auto opened = studio();
    // In fatal mode the tester aborts as soon as the model's signals disagree with its rows, so it
    // watches every change below without an explicit check.
    QAbstractItemModelTester tester(opened->stickers(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QString firstOld = opened->stickers()->get(0).value("id").toString();

    // Each draw gives the upper end of its range, which makes the random design predictable: three
    // stickers, the last at scale 1.15, and the colour and skin expected below. exhausted() then
    // confirms that the design used exactly the scripted number of draws.
    ScriptedRandomSource random(ScriptedRandomSource::End::upper, randomDesignDraws(3));
    opened->setRandomSource(&random);
    QSignalSpy selection(opened.get(), &StickerStudio::selectedStickerIdChanged);
    opened->randomizeStickers();
    EXPECT_TRUE(random.exhausted());
    ASSERT_EQ(opened->stickers()->count(), 3);
    // A new id shows that the old stickers were replaced, not edited in place.
    EXPECT_NE(opened->stickers()->get(0).value("id").toString(), firstOld);
    EXPECT_EQ(opened->selectedStickerId(), opened->stickers()->get(0).value("id").toString());
    // The selection must change once, straight to the new first sticker. Clearing it in between
    // would count as a second change.
    EXPECT_EQ(selection.count(), 1);
    EXPECT_EQ(opened->stickers()->get(2).value("scale").toDouble(), 1.15);
    // A missing text has to reach the view as an invalid variant, because an empty string would
    // read as a badge that exists but has no text.
    EXPECT_FALSE(opened->stickers()->get(2).value("badgeText").isValid()) << "absent, not empty";
    EXPECT_EQ(opened->folderColor(), "#795548");
    EXPECT_EQ(opened->folderSkin(), "linen");
    EXPECT_EQ(opened->customSkinData(), QByteArray("old cover"));

    opened->clearStickers();
    EXPECT_EQ(opened->stickers()->count(), 0);
    EXPECT_EQ(opened->selectedStickerId(), QString());
    QCoreApplication::processEvents();
    EXPECT_TRUE(saves().empty()) << "neither saves anything";
    // The design keeps the project it was opened with apart from the edited fields. Random changes
    // and clearing touch only those fields, so the project still equals the original.
    EXPECT_EQ(opened->design().project, project);
}

TEST_F(StickerStudioTest, AStickerThatMovesKeepsItsRow) {
    project.folderStickers = std::vector{emojiSticker("🔥", 1), emojiSticker("⭐", 2)};
    auto opened = studio();
    QSignalSpy removed(opened->stickers(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(opened->stickers(), &QAbstractItemModel::modelReset);
    QSignalSpy changed(opened->stickers(), &QAbstractItemModel::dataChanged);
    StickerDesign moved = opened->design();
    // The rows go from fire at 1 and star at 2 to star at 40 and fire at 1. The ids stay the same,
    // so the model has to recognise both stickers and report a move and a data change.
    std::swap(moved.stickers[0], moved.stickers[1]);
    moved.stickers[0].x = 40;
    // A later command moves a sticker through the same door as the whole-design commands.
    opened->start(moved.designedProject());
    // A removal or a reset would make a view throw away the item it shows for a sticker that still
    // exists.
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(opened->stickers()->get(0).value("x").toDouble(), 40);
}

TEST_F(StickerStudioTest, ApplyingStoresTheArtworkWithTheDesignAndStylesTheFolder) {
    // The view model still holds the project without this colour, and the random design below
    // overwrites it along with the "kraft" skin. Neither may turn up in the result.
    project.folderColor = "mint";
    auto opened = studio(true);
    opened->setFolderSkin("kraft");
    opened->setSelectedStickerId(QString());
    // Each draw gives the lower end of its range, so the design has two stickers, the first swatch
    // "sky" and the skin "classic".
    ScriptedRandomSource random(ScriptedRandomSource::End::lower, randomDesignDraws(2));
    opened->setRandomSource(&random);
    opened->randomizeStickers();
    QSignalSpy applying(opened.get(), &StickerStudio::isApplyingChanged);

    opened->applyAndSave();
    EXPECT_EQ(renders, 1);
    EXPECT_EQ(renderedColor, QColor::fromRgbF(0.23f, 0.53f, 0.94f)) << "sky: the random design's first swatch";
    EXPECT_EQ(renderedStickers, opened->design().stickers);
    // One change to applying and one back. Both happen before applyAndSave() returns, because the
    // styler here answers at once.
    EXPECT_EQ(applying.count(), 2);
    EXPECT_FALSE(opened->isApplying());
    EXPECT_EQ(opened->feedbackNotice(), StickerStudio::appliedNotice);

    ASSERT_EQ(saves().size(), 1u);
    const Project saved = saves().back();
    // The saved artwork must be the PNG of exactly the image the renderer returned.
    EXPECT_EQ(saved.folderArtwork, FolderStyling::pngData(rendered));
    EXPECT_EQ(saved.folderArtworkFull, true);
    EXPECT_EQ(saved.folderStickers, opened->design().stickers);
    EXPECT_EQ(saved.folderSkin, "classic");
    EXPECT_EQ(saved.customSkinData, QByteArray("old cover"));

    ASSERT_TRUE(styledProject);
    // The working copy already includes the new artwork when the folder is styled, so drawing must
    // come before styling. In the other order the folder would get the old picture.
    EXPECT_EQ(*styledProject, opened->design().project) << "the folder is styled from the working copy";
    EXPECT_EQ(styledProject->folderArtworkFull, true);
    EXPECT_TRUE(styledSyncTag);
    ASSERT_EQ(styledGrants.size(), 1u);
    EXPECT_EQ(styledGrants.front().id, grants.front().id);
}

TEST_F(StickerStudioTest, ARenderingThatFailsStillSavesTheDesignAndStylesTheFolder) {
    // A null image stands for a drawing that failed.
    rendered = QImage();
    // The second round shows that the design is saved even when both the drawing and the folder
    // icon fail. Only the notice depends on the styler's answer.
    for (const bool iconSet : {true, false}) {
        auto opened = studio(iconSet);
        opened->setFolderColor("#FFE066");
        opened->applyAndSave();
        QCoreApplication::processEvents();
        ASSERT_FALSE(saves().empty());
        const Project saved = saves().back();
        EXPECT_EQ(saved.folderArtwork, QByteArray("old artwork")) << iconSet;
        EXPECT_EQ(saved.folderArtworkFull, false) << iconSet;
        EXPECT_EQ(saved.folderColor, "#FFE066") << iconSet;
        EXPECT_EQ(opened->feedbackNotice(), iconSet ? StickerStudio::appliedNotice : StickerStudio::iconRefusedNotice);
        // The save the engine still owes ends the action, so the next apply's save is not held up.
        script->answer(script->calls.size() - 1, Snapshot{});
        QCoreApplication::processEvents();
        // The empty answer above leaves the view model without projects, so the project is put
        // back before the next studio is built.
        hold(project);
    }
    // One styling for each round, although neither round had a picture to store.
    EXPECT_EQ(stylings, 2);
}

TEST_F(StickerStudioTest, AFailedIconKeepsTheSheetOpenAndSaysWhy) {
    struct Case {
        const char* name;
        bool supported;
        QString notice;
    };
    const Case cases[] = {
        {"refused", true, StickerStudio::iconRefusedNotice},
        {"no folder icons on this desktop", false, StickerStudio::iconsUnsupportedNotice},
    };
    for (const Case& c : cases) {
        // The styler answers false in both cases, so the notice can differ only through what the
        // metadata says about icon support.
        metadata->iconsSupported = c.supported;
        auto opened = studio(false);
        QSignalSpy closing(opened.get(), &StickerStudio::closeRequested);
        opened->applyAndSave();
        EXPECT_FALSE(opened->isApplying()) << c.name;
        EXPECT_EQ(opened->feedbackNotice(), c.notice) << c.name;
        // Two seconds is longer than the delay before a successful apply closes the sheet, so a
        // close sent by mistake would arrive within the wait.
        EXPECT_FALSE(closing.wait(2000)) << c.name;
    }
}

TEST_F(StickerStudioTest, ASuccessClosesTheSheetOnceAMomentLaterUnlessItIsGone) {
    auto opened = studio(true);
    QSignalSpy closing(opened.get(), &StickerStudio::closeRequested);
    QElapsedTimer clock;
    clock.start();
    opened->applyAndSave();
    // The close must not happen inside the call, or the success notice would vanish before anyone
    // could read it.
    EXPECT_EQ(closing.count(), 0);
    // The close is due after its delay; a busy machine may take much longer to get to it.
    ASSERT_TRUE(closing.wait(20000));
    // Checks only the lower bound of the delay. An upper bound would fail on a slow machine.
    EXPECT_GE(clock.elapsed(), 1200);
    EXPECT_FALSE(closing.wait(1500)) << "one close only";
    EXPECT_EQ(closing.count(), 1);

    // A plain counter outlives the studio, so it can still be read after the block has destroyed
    // it.
    int closes = 0;
    {
        auto closedByHand = studio(true);
        QObject::connect(closedByHand.get(), &StickerStudio::closeRequested, [&] { ++closes; });
        closedByHand->applyAndSave();
    }
    // Longer than the delay of 1200 milliseconds, so a close still pending from the destroyed
    // studio would have fired by now.
    QTest::qWait(1600);
    EXPECT_EQ(closes, 0);
}

TEST_F(StickerStudioTest, ASecondApplyWhileApplyingIsIgnored) {
    auto opened = studio(true);
    // The second apply is called from inside the first one's styling, the point at which the
    // studio still reports that it is applying. Without the guard the calls would nest and draw
    // and style again.
    duringStyling = [&] {
        EXPECT_TRUE(opened->isApplying());
        opened->applyAndSave();
    };
    opened->applyAndSave();
    EXPECT_EQ(renders, 1);
    EXPECT_EQ(stylings, 1);
}

TEST_F(StickerStudioTest, ADesignSaveWaitsForTheRunningActionInsteadOfBeingDropped) {
    auto opened = studio(true);
    // Puts the real drawing in place of the counted one, so that the saved artwork is a true
    // picture whose size can be read back.
    opened->renderer = [](const QColor& color, const std::vector<FolderStickerItem>& stickers,
                          const std::optional<QString>& skin, const std::optional<QByteArray>& cover) {
        return FolderStyling::generateStickeredFolder(color, stickers, skin, cover, ThumbnailReader::decodeForDrawing);
    };
    StickerDesign dressed = opened->design();
    dressed.stickers = {emojiSticker("🔥"), emojiSticker("🍄", 40)};
    opened->start(dressed.designedProject());

    // The script does not answer the scan yet, so the view model stays busy for as long as the
    // test needs.
    viewModel->scan();
    ASSERT_TRUE(viewModel->busy());
    opened->applyAndSave();
    QCoreApplication::processEvents();
    EXPECT_EQ(script->methods(), QStringList{"scan"}) << "nothing reaches the engine while it is busy";
    // Drawing and styling do not wait for the engine, so success is already announced while the
    // save is still waiting.
    EXPECT_EQ(opened->feedbackNotice(), StickerStudio::appliedNotice);

    // The scan renamed the project meanwhile.
    Project renamed = project;
    // Stands for a change made by the running action. The waiting save must be built on the
    // project as it is after the scan, or it would write the old name back.
    renamed.name = QStringLiteral("Atlas Print 2024");
    Snapshot scanned;
    scanned.state.projects = {renamed};
    script->answer(0, scanned);
    // The waiting save becomes the second call only after the scan is answered, and it may take
    // some turns of the event loop to get there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return script->calls.size() == 2; }, 20000));
    ASSERT_EQ(script->methods(), (QStringList{"scan", "saveProject"}));
    const Project saved = script->arguments<Project>(1);
    EXPECT_EQ(saved.name, "Atlas Print 2024") << "the design save keeps what the scan changed";
    // The name comes from the scan and the stickers from the design, so the save merges the two
    // instead of sending either project whole.
    EXPECT_EQ(saved.folderStickers, dressed.stickers);
    ASSERT_TRUE(saved.folderArtwork);
    EXPECT_EQ(pngSize(*saved.folderArtwork), QSize(512, 512));
    EXPECT_EQ(saved.folderArtworkFull, true);

    script->refuse(1, QStringLiteral("Ảnh đại diện quá lớn."));
    QCoreApplication::processEvents();
    EXPECT_EQ(viewModel->error(), QStringLiteral("Ảnh đại diện quá lớn.")) << "a refusal shows like any action's";
    EXPECT_FALSE(viewModel->busy());
}

TEST_F(StickerStudioTest, OfTwoDesignSavesWhileBusyOnlyTheLaterReachesTheEngine) {
    auto opened = studio(true);
    viewModel->scan();
    opened->applyAndSave();
    // This edit comes after the apply, so only the save made by the close contains it. "pink" in
    // the single request shows that the later save replaced the earlier one.
    opened->setFolderColor("pink");
    opened->autoPersistStickers(); // the sheet closes while the scan still runs
    script->answer(0, Snapshot{});
    hold(project);
    ASSERT_TRUE(QTest::qWaitFor([&] { return script->calls.size() == 2; }, 20000));
    // Leaves time for a second save to appear, since the wait above ends as soon as the first one
    // is sent.
    QTest::qWait(50);
    ASSERT_EQ(script->methods(), (QStringList{"scan", "saveProject"}));
    EXPECT_EQ(script->arguments<Project>(1).folderColor, "pink");
    EXPECT_EQ(script->arguments<Project>(1).folderArtworkFull, true) << "the close carries the applied artwork";
}

TEST_F(StickerStudioTest, DesignSavesOfSeveralProjectsEachRunInTurn) {
    // This project is never put into the view model, which covers a waiting save whose project is
    // not held when its turn comes.
    Project other = Project::make(QStringLiteral("Bento"), FilePath::absolute("/work/Bento"));
    viewModel->scan();
    Project first = project;
    first.folderColor = "mint";
    Project second = other;
    second.folderColor = "pink";
    // A waiting save is replaced only by a later one for the same project. These two belong to
    // different projects, so both are kept and sent in the order they were asked for.
    viewModel->projects()->saveDesign(first);
    viewModel->projects()->saveDesign(second);
    // A plain save made while the engine is busy is not kept for later, so it must not turn up
    // among the calls.
    viewModel->projects()->save(project);
    script->answer(0, Snapshot{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return script->calls.size() == 2; }, 20000));
    // One save runs at a time: the third call can start only after this answer ends the second.
    script->answer(1, Snapshot{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return script->calls.size() == 3; }, 20000));
    EXPECT_EQ(script->methods(), (QStringList{"scan", "saveProject", "saveProject"}))
        << "the plain save keeps being dropped while busy";
    EXPECT_EQ(script->arguments<Project>(1).folderColor, "mint");
    EXPECT_EQ(script->arguments<Project>(2).folderColor, "pink");
    EXPECT_EQ(script->arguments<Project>(2).name, "Bento") << "a project the view model does not hold goes as it is";
}

// The heaviest design there is, through the real drawing and a real engine: the engine must accept
// the picture as artwork.
TEST(StickerStudioOnDisk, AHeavyDesignIsAcceptedAndReadsBack) {
    TempDir dir;
    const FilePath data = dir / "Data";
    const FilePath home = dir / "Projects";
    {
        // This engine only prepares the data folder. The block ends it before the view model's own
        // engine opens the same folder.
        EngineWorker engine(data, EngineServices{});
        engine.service<Folders>().addGrant(grantFor(home, FolderGrant::Role::projectHome));
        engine.service<Projects>().newProject(QStringLiteral("Atlas"), {});
    }

    auto metadata = std::make_shared<FakeFolderMetadata>();
    KivoViewModelEnvironment environment;
    environment.engine = std::make_unique<EngineClient>();
    environment.dataFolder = [data] { return data; };
    environment.folderMetadata = metadata;
    auto viewModel = std::make_unique<KivoViewModel>(std::move(environment));
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewModel->engineRunning(); }, 20000));
    viewModel->scan();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !viewModel->busy() && !viewModel->state().projects.empty(); }, 20000));
    // The id is taken from the scanned state, because the project was created by the earlier
    // engine and is known here only through what that engine stored.
    const Project atlas = viewModel->state().projects.front();

    StickerStudio studio(viewModel.get());
    studio.startWithProject(uuidText(atlas.id));
    StickerDesign heavy = studio.design();
    heavy.folderSkin = QStringLiteral("custom");
    // The picture holds 1600 × 1200 × 3 = 5,760,000 bytes of random colour, which PNG can hardly
    // shrink. The cover alone is therefore well above the size the finished artwork is checked
    // against.
    heavy.customSkinData = noisePng({1600, 1200}, 1);
    FolderStickerItem polaroid = emojiSticker("", 60);
    // emojiSticker() stores an empty text, which still counts as present. Resetting it makes the
    // emoji absent, so the picture is the sticker's only face.
    polaroid.emoji.reset();
    polaroid.stickerKind = QStringLiteral("polaroid");
    polaroid.customImageData = noisePng({900, 900}, 2);
    polaroid.polaroidCaption = QStringLiteral("Atlas");
    polaroid.polaroidClip = QStringLiteral("paperclip");
    heavy.stickers = {polaroid};
    const char* emoji[] = {"😂", "🥺", "😎", "🥳", "🤯", "😴", "🫣", "🫡", "🫶", "💀", "🥹"};
    double x = -180;
    for (const char* text : emoji) {
        // x grows before each sticker is added, so the eleven emoji run from -150 to 150 in steps
        // of 30.
        heavy.stickers.push_back(emojiSticker(text, x += 30));
    }
    ASSERT_EQ(heavy.stickers.size(), 12u);
    studio.start(heavy.designedProject());

    studio.applyAndSave();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Looked up again on each turn, since the project in the state is replaced when an
            // answer arrives. The flag becomes true only once the engine has accepted the artwork
            // and sent it back.
            const auto held = viewModel->project(atlas.id);
            return !viewModel->busy() && held && held->folderArtworkFull == std::optional<bool>(true);
        },
        20000));
    EXPECT_FALSE(viewModel->error()) << viewModel->error().value_or(QString()).toStdString();
    // A copy is needed, as the view model it comes from is destroyed before the stored artwork is
    // compared with it.
    const QByteArray artwork = *viewModel->project(atlas.id)->folderArtwork;
    EXPECT_LT(artwork.size(), 2'097'152);
    EXPECT_EQ(pngSize(artwork), QSize(512, 512));
    viewModel.reset();

    // A second engine on the same folder has only the stored files to read from, so the checks
    // below test what was written to disk and not what was in memory.
    EngineWorker reopened(data, EngineServices{});
    const Project stored = reopened.state().projects.front();
    EXPECT_EQ(stored.folderArtworkFull, true);
    EXPECT_EQ(stored.folderArtwork, artwork);
    EXPECT_EQ(stored.folderStickers, heavy.stickers);
    EXPECT_EQ(stored.folderSkin, "custom");
    EXPECT_EQ(stored.customSkinData, heavy.customSkinData);
}

// A view hands a sticker's value back to the drawing of its face: every field survives the trip, and
// a record a preview makes with fields left out takes the sticker's defaults.
TEST_F(StickerStudioTest, AStickersValueReadsBackAsTheSticker) {
    FolderStickerItem full = emojiSticker("🐱", 3);
    // An empty badge text that is present, unlike an absent one. The two must stay distinct on the
    // way to the view and back.
    full.badgeText = QString();
    full.badgeColor = u"#087BEA"_qs;
    full.customImageData = QByteArray("bytes");
    full.symbolName = u"star"_qs;
    full.rotation = -12.5;
    full.scale = 1.75;
    // The default is true, so a field lost on the way would show up here as a difference. The
    // other values are likewise chosen to stand out.
    full.hasWhiteBorder = false;
    full.stickerKind = u"buddy"_qs;
    full.washiPattern = u"dots"_qs;
    full.polaroidCaption = u"Đà Lạt"_qs;
    full.polaroidClip = u"pin"_qs;
    full.buddyID = u"cat"_qs;
    project.folderStickers = std::vector{emojiSticker("🔥"), full};
    auto opened = studio();

    const QVariantMap value = opened->stickerValue(uuidText(full.id));
    EXPECT_EQ(StickerStudio::stickerFromRow(value), full);
    // An id that names no sticker gives an empty map, and so does a text that is no id. A view can
    // therefore ask about a sticker that has just been deleted.
    EXPECT_TRUE(opened->stickerValue(uuidText(newUuid())).isEmpty());
    EXPECT_TRUE(opened->stickerValue(u"not an id"_qs).isEmpty());

    // An invalid variant under a key counts the same as a missing key: the badge stays absent,
    // while scale and border take their defaults.
    const FolderStickerItem sparse =
        StickerStudio::stickerFromRow(QVariantMap{{"emoji", u"😂"_qs}, {"badgeText", QVariant()}});
    EXPECT_EQ(sparse.emoji, u"😂"_qs);
    EXPECT_EQ(sparse.badgeText, std::nullopt);
    EXPECT_EQ(sparse.scale, 1);
    EXPECT_TRUE(sparse.hasWhiteBorder);
}

TEST_F(StickerStudioTest, TheLabelButtonUsesTheFieldAsTypedOrElseTheProjectsName) {
    struct Case {
        const char* name;
        QString input;
        QString text;
    };
    // The field starts as "AP" from the alias, so the empty case has to be set explicitly. Only a
    // truly empty field falls back to the project's name; spaces count as text and are not
    // trimmed.
    const Case cases[] = {{"empty field", "", "Atlas Print"}, {"spaces kept", "  abc  ", "  abc  "}};
    for (const Case& c : cases) {
        auto opened = studio();
        opened->setDymoInput(c.input);
        opened->pasteDymoLabel();
        ASSERT_EQ(opened->design().stickers.size(), 1u) << c.name;
        const FolderStickerItem& label = opened->design().stickers.front();
        EXPECT_EQ(label.badgeText, c.text) << c.name;
        EXPECT_EQ(label.badgeColor, "#1C1C1E") << c.name;
        EXPECT_EQ(label.stickerKind, "dymo") << c.name;
        // Pasting reads the field and the colour without changing them, so the next press gives
        // the same label again.
        EXPECT_EQ(opened->dymoInput(), c.input) << c.name;
        EXPECT_EQ(opened->dymoColor(), "#1C1C1E") << c.name;
    }
}

TEST_F(StickerStudioTest, EachPressAddsAStickerOnTopAndSelectsItWithoutSaving) {
    auto opened = studio();
    opened->addEmojiSticker("⭐");
    // Selects the existing sticker before the spy counts, so that each of the two presses below is
    // a real change of selection.
    opened->setSelectedStickerId(uuidText(opened->design().stickers.front().id));
    QSignalSpy selected(opened.get(), &StickerStudio::selectedStickerIdChanged);
    opened->pasteDymoLabel();
    opened->pasteDymoLabel();

    const auto& stickers = opened->design().stickers;
    ASSERT_EQ(stickers.size(), 3u);
    EXPECT_NE(stickers[1].id, stickers[2].id);
    EXPECT_EQ(opened->selectedStickerId(), uuidText(stickers[2].id));
    EXPECT_EQ(selected.count(), 2);
    // A new sticker goes to the end of the list, which is the top of the drawing, and the model
    // shows it in the same row.
    EXPECT_EQ(opened->stickers()->get(2).value("id").toString(), uuidText(stickers[2].id));
    EXPECT_TRUE(saves().empty());
}

TEST_F(StickerStudioTest, AChosenColourTintsOnlyTheNextLabel) {
    auto opened = studio();
    opened->pasteDymoLabel();
    opened->setDymoColor("#E63946");
    opened->pasteDymoLabel();
    const auto& stickers = opened->design().stickers;
    // A label stores its colour when it is pasted, so changing the colour afterwards must not
    // reach back to it.
    EXPECT_EQ(stickers[0].badgeColor, "#1C1C1E");
    EXPECT_EQ(stickers[1].badgeColor, "#E63946");
}

TEST_F(StickerStudioTest, TheChosenPictureBecomesAStickerByteForByte) {
    const FilePath photo = temp / QStringLiteral("IMG_1.JPG");
    QByteArray jpeg("\xFF\xD8\xFF\xE0", 4);
    // Together with the header this makes 300,004 bytes that are no complete picture. They can
    // come back equal only if the file is stored without being decoded or compressed again.
    jpeg.append(QByteArray(300000, '\x5A'));
    {
        QFile file(photo.path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(jpeg);
    }
    std::vector<QStringList> filters;
    // The panel has to be set before started(), because the view model built in SetUp() does not
    // know it. That is also why the view model is built again and given the project anew.
    imagePanel = [&](const ImagePanel& shown) {
        filters.push_back(shown.nameFilters);
        EXPECT_TRUE(shown.prompt.isEmpty() && shown.message.isEmpty());
        return std::optional(photo);
    };
    viewModel = started();
    hold(project);
    auto opened = studio();
    opened->chooseCustomSticker();

    ASSERT_EQ(opened->design().stickers.size(), 1u);
    const FolderStickerItem& sticker = opened->design().stickers.front();
    EXPECT_EQ(sticker.customImageData, jpeg);
    EXPECT_EQ(opened->selectedStickerId(), uuidText(sticker.id));
    ASSERT_EQ(filters.size(), 1u);
    const QStringList& shown = filters.front();
    // The order of the filters is part of the check, and the patterns must include capitals, since
    // a name such as IMG_1.JPG would not match a lower-case pattern where case counts.
    ASSERT_EQ(shown.size(), 4);
    EXPECT_TRUE(shown[0].startsWith("PNG (") && shown[0].contains("*.PNG")) << shown[0].toStdString();
    EXPECT_TRUE(shown[1].startsWith("JPEG (") && shown[1].contains("*.JPG")) << shown[1].toStdString();
    EXPECT_TRUE(shown[2].contains("*.png") && shown[2].contains("*.jpeg")) << shown[2].toStdString();
    EXPECT_TRUE(shown[3].startsWith("WebP (") && shown[3].contains("*.WEBP")) << shown[3].toStdString();
}

TEST_F(StickerStudioTest, ACancelOrAFileThatCannotBeReadChangesNothingAndSaysNothing) {
    const FilePath gone = temp / QStringLiteral("gone.png");
    // Captured by reference below, so the panel's answer can change from one round to the next
    // without building a new view model.
    std::optional<FilePath> answer;
    imagePanel = [&](const ImagePanel&) { return answer; };
    viewModel = started();
    hold(project);
    auto opened = studio();
    opened->addEmojiSticker("⭐");
    // A full copy, so the comparison also covers the selection and not just the stickers.
    const StickerDesign before = opened->design();

    // The empty answer is a cancel. The path in the second round was never created, so reading it
    // fails after the panel has accepted it.
    for (const std::optional<FilePath>& chosen : {std::optional<FilePath>(), std::optional(gone)}) {
        answer = chosen;
        opened->chooseCustomSticker();
        EXPECT_EQ(opened->design(), before);
        EXPECT_FALSE(opened->hasFeedbackNotice());
    }
}

TEST_F(StickerStudioTest, CanvasAndToolbarCommandsActOnTheStickerNamedByIdAndSaveNothing) {
    project.folderStickers = std::vector{emojiSticker("🔥", 300), emojiSticker("⭐", 2)};
    auto opened = studio();
    const QString first = uuidText(opened->design().stickers[0].id);
    const QString second = uuidText(opened->design().stickers[1].id);
    QSignalSpy selected(opened.get(), &StickerStudio::selectedStickerChanged);
    const size_t savesBefore = saves().size();

    // A press alone selects and pulls the far sticker to the limit; the bar's record follows.
    opened->dragChanged(first, 0, 0);
    EXPECT_EQ(opened->selectedStickerId(), first);
    // The sticker starts at 300 and is pulled to the limit of 220 by a press that does not move at
    // all.
    EXPECT_EQ(opened->selectedSticker().value("x").toDouble(), 220);
    EXPECT_EQ(opened->dragStartPositions().size(), 1);
    // The offset is converted before it is added. Taken one to one it would give 233.59 counted
    // from 300, or 153.59 counted from 220, and neither is the 200 expected here.
    opened->dragChanged(first, -66.40625, 0);
    EXPECT_DOUBLE_EQ(opened->stickers()->get(0).value("x").toDouble(), 200);
    opened->dragEnded(first);
    // The starting position is kept only for the length of one drag. If it stayed, the next drag
    // would be measured from an outdated place.
    EXPECT_TRUE(opened->dragStartPositions().isEmpty());
    EXPECT_GE(selected.count(), 2);

    opened->setRotation(first, 60);
    opened->setScale(first, 2.5);
    EXPECT_EQ(opened->selectedSticker().value("rotation").toDouble(), 60);
    EXPECT_EQ(opened->selectedSticker().value("scale").toDouble(), 2.5);
    opened->resetRotation(first);
    EXPECT_EQ(opened->selectedSticker().value("rotation").toDouble(), 0);

    opened->bringToFront(first);
    // Rows are in drawing order, so bringing the first of two stickers to the front moves it from
    // row 0 to row 1.
    EXPECT_EQ(opened->stickers()->get(1).value("id").toString(), first);
    opened->duplicateSticker(first);
    ASSERT_EQ(opened->stickers()->count(), 3);
    const QString copy = opened->stickers()->get(2).value("id").toString();
    EXPECT_NE(copy, first);
    EXPECT_EQ(opened->selectedStickerId(), copy);
    // The original is at 200 and the copy at 220, so the copy does not lie exactly on top of the
    // sticker it came from.
    EXPECT_DOUBLE_EQ(opened->selectedSticker().value("x").toDouble(), 220);

    // Ids that are gone or are no ids change nothing.
    const StickerDesign before = opened->design();
    for (const QString& id : {uuidText(newUuid()), QStringLiteral("nonsense")}) {
        opened->setRotation(id, 9);
        opened->setScale(id, 9);
        opened->duplicateSticker(id);
        opened->bringToFront(id);
    }
    EXPECT_EQ(opened->design(), before);

    opened->deleteSticker(copy);
    EXPECT_EQ(opened->stickers()->count(), 2);
    // The deleted sticker was the selected one. The selection is cleared instead of passing to
    // another sticker, and the toolbar's record empties with it.
    EXPECT_EQ(opened->selectedStickerId(), QString());
    EXPECT_TRUE(opened->selectedSticker().isEmpty());
    EXPECT_FALSE(opened->hasSelectedSticker());
    opened->selectSticker(second);
    EXPECT_EQ(opened->selectedSticker().value("emoji").toString(), QStringLiteral("⭐"));
    opened->clearSelection();
    EXPECT_EQ(opened->selectedStickerId(), QString());
    EXPECT_EQ(saves().size(), savesBefore);
}

namespace {

// Runs the newest-image search where the test says: kept until run() is called.
struct HeldSearch {
    std::vector<std::function<void()>> jobs;
    StickerStudio::BackgroundRunner runner() {
        // The runner keeps a pointer to this object, so the object must outlive each studio that
        // uses the runner.
        return [this](std::function<void()> job) { jobs.push_back(std::move(job)); };
    }
    // Runs the searches and delivers their results as the interface's thread would.
    void run() {
        // The list is emptied before the first job runs, so a job that queues another one neither
        // disturbs this loop nor runs twice.
        for (auto& job : std::exchange(jobs, {})) job();
        // Results come back as posted events. Sending them here makes run() complete, so a test
        // can check the outcome on the next line.
        QCoreApplication::sendPostedEvents();
    }
};

void writePicture(const FilePath& path, QSize size, const char* format, double unixSeconds) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(200, 90, 30));
    // QImage::save() does not create missing folders, and one picture goes into a subfolder that
    // no other step makes, so the file is written first.
    writeFile(path);
    // A failed assertion leaves only this helper, not the test that called it, which is why the
    // helper returns void.
    ASSERT_TRUE(image.save(path.path(), format));
    // Must come last, because saving the picture sets the time to now and the search decides by
    // this time.
    setModificationTime(path, unixSeconds);
}

} // namespace

class PolaroidTest : public StickerStudioTest {
protected:
    void SetUp() override {
        // The base has to run first: it prepares the project whose folder is changed here. The
        // view model is not told about the new folder, but studio() passes `project` on directly.
        StickerStudioTest::SetUp();
        project.destinationFolder = temp / QStringLiteral("Atlas Print");
        makeFolder(project.destinationFolder);
    }

    std::unique_ptr<StickerStudio> searching() {
        auto opened = studio();
        // Set after the studio has started, which is early enough because a search begins only
        // when it is asked for.
        opened->runInBackground = search.runner();
        return opened;
    }

    HeldSearch search;
};

TEST_F(PolaroidTest, TheNewestPictureBecomesAFullSizePngPolaroidWithANotice) {
    writePicture(project.destinationFolder / "old.png", QSize(20, 10), "PNG", 1000);
    // The newer picture lies in a subfolder and has a capital extension, so finding it shows that
    // the search goes below the top folder and ignores the case of extensions.
    writePicture(project.destinationFolder / "Exports/Cover v2.final.JPG", QSize(1200, 700), "JPEG", 2000);
    auto opened = searching();
    opened->setPolaroidCaptionInput("");
    opened->setPolaroidClipType("tape");
    QSignalSpy scanning(opened.get(), &StickerStudio::isScanningRecentImageChanged);

    // The job is held back, so the studio can be observed while it searches: the flag is set and
    // no sticker has been added yet.
    opened->loadRecentProjectImage();
    EXPECT_TRUE(opened->isScanningRecentImage());
    EXPECT_TRUE(opened->design().stickers.empty());
    search.run();

    EXPECT_FALSE(opened->isScanningRecentImage());
    EXPECT_EQ(scanning.count(), 2);
    ASSERT_EQ(opened->design().stickers.size(), 1u);
    const FolderStickerItem& polaroid = opened->design().stickers.front();
    EXPECT_EQ(pngSize(polaroid.customImageData.value_or(QByteArray())), QSize(1200, 700));
    // The source is a JPEG, yet the sticker holds a PNG of the full 1200 × 700 size. A found
    // picture is encoded again, while a picked file is stored as it is.
    EXPECT_TRUE(polaroid.customImageData->startsWith("\x89PNG"));
    EXPECT_EQ(polaroid.stickerKind, "polaroid");
    // With the caption field empty the file's name is used and only its last extension is cut, so
    // the dot in "v2.final" stays.
    EXPECT_EQ(polaroid.polaroidCaption, "Cover v2.final");
    EXPECT_EQ(polaroid.polaroidClip, "tape");
    EXPECT_TRUE(polaroid.hasWhiteBorder);
    EXPECT_EQ(polaroid.scale, 1.0);
    // No scripted random source is set here, so place and tilt can only be checked against their
    // ranges.
    EXPECT_TRUE(polaroid.x >= -30 && polaroid.x <= 30 && polaroid.y >= -10 && polaroid.y <= 20 &&
                polaroid.rotation >= -10 && polaroid.rotation <= 10);
    EXPECT_EQ(opened->selectedStickerId(), uuidText(polaroid.id));
    EXPECT_EQ(opened->feedbackNotice(), QStringLiteral("✓ Đã dán ảnh mới nhất: “Cover v2.final.JPG”"));
    EXPECT_EQ(opened->polaroidCaptionInput(), "");
    EXPECT_TRUE(saves().empty());
}

TEST_F(PolaroidTest, ADamagedNewestOrNoPictureAtAllEndsInTheNotFoundNotice) {
    struct Case {
        const char* name;
        std::function<void(const FilePath& folder)> fill;
    };
    const Case cases[] = {
        {"damaged newest over a good older one",
         [](const FilePath& folder) {
             // The older picture is readable, but the search does not fall back to it. Only the
             // newest file counts, and if it cannot be decoded the result is the same as finding
             // nothing.
             writePicture(folder / "good.png", QSize(8, 8), "PNG", 1000);
             writeFile(folder / "broken.png", "this is text, not a picture");
             setModificationTime(folder / "broken.png", 2000);
         }},
        {"only other kinds of file", [](const FilePath& folder) { writeFile(folder / "notes.txt", "x"); }},
        {"the folder is gone", [](const FilePath& folder) { QDir(folder.path()).removeRecursively(); }},
    };
    int folders = 0;
    for (const Case& c : cases) {
        // Each case gets a folder of its own, so the files of one cannot change the result of the
        // next.
        project.destinationFolder = temp / QStringLiteral("Project %1").arg(++folders);
        makeFolder(project.destinationFolder);
        c.fill(project.destinationFolder);
        auto opened = searching();
        opened->loadRecentProjectImage();
        search.run();
        EXPECT_TRUE(opened->design().stickers.empty()) << c.name;
        EXPECT_EQ(opened->feedbackNotice(),
                  QStringLiteral(
                      "ℹ️ Không tìm thấy ảnh trong folder dự án. Bạn có thể chọn ảnh từ máy!"))
            << c.name;
        EXPECT_FALSE(opened->isScanningRecentImage()) << c.name;
    }
}

TEST_F(PolaroidTest, AResultArrivingAfterTheStudioIsGoneIsDropped) {
    writePicture(project.destinationFolder / "shot.png", QSize(8, 8), "PNG", 1000);
    auto opened = searching();
    opened->loadRecentProjectImage();
    // Destroys the studio while its search is still waiting. The job then runs without it, so it
    // must not reach back into the studio.
    opened.reset();
    search.run();
    EXPECT_TRUE(saves().empty());
}

TEST_F(PolaroidTest, ThePickedFileIsStoredAsItIsWithTheCaptionRuleAndNoNotice) {
    const FilePath photo = temp / QStringLiteral("a.b.png");
    // The bytes are no picture at all, so storing them shows that a picked file is not decoded on
    // the way.
    const QByteArray bytes("not checked: the panel let it through");
    writeFile(photo, bytes);
    imagePanel = [&](const ImagePanel&) { return std::optional(photo); };
    viewModel = started();
    hold(project);
    auto opened = studio();

    // Spaces count as a caption and are kept, while the empty field in the second round takes the
    // file's name, "a.b".
    opened->setPolaroidCaptionInput("  ");
    opened->pickManualPolaroidImage();
    opened->setPolaroidCaptionInput("");
    opened->setPolaroidClipType("pin");
    opened->pickManualPolaroidImage();

    const auto& stickers = opened->design().stickers;
    ASSERT_EQ(stickers.size(), 2u);
    EXPECT_EQ(stickers[0].polaroidCaption, "  ");
    EXPECT_EQ(stickers[0].polaroidClip, "paperclip") << "a later clip changes only later polaroids";
    EXPECT_EQ(stickers[1].polaroidCaption, "a.b");
    EXPECT_EQ(stickers[1].polaroidClip, "pin");
    for (const FolderStickerItem& polaroid : stickers) {
        EXPECT_EQ(polaroid.customImageData, bytes);
        EXPECT_EQ(polaroid.x, 0);
        EXPECT_EQ(polaroid.y, 10);
        EXPECT_TRUE(polaroid.rotation >= -8 && polaroid.rotation <= 8);
        EXPECT_EQ(polaroid.stickerKind, "polaroid");
    }
    EXPECT_EQ(opened->selectedStickerId(), uuidText(stickers[1].id));
    EXPECT_FALSE(opened->hasFeedbackNotice());

    // A polaroid before the field is touched carries the project's first alias.
    auto fresh = studio();
    fresh->pickManualPolaroidImage();
    EXPECT_EQ(fresh->design().stickers.front().polaroidCaption, "ap");
}

TEST_F(StickerStudioTest, BuddiesLandOnThePerchAndTheSnapSeatsTheSelection) {
    auto opened = studio();
    opened->setSelectedBotState("sleeping");
    opened->add3DBotBuddy("alien");
    opened->setSelectedBotState("default");
    opened->add3DBotBuddy("alien");
    // Refers to the live design and not to a copy, so stickers.back() below follows each later
    // command.
    const auto& stickers = opened->design().stickers;
    ASSERT_EQ(stickers.size(), 2u);
    for (const FolderStickerItem& avatar : stickers) {
        EXPECT_EQ(avatar.buddyID, "bot_alien");
        EXPECT_EQ(avatar.stickerKind, "buddy");
        EXPECT_EQ(avatar.x, -70);
        EXPECT_EQ(avatar.y, 110);
        EXPECT_EQ(avatar.rotation, 0);
        EXPECT_EQ(avatar.scale, 1.0);
    }
    FolderStickerItem second = stickers[1];
    // Making the ids equal lets a single comparison cover all the other fields, so any trace of
    // the sleeping or default state would show.
    second.id = stickers[0].id;
    EXPECT_EQ(second, stickers[0]) << "the mood never reaches the sticker";
    EXPECT_EQ(opened->selectedStickerId(), uuidText(stickers[1].id));

    opened->addKivoMascotBuddy("kivo_happy");
    EXPECT_EQ(stickers.back().buddyID, "kivo_happy");
    EXPECT_EQ(stickers.back().rotation, -4);
    // The mascot lands with a tilt of -4. Snapping sets it upright, scales it to 1.05 and leaves
    // it at the perch's x of -70.
    opened->snapSelectedBuddyToTab();
    EXPECT_EQ(stickers.back().rotation, 0);
    EXPECT_EQ(stickers.back().scale, 1.05);
    EXPECT_EQ(stickers.back().x, -70);

    opened->addCompanionBuddy("ghost", "👻");
    EXPECT_EQ(stickers.back().buddyID, "ghost");
    EXPECT_EQ(stickers.back().emoji, "👻");

    opened->addEmojiSticker("⭐");
    const Uuid star = stickers.back().id;
    // The snap works on whatever is selected, so a plain emoji is moved to the perch as well.
    opened->snapSelectedBuddyToTab();
    EXPECT_EQ(stickers.back().x, -70);
    EXPECT_EQ(stickers.back().y, 110);
    EXPECT_EQ(opened->selectedStickerId(), uuidText(star));

    opened->clearSelection();
    const StickerDesign before = opened->design();
    // With nothing selected the snap does nothing. Choosing a bot's type or state only prepares
    // the next buddy and changes no sticker.
    opened->snapSelectedBuddyToTab();
    opened->setSelectedBotType("ghost");
    opened->setSelectedBotState("working");
    EXPECT_EQ(opened->design().stickers, before.stickers);
    EXPECT_EQ(opened->design().selectedStickerID, std::nullopt);
    EXPECT_TRUE(saves().empty());
}

TEST_F(StickerStudioTest, TheOwnCoverIsStoredByteForByteAndNamedInTheNotice) {
    const FilePath cover = temp / QStringLiteral("Bìa giấy.webp");
    // The length is given because the text contains zero bytes, and without it the array would end
    // after "RIFF". The whole file is 12 + 200,000 bytes.
    const QByteArray bytes = QByteArray("RIFF\0\0\0\0WEBP", 12) + QByteArray(200000, '\x07');
    {
        QFile file(cover.path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    int panels = 0;
    std::optional<FilePath> answer = cover;
    imagePanel = [&](const ImagePanel& shown) {
        ++panels;
        EXPECT_EQ(shown.nameFilters, StickerStudio::customStickerPanel().nameFilters);
        return answer;
    };
    viewModel = started();
    hold(project);
    auto opened = studio();
    opened->setFolderSkin("kraft");
    opened->chooseCustomSkin();

    EXPECT_EQ(panels, 1);
    EXPECT_EQ(opened->customSkinData(), bytes);
    // Loading a cover also switches the material from "kraft" to "custom", so the new picture is
    // in use at once.
    EXPECT_EQ(opened->folderSkin(), "custom");
    EXPECT_EQ(opened->feedbackNotice(), QStringLiteral("✓ Đã tải ảnh bìa texture riêng: “Bìa giấy.webp”"));

    // A cancel and a file gone before it is read change nothing and say nothing new.
    opened->setFolderSkin("kraft");
    const StickerDesign before = opened->design();
    for (const std::optional<FilePath>& chosen :
         {std::optional<FilePath>(), std::optional(temp / QStringLiteral("gone.png"))}) {
        answer = chosen;
        opened->chooseCustomSkin();
        // Cancelling keeps "kraft" as well as the loaded cover, so the material changes only after
        // the file has been read.
        EXPECT_EQ(opened->design(), before);
    }
}

TEST_F(StickerStudioTest, TheOwnCoverChipAsksForAPictureOnlyWhileItHasNone) {
    struct Case {
        const char* name;
        std::optional<QByteArray> cover;
        int panels;
    };
    // A missing cover and an empty one both open the panel, but the design must keep them apart,
    // as the comparison with the original value below checks.
    const Case cases[] = {
        {"no cover", std::nullopt, 1},
        {"an empty cover", QByteArray(), 1},
        {"a cover", QByteArray("old cover"), 0},
    };
    for (const Case& c : cases) {
        int panels = 0;
        imagePanel = [&](const ImagePanel&) {
            ++panels;
            return std::optional<FilePath>();
        };
        // The panel counts into a variable of this round, so each round needs a view model started
        // with its own panel.
        viewModel = started();
        project.customSkinData = c.cover;
        hold(project);
        auto opened = studio();
        opened->selectMaterial("kraft");
        EXPECT_EQ(panels, 0) << c.name;
        opened->selectMaterial("custom");
        EXPECT_EQ(panels, c.panels) << c.name;
        // The cancel leaves the own cover chosen, with whatever it held.
        EXPECT_EQ(opened->folderSkin(), "custom") << c.name;
        EXPECT_EQ(opened->design().customSkinData, c.cover) << c.name;
        EXPECT_EQ(opened->hasCustomSkin(), c.cover && !c.cover->isEmpty()) << c.name;
        EXPECT_FALSE(opened->hasFeedbackNotice()) << c.name;
    }
}

TEST_F(StickerStudioTest, ACardOfTheStackChoosesOnlyItsMaterial) {
    auto opened = studio();
    opened->addEmojiSticker("⭐");
    StickerDesign want = opened->design();
    // Only the skin is changed in the expected design, so the comparison also proves that the
    // sticker, its selection and the colour stay as they were.
    want.folderSkin = "leather";
    opened->cardSelected("leather");
    EXPECT_EQ(opened->design(), want);
}

TEST_F(StickerStudioTest, ThePickedColourIsWrittenInHexWithoutOpacity) {
    struct Case {
        const char* name;
        QColor color;
        QString text;
    };
    // The first case rounds 0.5 × 255 = 127.5 up to 128, which is 80 in hex. In the third, 1.4 is
    // held to FF and -0.25 to 00. A colour equal to a swatch is still written in hex, not by the
    // swatch's name.
    const Case cases[] = {
        {"half goes up", QColor::fromRgbF(1.0f, 0.5f, 0.0f), "#FF8000"},
        {"translucent", QColor::fromRgbF(0.0f, 0.0f, 1.0f, 0.3f), "#0000FF"},
        {"outside sRGB held to the ends", QColor::fromRgbF(1.4f, -0.25f, 0.5f), "#FF0080"},
        {"another colour model", QColor::fromHsv(120, 255, 255), "#00FF00"},
        {"equal to a swatch", QColor(0x95, 0xD5, 0xB2), "#95D5B2"},
    };
    for (const Case& c : cases) {
        auto opened = studio();
        opened->pickColor(c.color);
        EXPECT_EQ(opened->folderColor(), c.text) << c.name;
    }
    auto opened = studio();
    opened->setFolderColor("mint");
    // A default QColor is invalid and is ignored, so the chosen colour stays instead of turning
    // black.
    opened->pickColor(QColor());
    EXPECT_EQ(opened->folderColor(), "mint");
    EXPECT_TRUE(StickerStudio::colorSelected("#95d5b2", "#95D5B2"));
}

TEST_F(StickerStudioTest, ComingOnScreenKeepsWhatTheStudioAlreadyHolds) {
    // A colour that is present but empty. It must stay empty and not be taken for a missing one,
    // which would bring back the default.
    project.folderColor = QString();
    project.folderStickers = std::vector{emojiSticker("🔥")};
    auto opened = studio();
    EXPECT_EQ(opened->folderColor(), "");
    opened->clearStickers();
    opened->addEmojiSticker("⭐");
    QSignalSpy changed(opened.get(), &StickerStudio::folderColorChanged);
    // Stickers already in the design win over the project's own, so the star stays and the saved
    // fire does not return.
    opened->onAppear();
    EXPECT_EQ(opened->folderColor(), "");
    ASSERT_EQ(opened->design().stickers.size(), 1u);
    EXPECT_EQ(opened->design().stickers.front().emoji, "⭐");
    EXPECT_EQ(changed.count(), 0);

    opened->clearStickers();
    // With no stickers left, coming on screen loads the project's list again, so a cleared design
    // gets the saved fire back.
    opened->onAppear();
    ASSERT_EQ(opened->design().stickers.size(), 1u);
    EXPECT_EQ(opened->design().stickers.front().emoji, "🔥");
}
