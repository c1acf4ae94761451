/*
 * Drives the whole sticker studio: opening on a project, editing through its panels, saving on
 * close and applying the design to the folder. Most tests use the fixture, where applyAndSave
 * hands the design to a counted renderer and styler, and the save reaches a scripted engine whose
 * calls are inspected and answered by index. The view model runs one engine action at a time, so a
 * test that expects a further save first answers the call before it. One test uses the real
 * drawing and a real engine on a temporary folder instead.
 */
#include "app/pages/sticker_studio/sticker_studio.h"

#include "app/engine_link/engine_client.h"
#include "core/engine/engine_worker.h"
#include "platform/thumbnails/thumbnail_reader.h"
#include "render/folder_styling.h"
#include "render/sticker_composition.h"
#include "sticker_studio_fixture.h"
#include "support/engine_fixture.h"
#include "support/scripted_random_source.h"

#include <QAbstractItemModelTester>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

using namespace kivo;
using namespace kivo::testing;
using namespace std::chrono_literals;

namespace {

// The studio's delay as a duration, so that tests can add a margin to it and wait past the moment
// a close would come.
constexpr std::chrono::milliseconds closeDelay{StickerStudio::closeDelayMs};

// Noise, the worst a PNG encoder can meet.
QByteArray noisePng(QSize size, quint32 seed) {
    // The fixed seed gives the same picture on each run. Setting the top byte to 0xFF makes each
    // pixel opaque while its three colour bytes stay random, which leaves the encoder almost
    // nothing to compress.
    QImage image(size, QImage::Format_ARGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) line[x] = random.generate() | 0xFF000000u;
    }
    return FolderStyling::pngData(image).value_or(QByteArray());
}

} // namespace

TEST_F(StickerStudioTest, OpensOnAProjectTheViewModelHolds) {
    StickerStudio opened(viewModel.get());
    QSignalSpy closing(&opened, &StickerStudio::closeRequested);
    QSignalSpy renamed(&opened, &StickerStudio::projectChanged);
    opened.startWithProject(uuidText(project.id));
    EXPECT_EQ(closing.count(), 0);
    EXPECT_EQ(renamed.count(), 1);
    EXPECT_EQ(opened.projectName(), "Atlas Print");
    EXPECT_EQ(opened.labels()->dymoInput(), "AP");
    EXPECT_EQ(opened.polaroid()->polaroidCaptionInput(), "ap");
    EXPECT_EQ(opened.cover()->folderColor(), "sky");
    EXPECT_EQ(opened.cover()->customSkinData(), QByteArray("old cover"));
    EXPECT_EQ(opened.activeTab(), QStringLiteral("Nhãn & Washi"));
    EXPECT_EQ(opened.buddies()->botType(), BotAvatarType::alien);
    EXPECT_EQ(opened.buddies()->botState(), BotAvatarState::default_);

    // A well-formed id that the view model does not hold and a text that is no id at all end the
    // same way: the studio asks once to be closed.
    for (const QString& unknown : {uuidText(newUuid()), QStringLiteral("not an id")}) {
        StickerStudio stranger(viewModel.get());
        QSignalSpy strangerClosing(&stranger, &StickerStudio::closeRequested);
        stranger.startWithProject(unknown);
        EXPECT_EQ(strangerClosing.count(), 1) << unknown.toStdString();
        // The sheet saves as it leaves; without a project there is nothing to save or apply.
        stranger.autoPersistStickers();
        stranger.applyAndSave();
    }
    // Saves may travel as posted events, so the queue is run first; otherwise an unwanted save
    // could still be on its way when the list is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(saves().empty());
}

TEST_F(StickerStudioTest, ViewsWriteTheFieldsTheyOwnAndTextsThatNameNothingChangeNothing) {
    auto opened = studio();
    QSignalSpy tabs(opened.get(), &StickerStudio::activeTabChanged);
    opened->setActiveTab("Tech & Art");
    // This text names no tab, so the earlier choice stays and the spy still counts a single
    // change.
    opened->setActiveTab("tech");
    EXPECT_EQ(opened->activeTab(), "Tech & Art");
    EXPECT_EQ(tabs.count(), 1);

    opened->buddies()->setSelectedBotType("cat");
    opened->buddies()->setSelectedBotType("Cat");
    opened->buddies()->setSelectedBotState("sleeping");
    opened->buddies()->setSelectedBotState("asleep");
    EXPECT_EQ(opened->buddies()->botType(), BotAvatarType::cat);
    EXPECT_EQ(opened->buddies()->botState(), BotAvatarState::sleeping);

    QSignalSpy skins(opened->cover(), &StickerCover::folderSkinChanged);
    opened->cover()->setFolderSkin("Wood");
    opened->cover()->setFolderSkin("Wood");
    EXPECT_EQ(opened->cover()->folderSkin(), "Wood") << "a material this version does not know is carried";
    EXPECT_EQ(skins.count(), 1) << "announced only when it changes";

    opened->canvas()->setSelectedStickerId("not an id");
    EXPECT_EQ(opened->canvas()->selectedStickerId(), QString());

    // These counts pin the lists offered to the views, so adding or removing a choice means
    // changing the number here too.
    EXPECT_EQ(opened->cover()->folderSkinOptions().size(), 14);
    EXPECT_EQ(opened->stickerTabs().size(), 8);
    EXPECT_EQ(opened->buddies()->botAvatarTypes().size(), 18);
    EXPECT_EQ(opened->buddies()->botAvatarStates(), (QStringList{"default", "working", "sleeping"}));
    EXPECT_EQ(opened->cover()->colorPresets().size(), 11);
}

TEST_F(StickerStudioTest, ClosingWritesTheDesignButNeverTheArtwork) {
    Project bare = project;
    // SetUp has already given the view model a copy without these edits. studio() starts from the
    // fixture's field, so the empty list and the skin found in the save come from the studio and
    // not from the held project.
    bare.folderStickers = std::vector<FolderStickerItem>{};
    bare.folderSkin = "Wood";
    project = bare;
    auto opened = studio();
    EXPECT_EQ(opened->canvas()->stickers()->count(), 0);

    opened->autoPersistStickers();
    ASSERT_EQ(saves().size(), 1u);
    Project saved = saves().back();
    ASSERT_TRUE(saved.folderStickers) << "an empty list is written, not left absent";
    EXPECT_TRUE(saved.folderStickers->empty());
    EXPECT_EQ(saved.folderSkin, "Wood");
    EXPECT_EQ(saved.folderColor, "sky");
    EXPECT_EQ(saved.customSkinData, QByteArray("old cover"));
    // Closing draws nothing, so the artwork and its flag must go back as they were; the save would
    // otherwise wipe or mislabel the picture of the last apply.
    EXPECT_EQ(saved.folderArtwork, QByteArray("old artwork"));
    EXPECT_EQ(saved.folderArtworkFull, false);
    EXPECT_EQ(stylings, 0) << "closing leaves the folder alone";
    EXPECT_EQ(renders, 0);
}

TEST_F(StickerStudioTest, RandomDesignAndClearingChangeTheStateOnly) {
    project.folderStickers = std::vector{emojiSticker("🔥"), emojiSticker("⭐")};
    auto opened = studio();
    // The tester follows the model's signals through the edits below and aborts the run if rows
    // and announcements disagree, for example when stickers are replaced without the model saying
    // so.
    QAbstractItemModelTester tester(opened->canvas()->stickers(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QString firstOld = opened->canvas()->stickers()->get(0).value("id").toString();

    // Draws at the upper end make the design predictable: three stickers, the last scaled 1.15,
    // colour "#795548" and skin "linen". The lower end, used in the apply test, gives two
    // stickers, "sky" and "classic".
    ScriptedRandomSource random(ScriptedRandomSource::End::upper, randomDesignDraws(3));
    opened->setRandomSource(&random);
    QSignalSpy selection(opened->canvas(), &StickerCanvas::selectedStickerIdChanged);
    opened->randomizeStickers();
    // Fails if the design takes fewer numbers than randomDesignDraws(3) prepared, so a change to
    // the draws in randomizeStickers has to be matched there.
    EXPECT_TRUE(random.exhausted());
    ASSERT_EQ(opened->canvas()->stickers()->count(), 3);
    EXPECT_NE(opened->canvas()->stickers()->get(0).value("id").toString(), firstOld);
    EXPECT_EQ(opened->canvas()->selectedStickerId(), opened->canvas()->stickers()->get(0).value("id").toString());
    // Replacing the list moves the selection straight to the first new sticker, with no passing
    // change to an empty one.
    EXPECT_EQ(selection.count(), 1);
    EXPECT_EQ(opened->canvas()->stickers()->get(2).value("scale").toDouble(), 1.15);
    EXPECT_FALSE(opened->canvas()->stickers()->get(2).value("badgeText").isValid()) << "absent, not empty";
    EXPECT_EQ(opened->cover()->folderColor(), "#795548");
    EXPECT_EQ(opened->cover()->folderSkin(), "linen");
    // The skin has moved to "linen", yet the user's own cover picture stays in the design.
    EXPECT_EQ(opened->cover()->customSkinData(), QByteArray("old cover"));

    opened->clearStickers();
    EXPECT_EQ(opened->canvas()->stickers()->count(), 0);
    EXPECT_EQ(opened->canvas()->selectedStickerId(), QString());
    QCoreApplication::processEvents();
    EXPECT_TRUE(saves().empty()) << "neither saves anything";
    // The edits live in the design's own fields; the project it carries is still the one the
    // studio was started with.
    EXPECT_EQ(opened->design().project, project);
}

TEST_F(StickerStudioTest, ApplyingStoresTheArtworkWithTheDesignAndStylesTheFolder) {
    // "mint" here and "kraft" below differ from what the lower-end draws choose, so finding "sky"
    // and "classic" later proves that the random design replaced both.
    project.folderColor = "mint";
    auto opened = studio(true);
    opened->cover()->setFolderSkin("kraft");
    opened->canvas()->setSelectedStickerId(QString());
    ScriptedRandomSource random(ScriptedRandomSource::End::lower, randomDesignDraws(2));
    opened->setRandomSource(&random);
    opened->randomizeStickers();
    QSignalSpy applying(opened.get(), &StickerStudio::isApplyingChanged);

    opened->applyAndSave();
    EXPECT_EQ(renders, 1);
    EXPECT_EQ(renderedColor, QColor::fromRgbF(0.23f, 0.53f, 0.94f)) << "sky: the random design's first swatch";
    EXPECT_EQ(renderedStickers, opened->design().stickers);
    // On and off again within the one call: the flag is already down when applyAndSave returns.
    EXPECT_EQ(applying.count(), 2);
    EXPECT_FALSE(opened->isApplying());
    EXPECT_EQ(opened->feedbackNotice().text, StickerStudio::appliedNotice);

    ASSERT_EQ(saves().size(), 1u);
    const Project saved = saves().back();
    // The artwork saved is the PNG form of exactly what the renderer returned, and the flag beside
    // it turns from false to true.
    EXPECT_EQ(saved.folderArtwork, FolderStyling::pngData(rendered));
    EXPECT_EQ(saved.folderArtworkFull, true);
    EXPECT_EQ(saved.folderStickers, opened->design().stickers);
    EXPECT_EQ(saved.folderSkin, "classic");
    EXPECT_EQ(saved.customSkinData, QByteArray("old cover"));

    ASSERT_TRUE(styledProject);
    // By the time the styler runs, the new artwork and its flag have been put into the working
    // copy, so the folder's icon and the saved project show the same picture.
    EXPECT_EQ(*styledProject, opened->design().project) << "the folder is styled from the working copy";
    EXPECT_EQ(styledProject->folderArtworkFull, true);
    EXPECT_TRUE(styledSyncTag);
    ASSERT_EQ(styledGrants.size(), 1u);
    EXPECT_EQ(styledGrants.front().id, grants.front().id);
}

TEST_F(StickerStudioTest, ARenderingThatFailsStillSavesTheDesignAndStylesTheFolder) {
    // A null image stands for a drawing that failed. Neither the old artwork nor its false flag
    // may then be replaced, while the colour is still saved and the styler still called.
    rendered = QImage();
    for (const bool iconSet : {true, false}) {
        auto opened = studio(iconSet);
        opened->cover()->setFolderColor("#FFE066");
        opened->applyAndSave();
        QCoreApplication::processEvents();
        ASSERT_FALSE(saves().empty());
        const Project saved = saves().back();
        EXPECT_EQ(saved.folderArtwork, QByteArray("old artwork")) << iconSet;
        EXPECT_EQ(saved.folderArtworkFull, false) << iconSet;
        EXPECT_EQ(saved.folderColor, "#FFE066") << iconSet;
        EXPECT_EQ(opened->feedbackNotice().text,
                  iconSet ? StickerStudio::appliedNotice : StickerStudio::iconRefusedNotice);
        // The save the engine still owes ends the action, so the next apply's save is not held up.
        script->answer(script->calls.size() - 1, Snapshot{});
        QCoreApplication::processEvents();
        // The empty snapshot just given as the answer leaves the view model with no projects, so
        // the project is put back for the next round.
        hold(project);
    }
    EXPECT_EQ(stylings, 2);
}

// Anything short of the icon and the colour label both keeps the sheet open and says what was not
// done: an immutable folder or a read-only mount takes the icon (kept in the desktop's metadata) and
// refuses the label.
TEST_F(StickerStudioTest, AFailedIconOrLabelKeepsTheSheetOpenAndSaysWhy) {
    struct Case {
        const char* name;
        bool icon;
        bool label;
        bool supported;
        QString notice;
    };
    // The icon's trouble outranks the label's: with both refused the notice is the one for the
    // icon. A desktop without folder icons gets its own notice, although the styler reports the
    // same failed icon.
    const Case cases[] = {
        {"refused", false, true, true, StickerStudio::iconRefusedNotice},
        {"no folder icons on this desktop", false, true, false, StickerStudio::iconsUnsupportedNotice},
        {"the icon set, the label refused", true, false, true, StickerStudio::labelRefusedNotice},
        {"neither", false, false, true, StickerStudio::iconRefusedNotice},
    };
    for (const Case& c : cases) {
        metadata->iconsSupported = c.supported;
        // The styler reads labelWritten when it runs, whereas the icon's outcome is copied into it
        // by studio().
        labelWritten = c.label;
        auto opened = studio(c.icon);
        QSignalSpy closing(opened.get(), &StickerStudio::closeRequested);
        opened->applyAndSave();
        EXPECT_FALSE(opened->isApplying()) << c.name;
        EXPECT_EQ(opened->feedbackNotice().text, c.notice) << c.name;
        // Past the moment a success would have closed it.
        letTimersRun(closeDelay + 300ms);
        EXPECT_EQ(closing.count(), 0) << c.name;
    }
}

TEST_F(StickerStudioTest, ASuccessClosesTheSheetOnceAMomentLaterUnlessItIsGone) {
    auto opened = studio(true);
    QSignalSpy closing(opened.get(), &StickerStudio::closeRequested);
    QElapsedTimer clock;
    clock.start();
    opened->applyAndSave();
    EXPECT_EQ(closing.count(), 0);
    // The close is due after its delay; a busy machine may take much longer to get to it.
    ASSERT_TRUE(closing.wait(20000));
    EXPECT_GE(clock.elapsed(), 1200);
    // Not again when a second delay would have ended.
    letTimersRun(closeDelay + 300ms);
    EXPECT_EQ(closing.count(), 1) << "one close only";

    // The counter is declared outside the block so that it outlives the studio. The block ends
    // while the close is still pending, and a late signal would still be counted.
    int closes = 0;
    {
        auto closedByHand = studio(true);
        QObject::connect(closedByHand.get(), &StickerStudio::closeRequested, [&] { ++closes; });
        closedByHand->applyAndSave();
    }
    letTimersRun(closeDelay + 300ms);
    EXPECT_EQ(closes, 0);
}

TEST_F(StickerStudioTest, ASecondApplyWhileApplyingIsIgnored) {
    auto opened = studio(true);
    // This runs inside the first applyAndSave, at the styling step, so the nested call arrives
    // while isApplying is true. It must return before drawing, or both counts would reach 2 and
    // the styler would call itself again.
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
    // The counting renderer gives way to the real drawing, so the artwork checked at the end is a
    // true picture of these stickers.
    opened->renderer = [](const QColor& color, const std::vector<FolderStickerItem>& stickers,
                          const std::optional<QString>& skin, const std::optional<QByteArray>& cover) {
        return FolderStyling::generateStickeredFolder(color, stickers, skin, cover, ThumbnailReader::decodeForDrawing);
    };
    StickerDesign dressed = opened->design();
    dressed.stickers = {emojiSticker("🔥"), emojiSticker("🍄", 40)};
    // Starting again from designedProject loads the edited stickers into the studio as if the
    // project had been opened with them.
    opened->start(dressed.designedProject());

    // The scan keeps the view model busy until call 0 is answered, which makes the save below
    // wait.
    viewModel->scan();
    ASSERT_TRUE(viewModel->busy());
    opened->applyAndSave();
    QCoreApplication::processEvents();
    EXPECT_EQ(script->methods(), QStringList{"scan"}) << "nothing reaches the engine while it is busy";
    // The notice follows the drawing and the styling, so it shows while the save is still waiting
    // for the engine.
    EXPECT_EQ(opened->feedbackNotice().text, StickerStudio::appliedNotice);

    // The scan renamed the project meanwhile.
    Project renamed = project;
    renamed.name = QStringLiteral("Atlas Print 2024");
    Snapshot scanned;
    scanned.state.projects = {renamed};
    script->answer(0, scanned);
    ASSERT_TRUE(QTest::qWaitFor([&] { return script->calls.size() == 2; }, 20000));
    ASSERT_EQ(script->methods(), (QStringList{"scan", "saveProject"}));
    // The waiting save is joined with the project as the scan left it: the name comes from the
    // scan, the stickers and artwork from the design.
    const Project saved = script->arguments<Project>(1);
    EXPECT_EQ(saved.name, "Atlas Print 2024") << "the design save keeps what the scan changed";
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
    // This queues a save with the new artwork and the old colour. The close below queues another
    // for the same project, which takes its place, so one call has to carry both "pink" and the
    // artwork.
    opened->applyAndSave();
    opened->cover()->setFolderColor("pink");
    opened->autoPersistStickers(); // the sheet closes while the scan still runs
    script->answer(0, Snapshot{});
    // The scan's empty answer dropped the project, so it is held again before the waiting save
    // goes out.
    hold(project);
    ASSERT_TRUE(QTest::qWaitFor([&] { return script->calls.size() == 2; }, 20000));
    // The earlier save would go once this one's action has ended, the project still held.
    Snapshot saved;
    saved.state.projects = {project};
    saved.state.grants = grants;
    script->answer(1, saved);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !viewModel->busy(); }, 20000));
    // The view model is idle again and there are still two calls, so the earlier save was replaced
    // and not merely postponed.
    ASSERT_EQ(script->methods(), (QStringList{"scan", "saveProject"}));
    EXPECT_EQ(script->arguments<Project>(1).folderColor, "pink");
    EXPECT_EQ(script->arguments<Project>(1).folderArtworkFull, true) << "the close carries the applied artwork";
}

TEST_F(StickerStudioTest, DesignSavesOfSeveralProjectsEachRunInTurn) {
    // This project is never handed to the view model, so its save has no held copy to be joined
    // with.
    Project other = Project::make(QStringLiteral("Bento"), FilePath::absolute("/work/Bento"));
    viewModel->scan();
    Project first = project;
    first.folderColor = "mint";
    Project second = other;
    second.folderColor = "pink";
    viewModel->projects()->saveDesign(first);
    viewModel->projects()->saveDesign(second);
    // Unlike the two design saves above, a plain save made while the scan runs is not kept for
    // later.
    viewModel->projects()->save(project);
    script->answer(0, Snapshot{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return script->calls.size() == 2; }, 20000));
    // Each answer frees the view model for one waiting save, so the third call cannot appear
    // before the second is answered.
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
        // This engine lives in its own block to set up the folder grant and the project, and is
        // gone before the view model's engine opens the same data folder.
        EngineWorker engine(data, EngineServices{});
        engine.service<Folders>().addGrant(grantFor(home, FolderGrant::Role::projectHome));
        engine.service<Projects>().newProject(QStringLiteral("Atlas"), {});
    }

    auto metadata = std::make_shared<FakeFolderMetadata>();
    KivoViewModelEnvironment environment;
    // The engine is a real one working on the temporary data folder, while the folder metadata
    // stays a fake, so no icon is set on the desktop.
    environment.engine = std::make_unique<EngineClient>();
    environment.dataFolder = [data] { return data; };
    environment.folderMetadata = metadata;
    auto viewModel = std::make_unique<KivoViewModel>(std::move(environment));
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewModel->engineRunning(); }, 20000));
    viewModel->scan();
    // Both conditions are needed: being idle alone could hold before any project has arrived, and
    // front() below requires one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !viewModel->busy() && !viewModel->state().projects.empty(); }, 20000));
    const Project atlas = viewModel->state().projects.front();

    StickerStudio studio(viewModel.get());
    studio.startWithProject(uuidText(atlas.id));
    StickerDesign heavy = studio.design();
    heavy.folderSkin = QStringLiteral("custom");
    heavy.customSkinData = noisePng({1600, 1200}, 1);
    FolderStickerItem polaroid = emojiSticker("", 60);
    // emojiSticker("") leaves an empty emoji; resetting it makes the field absent, so this sticker
    // is a polaroid alone.
    polaroid.emoji.reset();
    polaroid.stickerKind = QStringLiteral("polaroid");
    polaroid.customImageData = noisePng({900, 900}, 2);
    polaroid.polaroidCaption = QStringLiteral("Atlas");
    polaroid.polaroidClip = QStringLiteral("paperclip");
    heavy.stickers = {polaroid};
    const char* emoji[] = {"😂", "🥺", "😎", "🥳", "🤯", "😴", "🫣", "🫡", "🫶", "💀", "🥹"};
    double x = -180;
    for (const char* text : emoji) {
        // x grows before it is used, so the eleven emoji stand from -150 to 150 in steps of 30,
        // which with the polaroid makes twelve stickers.
        heavy.stickers.push_back(emojiSticker(text, x += 30));
    }
    ASSERT_EQ(heavy.stickers.size(), 12u);
    studio.start(heavy.designedProject());

    studio.applyAndSave();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The project is looked up afresh on each pass, and the flag turns true in the held
            // copy once the engine has answered the save.
            const auto held = viewModel->project(atlas.id);
            return !viewModel->busy() && held && held->folderArtworkFull == std::optional<bool>(true);
        },
        20000));
    EXPECT_FALSE(viewModel->error()) << viewModel->error().value_or(QString()).toStdString();
    const QByteArray artwork = *viewModel->project(atlas.id)->folderArtwork;
    // The noisy sources do not set the size of the artwork, as it is drawn at 512 × 512. Four
    // bytes a pixel make 1,048,576 bytes before compression, half of this bound.
    EXPECT_LT(artwork.size(), 2'097'152);
    EXPECT_EQ(pngSize(artwork), QSize(512, 512));
    // The view model and its engine must be gone before the data folder is opened again; what the
    // new engine reports was then read from disk.
    viewModel.reset();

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
TEST_F(StickerStudioTest, ComingOnScreenKeepsWhatTheStudioAlreadyHolds) {
    // An empty colour is a value of its own here: the studio shows it as it is, and onAppear must
    // not put a default in its place.
    project.folderColor = QString();
    project.folderStickers = std::vector{emojiSticker("🔥")};
    auto opened = studio();
    EXPECT_EQ(opened->cover()->folderColor(), "");
    opened->clearStickers();
    opened->emoji()->addEmojiSticker("⭐");
    QSignalSpy changed(opened->cover(), &StickerCover::folderColorChanged);
    // The list holds the star, so coming on screen leaves it alone and does not bring back the
    // project's fire sticker.
    opened->onAppear();
    EXPECT_EQ(opened->cover()->folderColor(), "");
    ASSERT_EQ(opened->design().stickers.size(), 1u);
    EXPECT_EQ(opened->design().stickers.front().emoji, "⭐");
    EXPECT_EQ(changed.count(), 0);

    opened->clearStickers();
    // With the list empty, coming on screen fills it again from the project, so the fire sticker
    // returns.
    opened->onAppear();
    ASSERT_EQ(opened->design().stickers.size(), 1u);
    EXPECT_EQ(opened->design().stickers.front().emoji, "🔥");
}
