/*
 * Runs the engine's ZIP cleanup against a freedesktop Trash in a temporary home, with a clock the
 * tests move by hand. A test switches the rule on, puts archives in the inbox, lets one check note
 * them, then moves `now` a day on and checks again. The order matters: only archives that arrive
 * after the switch-on and have been seen by an earlier check can go. Results are read from the
 * status text of the snapshot and from the folders on disk.
 */
#include "engine_with_trash.h"

#include "core/base/errors.h"

#include <fcntl.h>
#include <unistd.h>

using namespace kivo;
using kivo::testing::EngineWithTrash;
using kivo::testing::exists;
using kivo::testing::listFolder;
using kivo::testing::writeFile;

namespace {

class EngineZipCleanupTest : public EngineWithTrash {
protected:
    void download(const QString& name) { fileAt(inbox / name, 3600); }

    // Needs a running engine with at least one grant, as the rule is tied to the first one. It
    // also records `now`, so what is already in the inbox at this call counts as older than the
    // rule.
    void switchRuleOn() {
        Settings settings = engine->state().settings;
        settings.zipCleanupRule = ZipCleanupRule{newUuid(), engine->state().grants[0].id, now};
        engine->service<Folders>().updateSettings(settings);
    }
};

// Moves nothing: stands in for a Trash that refuses every item.
class RefusingTrash : public Trash {
public:
    // The text of this error reaches the user: it stands after the file's name in the status, as
    // in "a.zip: refused".
    FilePath moveToTrash(const FilePath&) override { throw KivoError("refused"); }
    void restore(const FilePath&, const FilePath&, const FileIdentity&) override {}
};

} // namespace

TEST_F(EngineZipCleanupTest, ANewArchiveGoesADayLaterEvenInADryRunAndOlderOnesNever) {
    download("old.zip");
    switchRuleOn();
    download("new.zip");
    download("kept.zip");
    // The first check moves nothing. It notes new.zip and kept.zip, which starts their day, and
    // leaves old.zip out of the count.
    Snapshot snapshot = engine->service<ZipCleanup>().checkAutomaticZipCleanup();
    EXPECT_EQ(snapshot.zipCleanupStatus, "0 ZIP vào Thùng rác · 2 ZIP mới đang chờ.");

    // Exactly 86'400 seconds after the first check is already enough for new.zip to go.
    now = now + 86'400;
    // kept.zip is rewritten after the check has read the folder (at its one clock reading), so it is
    // no longer the archive that waited its day.
    bool rewrite = true;
    // The flag limits the rewrite to one clock reading; without it the check 30 days later would
    // find yet another kept.zip.
    onClock = [&] {
        if (rewrite) writeFile(inbox / "kept.zip", "still downloading");
        rewrite = false;
    };
    ASSERT_TRUE(engine->state().settings.dryRun);
    snapshot = engine->service<ZipCleanup>().checkAutomaticZipCleanup();
    EXPECT_EQ(snapshot.zipCleanupStatus,
              "1 ZIP vào Thùng rác · 1 ZIP mới đang chờ · kept.zip: ZIP đã thay đổi; giữ nguyên tệp.");
    EXPECT_EQ(listFolder(bin / "files"), QStringList({"new.zip"}));
    EXPECT_EQ(listFolder(inbox), QStringList({"kept.zip", "old.zip"}));
    ASSERT_EQ(snapshot.zipCleanupEvents.size(), 1u);
    EXPECT_EQ(snapshot.zipCleanupEvents[0].filename, "new.zip");
    EXPECT_EQ(snapshot.zipCleanupEvents[0].date, now);
    EXPECT_FALSE(snapshot.canUndoTrash) << "cleaned archives are not offered for undo";
    for (const Classification& classification : snapshot.files) {
        EXPECT_NE(classification.file.filename(), "new.zip");
    }

    // kept.zip is still counted as waiting after 30 days, so its new content starts its day at
    // this check, not at the one that found it changed.
    now = now + 30 * 86'400;
    snapshot = engine->service<ZipCleanup>().checkAutomaticZipCleanup();
    EXPECT_EQ(snapshot.zipCleanupStatus, "0 ZIP vào Thùng rác · 1 ZIP mới đang chờ.")
        << "the rewritten archive waits a day again; the one present at switch-on never goes";
    EXPECT_TRUE(exists(inbox / "old.zip"));
}

TEST_F(EngineZipCleanupTest, OnlyTheFirstTwoFailuresAreShown) {
    switchRuleOn();
    for (const char* name : {"a.zip", "b.zip", "c.zip"}) download(name);
    engine->service<ZipCleanup>().checkAutomaticZipCleanup();
    // The swap comes before start() so that the restarted engine uses the refusing Trash. The
    // archives noted by the first check are remembered across the restart, or they would count as
    // new instead of being tried.
    services.trash = std::make_shared<RefusingTrash>();
    start();
    now = now + 86'400;
    // An archive that could not be moved stays among the waiting ones, hence 3, while c.zip's own
    // failure is left out of the text.
    EXPECT_EQ(engine->service<ZipCleanup>().checkAutomaticZipCleanup().zipCleanupStatus,
              "0 ZIP vào Thùng rác · 3 ZIP mới đang chờ · a.zip: refused\nb.zip: refused");
}

TEST_F(EngineZipCleanupTest, FailuresBeforeThePassBecomeTheStatusAndCleanNothing) {
    EXPECT_EQ(engine->service<ZipCleanup>().checkAutomaticZipCleanup().zipCleanupStatus, std::nullopt)
        << "no rule: nothing to report";

    switchRuleOn();
    download("a.zip");
    engine->service<ZipCleanup>().checkAutomaticZipCleanup();
    // a.zip is due from here on, so in both checks below only the failure itself keeps it in the
    // inbox.
    now = now + 86'400;
    // A name that is not valid UTF-8 cannot be read: the folder is not read completely.
    const QByteArray badName = (inbox.path() + "/").toUtf8() + "\xff.zip";
    ::close(::open(badName.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600));
    Snapshot snapshot = engine->service<ZipCleanup>().checkAutomaticZipCleanup();
    EXPECT_TRUE(snapshot.zipCleanupStatus->startsWith("Dọn ZIP: Chưa đọc đủ thư mục; chưa dọn ZIP: "));
    EXPECT_TRUE(exists(inbox / "a.zip"));
    ::unlink(badName.constData());

    // The engine is stopped before its record file is removed and started after, so that it has to
    // begin without one.
    engine.reset();
    std::filesystem::remove((data / "zip-cleanup.json").nativeBytes());
    start();
    snapshot = engine->service<ZipCleanup>().checkAutomaticZipCleanup();
    EXPECT_EQ(snapshot.zipCleanupStatus, "Dọn ZIP: Không có sổ dọn ZIP. Tắt rồi bật lại quy tắc; chưa dọn tệp nào.");
    EXPECT_TRUE(exists(inbox / "a.zip"));
}
