/*
 * Drives ThumbnailLoader with real files in a temporary folder and a generator that only records
 * requests. The loader needs grants, a preview epoch and a file record; then load(), or the delay
 * started by setShown(true), either refuses or passes one request on. The test answers by calling
 * the recorded completion itself, and reads the outcome from attempted(), loading(), hasImage()
 * and accessedFolder(). A new file, a new epoch, hiding or destroying the loader cancels a running
 * request.
 */
#include "ui/support/thumbnail_loader.h"

#include "core/base/errors.h"
#include "core/metadata/metadata.h"
#include "platform/thumbnails/kivo_feedback_images.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <unistd.h>

namespace kivo {
namespace {

using testing::grantFor;
using testing::TempDir;
using testing::writeFile;

// Keeps every request, so a test decides when (and whether) each one is answered.
class ScriptedGenerator : public ThumbnailGenerator {
public:
    struct Call {
        Uuid id;
        ThumbnailRequest request;
        Completion completion;
        bool cancelled = false;
    };

    void generate(const Uuid& id, const ThumbnailRequest& request, Completion completion) override {
        // Thrown before the request is recorded, so a failed request leaves `calls` empty.
        if (failure) {
            throw *failure;
        }
        calls.push_back({id, request, std::move(completion)});
    }
    void cancel(const Uuid& id) override {
        // Cancelling only sets a flag. The completion stays callable, which lets a test deliver an
        // answer after the loader has given the request up.
        for (Call& call : calls) {
            call.cancelled = call.cancelled || call.id == id;
        }
    }

    std::vector<Call> calls;
    // Thrown by every request while set.
    std::optional<KivoError> failure;
};

QImage picture() {
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    return image;
}

// Runs the event loop for `milliseconds`: for the cases where nothing is meant to happen.
void spinFor(int milliseconds) {
    const QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

// Runs the event loop until `done` holds: the delay's timer fires late on a busy machine, so only a
// limit far beyond it is safe.
template <class Done>
void spinUntil(Done done) {
    // Running out of time is not reported here: the loop just ends after 20 seconds, so the caller
    // must check the condition again.
    const QDeadlineTimer deadline(20000);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

class ThumbnailLoaderTest : public ::testing::Test {
protected:
    ThumbnailLoaderTest() {
        writeFile(folder / "Desktop/shot.png", "picture bytes");
        file = Metadata::record(folder / "Desktop/shot.png", folder / "Desktop");
        loader.setGrants({grantFor(folder / "Desktop", FolderGrant::Role::watch)});
        loader.setPreviewEpoch(newUuid());
        loader.setFile(file);
    }

    // Tells a refusal from the idle state, where attempted() is still false, and from a request
    // that is still running.
    bool isRefused() const { return loader.attempted() && !loader.loading() && !loader.hasImage(); }

    TempDir folder;
    FileRecord file;
    // Declared before the loader, so it is destroyed after it: a loader that goes away with a
    // request running still calls cancel() on its generator.
    ScriptedGenerator generator;
    ThumbnailLoader loader{generator};
};

TEST_F(ThumbnailLoaderTest, LoadsUnderTheGrantAndRemembersThePicture) {
    loader.load();
    ASSERT_EQ(generator.calls.size(), 1u);
    EXPECT_TRUE(loader.loading());
    EXPECT_EQ(loader.accessedFolder(), folder / "Desktop");
    EXPECT_EQ(generator.calls[0].request.file, file.url);
    EXPECT_EQ(generator.calls[0].request.expected, file.identity);
    EXPECT_EQ(generator.calls[0].request.pixelSize, 1000);

    generator.calls[0].completion(picture());
    EXPECT_TRUE(loader.hasImage());
    EXPECT_FALSE(loader.loading());
    EXPECT_FALSE(loader.accessedFolder()) << "the folder is held only while the request runs";
    // The picture is also kept outside the loader, under the file's fingerprint; 8 by 6 is the
    // size that picture() draws.
    EXPECT_EQ(KivoFeedbackImages::image(file.fingerprint()).size(), QSize(8, 6));

    loader.load();
    EXPECT_EQ(generator.calls.size(), 1u) << "nothing more while a picture is shown";
}

TEST_F(ThumbnailLoaderTest, FilesOverFiftyMebibytesAreNeverRequested) {
    // The limit itself is still allowed and one byte more is not. Both count as attempted, but
    // only the second as oversized.
    for (const std::uint64_t size : {thumbnailSizeLimit, thumbnailSizeLimit + 1}) {
        SCOPED_TRACE(size);
        generator.calls.clear();
        const FilePath big = folder / "Desktop/big.mov";
        writeFile(big);
        // Sets the file's length without writing its contents, so the test needs no fifty
        // mebibytes of data.
        ASSERT_EQ(::truncate(big.nativeBytes().c_str(), off_t(size)), 0);
        loader.setFile(Metadata::record(big, folder / "Desktop"));
        loader.load();
        const bool allowed = size <= thumbnailSizeLimit;
        EXPECT_EQ(generator.calls.size(), allowed ? 1u : 0u);
        EXPECT_EQ(loader.oversized(), !allowed);
        EXPECT_TRUE(loader.attempted());
    }
}

TEST_F(ThumbnailLoaderTest, TheInnermostGrantIsTheOneUsed) {
    // Of two grants that hold the file, only the chosen one can be resolved: the request shows which.
    FolderGrant outer = grantFor(folder.path(), FolderGrant::Role::projectHome);
    FolderGrant inner = grantFor(folder / "Desktop", FolderGrant::Role::watch);
    for (const bool innerWorks : {true, false}) {
        SCOPED_TRACE(innerWorks);
        generator.calls.clear();
        loader.setFile(file);
        FolderGrant broken = innerWorks ? outer : inner;
        broken.bookmark = "not a record";
        // The outer grant comes first in both rounds. With the outer one broken, the inner serves
        // and one request goes out; with the inner one broken, nothing is asked, as the loader
        // does not fall back to the outer grant.
        loader.setGrants(innerWorks ? std::vector{broken, inner} : std::vector{outer, broken});
        loader.load();
        EXPECT_EQ(generator.calls.size(), innerWorks ? 1u : 0u);
        EXPECT_EQ(loader.accessedFolder(), innerWorks ? std::optional(folder / "Desktop") : std::nullopt);
        // A new version of the file puts the loader back to idle for the next round.
        writeFile(folder / "Desktop/shot.png", innerWorks ? "next bytes" : "last bytes!");
        // The record must be taken after the write, since a record older than the file's contents
        // is refused.
        file = Metadata::record(folder / "Desktop/shot.png", folder / "Desktop");
    }
}

TEST_F(ThumbnailLoaderTest, AFileOutsideEveryGrantIsRefused) {
    loader.setGrants({grantFor(folder / "Desktop", FolderGrant::Role::watch)});
    writeFile(folder / "Elsewhere/shot.png", "bytes");
    // The record is sound for its own folder, so what gets it refused is that the only grant
    // covers Desktop.
    loader.setFile(Metadata::record(folder / "Elsewhere/shot.png", folder / "Elsewhere"));
    loader.load();
    EXPECT_TRUE(generator.calls.empty());
    EXPECT_TRUE(isRefused());
}

TEST_F(ThumbnailLoaderTest, AChangedOrLinkedFileIsRefusedAndTheFolderGivenBack) {
    // The fixture's record was taken before this write, so its identity no longer fits the file on
    // disk.
    writeFile(folder / "Desktop/shot.png", "changed after the scan");
    loader.load();
    EXPECT_TRUE(generator.calls.empty());
    EXPECT_TRUE(isRefused());
    EXPECT_FALSE(loader.accessedFolder());

    // The same file reached through a linked folder inside the grant.
    testing::makeFolder(folder / "Desktop/real");
    writeFile(folder / "Desktop/real/a.png", "bytes");
    testing::makeSymlink((folder / "Desktop/real").path(), folder / "Desktop/linked");
    FileRecord linked = Metadata::record(folder / "Desktop/real/a.png", folder / "Desktop");
    // Only the path is swapped. The identity still belongs to the same file, which leaves the link
    // as the reason for the refusal.
    linked.url = folder / "Desktop/linked/a.png";
    loader.setFile(linked);
    loader.load();
    EXPECT_TRUE(generator.calls.empty());
    EXPECT_TRUE(isRefused());
    EXPECT_FALSE(loader.accessedFolder());
}

TEST_F(ThumbnailLoaderTest, ALateCompletionOfAnEarlierVersionIsIgnored) {
    loader.load();
    ASSERT_EQ(generator.calls.size(), 1u);

    writeFile(folder / "Desktop/shot.png", "a newer version");
    const FileRecord newer = Metadata::record(folder / "Desktop/shot.png", folder / "Desktop");
    // A new version puts the loader back to idle and gives the folder back, without waiting for
    // the old request to end.
    loader.setFile(newer);
    EXPECT_TRUE(generator.calls[0].cancelled);
    EXPECT_FALSE(loader.attempted());
    EXPECT_FALSE(loader.accessedFolder());

    generator.calls[0].completion(picture());
    EXPECT_FALSE(loader.hasImage());

    loader.load();
    ASSERT_EQ(generator.calls.size(), 2u);
    // The old answer comes once more, now while the second request runs. It must neither end that
    // request nor release the folder it holds.
    generator.calls[0].completion(picture());
    EXPECT_TRUE(loader.loading()) << "the newer request still runs";
    EXPECT_EQ(loader.accessedFolder(), folder / "Desktop");
    generator.calls[1].completion(picture());
    EXPECT_TRUE(loader.hasImage());
}

TEST_F(ThumbnailLoaderTest, ANewPreviewEpochDropsThePictureAndRefusesUntilShownAnew) {
    loader.setShown(true);
    loader.load();
    generator.calls[0].completion(picture());
    ASSERT_TRUE(loader.hasImage());

    // Unlike a new file, a new epoch leaves the loader refused, not idle, so staying visible does
    // not start another request.
    loader.setPreviewEpoch(newUuid());
    EXPECT_TRUE(isRefused());
    spinFor(ThumbnailLoader::delayMs * 2);
    EXPECT_EQ(generator.calls.size(), 1u);

    // Released while a request runs: its answer no longer counts.
    loader.setShown(false);
    // Hiding returns the loader to idle and showing starts the delay afresh, which gets it out of
    // the refusal.
    loader.setShown(true);
    spinUntil([&] { return generator.calls.size() >= 2; });
    ASSERT_EQ(generator.calls.size(), 2u);
    loader.setPreviewEpoch(newUuid());
    EXPECT_TRUE(generator.calls[1].cancelled);
    generator.calls[1].completion(picture());
    EXPECT_TRUE(isRefused());
}

TEST_F(ThumbnailLoaderTest, LoadsAShortMomentAfterBeingShownAndCancelsWhenHidden) {
    loader.setShown(true);
    EXPECT_TRUE(generator.calls.empty()) << "not at once";
    EXPECT_FALSE(loader.attempted());
    spinUntil([&] { return !generator.calls.empty(); });
    ASSERT_EQ(generator.calls.size(), 1u);

    loader.setShown(false);
    EXPECT_TRUE(generator.calls[0].cancelled);
    EXPECT_FALSE(loader.attempted());
    EXPECT_FALSE(loader.accessedFolder());

    // Shown and hidden again within the delay: nothing is asked.
    loader.setShown(true);
    // No events are processed between the two calls, so the delay's timer can't fire before it is
    // stopped.
    loader.setShown(false);
    spinFor(ThumbnailLoader::delayMs * 2);
    EXPECT_EQ(generator.calls.size(), 1u);

    loader.setShown(true);
    spinUntil([&] { return generator.calls.size() >= 2; });
    EXPECT_EQ(generator.calls.size(), 2u);
}

// Loads that run from the delay's timer, where an exception would end the program: each one shows
// the fallback picture instead, and the next file still loads.
TEST_F(ThumbnailLoaderTest, AFailureOnTheTimerShowsTheFallbackAndTheProgramLives) {
    const FolderGrant good = grantFor(folder / "Desktop", FolderGrant::Role::watch);
    FolderGrant damaged = good;
    // 1e400 is valid JSON but beyond the largest double, about 1.8e308.
    damaged.bookmark = R"({"device":1e400,"format":1,"inode":2,"path":"file:///tmp"})";
    struct Case {
        const char* name;
        FolderGrant grant;
        bool generatorFails;
    };
    const Case cases[] = {
        {"the grant's record holds a number beyond a double", damaged, false},
        {"the request itself fails", good, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Hiding clears attempted(), so the wait below sees this round's outcome and not the one
        // before.
        loader.setShown(false);
        loader.setGrants({c.grant});
        if (c.generatorFails) generator.failure = KivoError(QStringLiteral("No worker thread to draw with."));
        loader.setShown(true);
        spinUntil([&] { return loader.attempted(); });
        EXPECT_TRUE(isRefused());
        EXPECT_FALSE(loader.accessedFolder());
        // The damaged grant never reaches the generator, which would have recorded the call; in
        // the other case the generator throws first.
        EXPECT_TRUE(generator.calls.empty());
        generator.failure.reset();
    }

    // The same loader goes on after both failures, now with a good grant and a working generator.
    loader.setShown(false);
    loader.setGrants({good});
    loader.setShown(true);
    spinUntil([&] { return !generator.calls.empty(); });
    EXPECT_EQ(generator.calls.size(), 1u);
}

TEST_F(ThumbnailLoaderTest, AViewThatGoesCancelsItsRequest) {
    {
        // A loader of its own, destroyed at the end of the scope while its request is unanswered;
        // the fixture's generator lives on to show the cancel.
        ThumbnailLoader view(generator);
        view.setGrants({grantFor(folder / "Desktop", FolderGrant::Role::watch)});
        view.setFile(file);
        view.load();
    }
    ASSERT_EQ(generator.calls.size(), 1u);
    EXPECT_TRUE(generator.calls[0].cancelled);
}

} // namespace
} // namespace kivo
