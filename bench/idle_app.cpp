// What the program costs while it waits: the real program, started on a display of its own (Xvfb) for
// a user with a real data folder (a watched folder with 40 waiting files, pictures among them, and a
// project home with 200 projects, written by the program's own engine), left alone until its start-up
// has settled, then measured over 10 s: its processor time as a share of one core (1 = a whole core)
// and how often its threads woke up, per second (each wait they end is one voluntary context switch).
// The desktop mascot is switched off in every start. In the background, where nothing of it is on
// screen, once on the overview and once restored to the studio's renaming tool (a page with a
// picture for each file); with its main window shown while the user works in another window (no
// window manager gives it the focus), then once more with the focus given to it, where the mascots
// of its page and sidebar float as the companion does in the window worked in; the same shown
// window over 5,000 waiting files; and with its main window shown and then closed as a window
// manager closes it, the notice that follows closed too, so that nothing of it is left on the
// screen.

#include "core/base/uuid.h"
#include "shared/prepared_home.h"
#include "shared/virtual_display.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>
#include <xcb/xcb.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace kivo;

using bench::preparedWaitingFiles;
using bench::prepareUser;
using bench::restorePage;

constexpr int measuredSeconds = 10;

// What the process has used so far: processor seconds (user and system, threads that ended
// included) and the voluntary context switches of its threads now running.
struct Usage {
    double seconds = 0;
    long long wakeups = 0;
};

std::optional<double> processorSeconds(qint64 pid) {
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray line = file.readAll();
    // The command name, in parentheses, may hold spaces: the fields are counted after its end.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // utime and stime are the 14th and 15th fields of the whole line, the 12th and 13th after the name.
    if (fields.size() < 13) {
        return std::nullopt;
    }
    return double(fields[11].toLongLong() + fields[12].toLongLong()) / double(::sysconf(_SC_CLK_TCK));
}

// A thread that waits in poll() and is woken switches out voluntarily once per wait.
long long voluntarySwitches(qint64 pid) {
    long long total = 0;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks + u'/' + task + QStringLiteral("/status"));
        if (!status.open(QIODevice::ReadOnly)) {
            continue; // the thread ended meanwhile
        }
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:")) {
                total += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
            }
        }
    }
    return total;
}

std::optional<Usage> usage(qint64 pid) {
    const std::optional<double> seconds = processorSeconds(pid);
    if (!seconds) {
        return std::nullopt;
    }
    return Usage{*seconds, voluntarySwitches(pid)};
}

struct Rates {
    double share = 0;
    double wakeupsPerSecond = 0;
};

// The share of one core and the wake-ups per second over the next `ms` milliseconds.
std::optional<Rates> ratesOver(qint64 pid, int ms) {
    const auto before = usage(pid);
    QThread::msleep(ms);
    const auto after = usage(pid);
    if (!before || !after) {
        return std::nullopt;
    }
    return Rates{(after->seconds - before->seconds) / (ms / 1000.0),
                 double(after->wakeups - before->wakeups) / (ms / 1000.0)};
}

// Start-up (loading the interface, the first scan, the first frames) keeps a core busy; it has settled
// once two seconds in a row each cost less than half a core, and about the same. A minute at most:
// a program that never settles is measured as it is. A background start waits ten seconds for a tray
// to appear before it tells, in a window of its own, how to come back; that has happened first.
bool waitUntilSettled(qint64 pid) {
    QThread::msleep(15'000);
    std::optional<Rates> last = ratesOver(pid, 1000);
    for (int second = 0; last && second < 60; ++second) {
        const std::optional<Rates> now = ratesOver(pid, 1000);
        if (!now) {
            return false;
        }
        if (now->share < 0.5 && last->share < 0.5 && std::abs(now->share - last->share) <= 0.01 + 0.2 * last->share) {
            return true;
        }
        last = now;
    }
    return last.has_value();
}

struct Launch {
    QStringList arguments;
    bool desktopMascot = false;
    // The page the workspace restores, with the studio's tool; the overview when empty.
    QString page;
    QString section;
    // Once settled, its windows are closed as a window manager closes them, then it settles again.
    bool closeWindows = false;
    // Once measured, its main window is given the focus, as a window manager gives it to the window
    // clicked, and measured again when it has settled.
    bool thenFocus = false;
    int waitingFiles = preparedWaitingFiles;
};

// The rates of one start, and those once its window had the focus when that was asked for.
struct Measured {
    Rates rates;
    std::optional<Rates> focused;
};

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The top-level windows of process `pid` now on the screen. Without a window manager the program's
// windows are the root window's children.
std::vector<xcb_window_t> shownWindows(xcb_connection_t* connection, qint64 pid) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t pidAtom = atom(connection, "_NET_WM_PID");
    std::vector<xcb_window_t> shown;
    const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr), &std::free);
    const int count = tree ? xcb_query_tree_children_length(tree.get()) : 0;
    const xcb_window_t* children = tree ? xcb_query_tree_children(tree.get()) : nullptr;
    for (int i = 0; i < count; ++i) {
        const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
            xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, children[i]), nullptr),
            &std::free);
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> owner(
            xcb_get_property_reply(
                connection, xcb_get_property(connection, 0, children[i], pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr),
            &std::free);
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && !attributes->override_redirect && owner &&
            xcb_get_property_value_length(owner.get()) == 4 &&
            *static_cast<const uint32_t*>(xcb_get_property_value(owner.get())) == uint32_t(pid)) {
            shown.push_back(children[i]);
        }
    }
    return shown;
}

// A connection to `display`, closed when it goes.
using Connection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;
std::optional<Connection> connectTo(const QString& display) {
    Connection connection(xcb_connect(display.toLocal8Bit().constData(), nullptr), &xcb_disconnect);
    if (xcb_connection_has_error(connection.get())) {
        return std::nullopt;
    }
    return connection;
}

// Asks every window of process `pid` shown on `display` to close, as a window manager does when its
// close button is clicked (WM_DELETE_WINDOW). Answers how many were asked.
int closeShownWindows(const QString& display, qint64 pid) {
    const std::optional<Connection> connection = connectTo(display);
    if (!connection) {
        return 0;
    }
    const xcb_atom_t protocols = atom(connection->get(), "WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = atom(connection->get(), "WM_DELETE_WINDOW");
    const std::vector<xcb_window_t> shown = shownWindows(connection->get(), pid);
    for (const xcb_window_t window : shown) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = protocols;
        message.data.data32[0] = deleteWindow;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection->get(), 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    }
    xcb_flush(connection->get());
    return int(shown.size());
}

// Gives the keyboard focus to the window of process `pid` shown on `display` (its main window: the
// desktop mascot is off), as a window manager does when the window is clicked. False when none shows
// or the focus did not land on it. The server is asked where the focus is before the connection
// closes: a request still unread when its client leaves may never be carried out.
bool focusShownWindow(const QString& display, qint64 pid) {
    const std::optional<Connection> connection = connectTo(display);
    if (!connection) {
        return false;
    }
    const std::vector<xcb_window_t> shown = shownWindows(connection->get(), pid);
    if (shown.empty()) {
        return false;
    }
    xcb_set_input_focus(connection->get(), XCB_INPUT_FOCUS_PARENT, shown.front(), XCB_CURRENT_TIME);
    const std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> focus(
        xcb_get_input_focus_reply(connection->get(), xcb_get_input_focus(connection->get()), nullptr), &std::free);
    return focus && focus->focus == shown.front();
}

// The program's rates once settled, or nothing when it could not be run.
std::optional<Measured> idleRates(const Launch& launch, const QString& display) {
    QTemporaryDir home;
    const QString root = home.path();
    bench::makeDesktopFolders(root);
    const std::optional<Uuid> project = prepareUser(root, launch.waitingFiles);
    if (!project) {
        return std::nullopt;
    }
    if (!launch.page.isEmpty()) {
        restorePage(root, launch.page, launch.section, *project);
    }
    QFile settings(root + QStringLiteral("/.config/Kivo/Kivo.conf"));
    if (!settings.open(QIODevice::WriteOnly) ||
        settings.write(launch.desktopMascot ? "[General]\n" : "[General]\nkivo_desktop_companion_enabled=false\n") <
            0) {
        return std::nullopt;
    }
    settings.close();

    const QProcessEnvironment environment = bench::programEnvironment(root, display);

    QProcess program;
    program.setProcessEnvironment(environment);
    program.setStandardOutputFile(QProcess::nullDevice());
    program.setStandardErrorFile(QProcess::nullDevice());
    program.start(QStringLiteral(KIVO_PROGRAM), launch.arguments);
    if (!program.waitForStarted()) {
        std::fprintf(stderr, "cannot start %s\n", KIVO_PROGRAM);
        return std::nullopt;
    }
    std::optional<Measured> measured;
    bool settled = waitUntilSettled(program.processId());
    if (settled && launch.closeWindows) {
        // The main window, then the notice that says how to come back once nothing shows: each
        // closed as the user closes it, until nothing of the program is left on the screen.
        for (int round = 0; round < 3 && closeShownWindows(display, program.processId()) > 0; ++round) {
            QThread::msleep(3000);
        }
        settled = waitUntilSettled(program.processId());
    }
    if (settled) {
        if (const std::optional<Rates> rates = ratesOver(program.processId(), measuredSeconds * 1000)) {
            measured = Measured{*rates, {}};
        }
    }
    if (measured && launch.thenFocus) {
        if (!focusShownWindow(display, program.processId())) {
            std::fprintf(stderr, "the main window of %s did not take the focus\n", KIVO_PROGRAM);
        } else if (waitUntilSettled(program.processId())) {
            measured->focused = ratesOver(program.processId(), measuredSeconds * 1000);
        }
        if (!measured->focused) {
            measured.reset();
        }
    }
    if (!measured) {
        std::fprintf(stderr, "%s was not measured\n", KIVO_PROGRAM);
    }
    program.terminate();
    if (!program.waitForFinished(10'000)) {
        program.kill();
        program.waitForFinished();
    }
    return measured;
}

} // namespace

// `bench_idle_app --prepare HOME [PAGE SECTION]` only writes the user's folders and data folder into
// HOME (with the workspace restored to PAGE and SECTION), for measuring the program by hand.
int main(int argc, char** argv) {
    // The pictures of the user's folders are drawn without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() >= 3 && arguments[1] == QLatin1String("--prepare")) {
        const QString home = QDir(arguments[2]).absolutePath();
        const std::optional<Uuid> project = prepareUser(home);
        if (project && arguments.size() >= 5) {
            restorePage(home, arguments[3], arguments[4], *project);
        }
        return project ? 0 : 1;
    }
    // A display of our own, on the first free number from :140.
    const bench::VirtualDisplay display(140);
    if (display.name().isEmpty()) {
        std::fprintf(stderr, "Xvfb could not be started\n");
        return 1;
    }
    const QStringList background{QStringLiteral("--background")};
    const std::optional<Measured> tray = idleRates({background, false, {}, {}}, display.name());
    const std::optional<Measured> renaming =
        idleRates({background, false, QStringLiteral("Studio"), QStringLiteral("Batch Rename")}, display.name());
    const std::optional<Measured> window = idleRates({{}, false, {}, {}, false, true}, display.name());
    const std::optional<Measured> many = idleRates({{}, false, {}, {}, false, false, 5000}, display.name());
    const std::optional<Measured> closed = idleRates({{}, false, {}, {}, true}, display.name());
    if (!tray || !renaming || !window || !many || !closed) {
        return 1;
    }
    std::printf("idle_background_share: %.4f\n", tray->rates.share);
    std::printf("idle_background_wakeups_per_s: %.1f\n", tray->rates.wakeupsPerSecond);
    std::printf("idle_background_rename_share: %.4f\n", renaming->rates.share);
    std::printf("idle_background_rename_wakeups_per_s: %.1f\n", renaming->rates.wakeupsPerSecond);
    std::printf("idle_window_share: %.4f\n", window->rates.share);
    std::printf("idle_window_wakeups_per_s: %.1f\n", window->rates.wakeupsPerSecond);
    std::printf("idle_window_5000_share: %.4f\n", many->rates.share);
    std::printf("idle_window_5000_wakeups_per_s: %.1f\n", many->rates.wakeupsPerSecond);
    std::printf("idle_window_focused_share: %.4f\n", window->focused->share);
    std::printf("idle_window_focused_wakeups_per_s: %.1f\n", window->focused->wakeupsPerSecond);
    std::printf("idle_closed_share: %.4f\n", closed->rates.share);
    std::printf("idle_closed_wakeups_per_s: %.1f\n", closed->rates.wakeupsPerSecond);
    return 0;
}
