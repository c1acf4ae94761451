#include "program_launch.h"
#include "shell/command_line.h"
#include "support/temp_dir.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using testing::TempDir;

TEST(CommandLine, AnswersTheVersionOrTheHelpAndLeavesTheRestToTheProgram) {
    struct Case {
        const char* name;
        QStringList arguments;
        std::optional<QString> answer;
    };
    const QString version = CommandLine::versionText();
    const QString help = CommandLine::helpText();
    const std::vector<Case> cases = {
        {"nothing", {"kivo"}, std::nullopt},
        {"the background start", {"kivo", "--background"}, std::nullopt},
        {"Qt's own options", {"kivo", "-platform", "offscreen"}, std::nullopt},
        {"--version", {"kivo", "--version"}, version},
        {"-v", {"kivo", "-v"}, version},
        {"--help", {"kivo", "--help"}, help},
        {"-h", {"kivo", "-h"}, help},
        {"-?", {"kivo", "-?"}, help},
        {"the first of two", {"kivo", "--background", "--help", "--version"}, help},
        {"after --, a file's name", {"kivo", "--", "--version"}, std::nullopt},
        {"the program's own name", {"--help"}, std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(CommandLine::answer(test.arguments), test.answer);
    }
    EXPECT_EQ(version, QStringLiteral("kivo " KIVO_PROJECT_VERSION "\n"));
    EXPECT_TRUE(help.startsWith(QStringLiteral("Cách dùng: kivo [--background]\n"))) << help.toStdString();
    EXPECT_TRUE(help.contains(QStringLiteral("-v, --version    Hiện phiên bản rồi thoát."))) << help.toStdString();
}

// Answered before anything starts: without a display to show a window on, in a home where nothing is
// running, the program prints and ends with success, and makes neither its data folder nor its settings.
TEST(CommandLine, TheProgramPrintsAndEndsBeforeAnythingStarts) {
    const TempDir home;
    QProcessEnvironment environment = testing::programEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("HOME"), home.path().path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), (home / "config").path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), (home / "data").path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), (home / "runtime").path());
    for (const auto& [option, printed] : {std::pair{QStringLiteral("--version"), CommandLine::versionText()},
                                          std::pair{QStringLiteral("--help"), CommandLine::helpText()}}) {
        SCOPED_TRACE(option.toStdString());
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(KIVO_PROGRAM), {option});
        ASSERT_TRUE(program.waitForFinished(60'000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        EXPECT_EQ(QString::fromUtf8(program.readAllStandardOutput()), printed);
        EXPECT_EQ(program.readAllStandardError(), QByteArray());
        EXPECT_EQ(testing::listFolder(home.path()), QStringList()) << "nothing made in the home";
    }
}

} // namespace
} // namespace kivo
