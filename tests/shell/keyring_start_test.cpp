// The program's start against a session bus whose services start on demand, as on a desktop: a data
// folder whose only online-AI key was one for the session leaves the keyring's service asleep. These
// run only on a private bus (in_private_session_bus), so that no keyring of the user's is ever woken;
// elsewhere they skip, which CTest counts as a failure.

#include "../platform/scoped_environment.h"
#include "app/engine_link/data_folder.h"
#include "core/engine/folders.h"
#include "core/engine/online_ai.h"
#include "program_launch.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

#include <QFile>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using testing::grantFor;
using testing::Launch;
using testing::makeFolder;
using testing::ScopedEnvironment;
using testing::TempDir;
using testing::waitFor;

const QString key = QStringLiteral("AIzaSyA-0123456789abcdefghijklmnopqrstu");

// Stands in for the keyring while the data folder is made, so that making it wakes nothing; it writes
// down what it is asked.
class RecordingKeyring final : public AIKeyStore {
public:
    QStringList calls;
    std::optional<QString> stored;

    std::optional<QString> read() override {
        calls << QStringLiteral("read");
        return stored;
    }
    void save(const QString& saved) override {
        calls << QStringLiteral("save");
        stored = saved;
    }
    void forget() override {
        calls << QStringLiteral("forget");
        stored.reset();
    }
};

// Whether the keyring's service runs on the session bus: started by the bus when the program asked it.
bool keyringAwake() {
    QProcess gdbus;
    gdbus.start(QStringLiteral("gdbus"),
                {QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"),
                 QStringLiteral("org.freedesktop.DBus"), QStringLiteral("--object-path"),
                 QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("--method"),
                 QStringLiteral("org.freedesktop.DBus.NameHasOwner"), QStringLiteral("org.freedesktop.secrets")});
    EXPECT_TRUE(gdbus.waitForFinished(20'000));
    const QByteArray answer = gdbus.readAllStandardOutput();
    EXPECT_TRUE(answer.contains("true") || answer.contains("false")) << answer.toStdString();
    return answer.contains("true");
}

class InPrivateSessionBus : public ::testing::Test {
protected:
    void SetUp() override {
        if (qgetenv("KIVO_PRIVATE_SESSION_BUS") != "1") {
            GTEST_SKIP() << "needs a private session bus of its own (in_private_session_bus)";
        }
    }
};

// Each case makes a data folder as this program leaves it: a user who granted a project home and
// switched online AI on with a key for the session only, in one case having saved a key in the keyring
// before. The program then starts on it until its first scan has found a new project folder, its
// engine long made; only the folder with a saved key wakes the keyring. The bus would wake it: the
// second case shows it.
TEST_F(InPrivateSessionBus, AKeyForTheSessionOnlyLeavesTheKeyringAsleepAtTheNextStart) {
    struct Case {
        const char* name;
        bool savedBefore;
        bool wakes;
    };
    for (const Case& c :
         {Case{"a key for the session only", false, false}, Case{"a key saved in the keyring", true, true}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const ScopedEnvironment dataHome("XDG_DATA_HOME", (dir / "data").path().toUtf8());
        const FilePath projects = dir / "Projects";
        auto keyring = std::make_shared<RecordingKeyring>();
        {
            EngineServices services;
            services.aiKeys = notedAIKeys(keyring);
            EngineWorker engine(defaultDataFolder(), services);
            engine.service<Folders>().addGrant(grantFor(projects, FolderGrant::Role::projectHome));
            if (c.savedBefore) {
                engine.service<OnlineAI>().saveAIKey(key);
            }
            AIConfiguration configuration;
            configuration.enabled = true;
            engine.service<OnlineAI>().configureAI(configuration);
            engine.service<OnlineAI>().useSessionAIKey(key);
        }
        EXPECT_EQ(keyring->calls, c.savedBefore ? QStringList{QStringLiteral("save")} : QStringList{});
        ASSERT_FALSE(keyringAwake()) << "the keyring is asleep before the program starts";

        // Found by the program's first scan, which writes it into the state document.
        makeFolder(projects / "Poster");
        Launch program(testing::programEnvironment());
        ASSERT_TRUE(program.process().waitForStarted());
        const QString state = (defaultDataFolder() / QStringLiteral("state.json")).path();
        const bool scanned = waitFor(
            [&] {
                QFile file(state);
                return file.open(QIODevice::ReadOnly) && file.readAll().contains("Poster");
            },
            60'000);
        EXPECT_TRUE(scanned) << "the program's first scan";
        EXPECT_EQ(keyringAwake(), c.wakes);
    }
}

} // namespace
} // namespace kivo
