// What the program keeps in memory once its heavy tools have been used: the application as it runs
// (the view model over the real engine, the main window and the desktop mascot on the offscreen
// platform, with the allocator and settings the program links), for a user with two projects of photographs
// and a few waiting files. Its resident size once the start has settled. First, with the studio on its
// online-AI tool, the six pages of the sidebar are switched 40 times round as fast as a hand can click
// (a switch every few milliseconds, none waiting for its page): the highest resident size on the way
// and the size ten seconds after the last switch, both beside the start: what a page makes must go
// when it goes, however soon the next one comes. Then the sticker studio (random stickers, the
// buddies, the newest photograph as a polaroid), the online-AI tool with an export attached, a
// duplicate search and a handoff archive are each used once, the sorting page is shown again, and the
// resident size is read once more when that has settled too. Then every tool of the studio is opened
// once and the pages are cycled through 40 times, each page shown a moment once it is in place, and
// the resident size is read a last time: what the pages keep must go with them.
//
// Then, each in a process of its own, the same program over a large data folder (200 projects, two
// granted folders, 40 waiting files of which 30 photographs; the one the idle program measures). Its
// six pages switched 40 times round at the pace of a hand on a mouse that never waits (a click every
// 100 ms; clicks that came while the program was busy are read one after another, as queued input
// is), with the studio on the online-AI tool of a project with photographs: the highest resident size
// and the size ten seconds after the last click, beside the start, and how long after the last click
// the window showed its page. And a user's day: 12 rounds of new downloads, a scan, three files
// staged from the sorting page and run, every other round undone, and the pages looked through; the
// resident size after each round, settled, grows by at most a bounded amount a round.
// And, over another user's home, the duplicates tool's list of 500 groups of 2, 3 and 4 copies of a
// picture is flicked from its top to its bottom and back three times, a pane's height a frame, and
// jumped to its bottom and back in a frame as a dragged scroll bar does: the resident size afterwards
// beside the size before, the binding loops logged on the way and the longest frame (from the scroll
// step to the frame drawn): the list must make only the cards near what it shows, place them without
// measuring them, and keep the window drawing.
// Last, what the program holds for each waiting file: its resident size, settled on the sorting page,
// over a watched folder of 100,000 waiting files beside the same over 40, each in a process of its
// own, the difference shared among the 99,960 files more.

#include "app/desktop/desktop_objects.h"
#include "app/engine_link/engine_client.h"
#include "app/pages/sorting/sorting_page.h"
#include "app/view_model/kivo_view_model.h"
#include "core/base/allocator.h"
#include "core/base/uuid.h"
#include "core/engine/engine_worker.h"
#include "core/engine/folder_bookmark.h"
#include "core/engine/folder_chooser.h"
#include "core/engine/image_chooser.h"
#include "platform/archiver/zip_archiver.h"
#include "platform/login_item/autostart_entry.h"
#include "platform/trash/freedesktop_trash.h"
#include "shared/named_item.h"
#include "shared/prepared_home.h"
#include "shell/kivo_app.h"
#include "ui/support/ui_setup.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

Q_IMPORT_QML_PLUGIN(KivoPlugin)

namespace {

using namespace kivo;

// Engine work on a busy machine: generous.
constexpr int patienceMs = 120'000;

void runFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// One turn of the event loop of about `ms`, objects whose deletion was deferred deleted after it.
void turnOnce(int ms) {
    runFor(ms);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs the event loop until `done`, objects whose deletion was deferred deleted on the way, as the
// program's own loop deletes them. False when it took longer than patienceMs.
bool waitUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > patienceMs) {
            return false;
        }
        turnOnce(20);
    }
    return true;
}

// A click on the next page every so often: 240 clicks in about three seconds.
constexpr int switchMs = 12;

// The process's resident size in MiB.
double residentMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    return 0;
}

// A photograph-sized JPEG with some detail in it, written an hour ago.
void writePhoto(const QString& path, int width, int height, int seed) {
    QDir().mkpath(QFileInfo(path).path());
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor::fromHsv((seed * 47) % 360, 160, 230));
    gradient.setColorAt(1, QColor::fromHsv((seed * 47 + 120) % 360, 200, 90));
    painter.fillRect(image.rect(), gradient);
    for (int i = 0; i < 60; ++i) {
        painter.setBrush(QColor::fromHsv((seed * 13 + i * 29) % 360, 180, 200));
        painter.drawEllipse(QPoint((i * 997 + seed * 31) % width, (i * 613 + seed * 17) % height), 40 + i * 7,
                            30 + i * 5);
    }
    painter.end();
    image.save(path, "JPEG", 85);
    const timespec written[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), written, 0);
}

// The user's folders granted (the project home, and the watched one when there is one), the
// onboarding done and a first scan made, by an engine of its own that is gone before the program's
// starts on the same data folder.
void grantAndScan(const FilePath& dataFolder, const FilePath& projectHome, const std::optional<FilePath>& watched) {
    EngineWorker engine(dataFolder);
    if (watched) {
        engine.service<Folders>().addGrant(
            FolderGrant{newUuid(), FolderBookmark::create(*watched), watched->path(), FolderGrant::Role::watch});
    }
    engine.service<Folders>().addGrant(FolderGrant{newUuid(), FolderBookmark::create(projectHome), projectHome.path(),
                                                   FolderGrant::Role::projectHome});
    Settings settings = engine.state().settings;
    settings.onboardingCompleted = true;
    engine.service<Folders>().updateSettings(settings);
    engine.service<Folders>().scan();
}

// The user: a watched folder with waiting files, a project home with the projects Alpha and Beta,
// each holding photographs and, in Alpha, copies of some, with the onboarding done.
void prepareUser(const QString& home, const FilePath& dataFolder) {
    const QString inbox = home + QStringLiteral("/Inbox");
    const QString projects = home + QStringLiteral("/Projects");
    for (int i = 0; i < 8; ++i) {
        writePhoto(inbox + QStringLiteral("/IMG_%1.jpg").arg(1000 + i), 2400, 1600, i);
    }
    for (const QString& project : {QStringLiteral("Alpha"), QStringLiteral("Beta")}) {
        for (int i = 0; i < 10; ++i) {
            writePhoto(projects + QStringLiteral("/%1/Export/photo_%2.jpg").arg(project).arg(i), 4000, 3000,
                       i + (project == QLatin1String("Beta") ? 50 : 0));
        }
    }
    for (int i = 0; i < 4; ++i) {
        QDir().mkpath(projects + QStringLiteral("/Alpha/Copies"));
        QFile::copy(projects + QStringLiteral("/Alpha/Export/photo_%1.jpg").arg(i),
                    projects + QStringLiteral("/Alpha/Copies/photo_%1 copy.jpg").arg(i));
    }
    grantAndScan(dataFolder, FilePath::absolute(projects), FilePath::absolute(inbox));
}

// The image panel of the online-AI tool, answered with one export as the user would.
class ChosenExport final : public ImageChooser {
public:
    explicit ChosenExport(FilePath file) : file_(std::move(file)) {}
    std::optional<FilePath> chooseImage(const ImagePanel&) override { return file_; }

private:
    FilePath file_;
};

// The folder panel, answered with the folder the handoff archive goes to.
class ChosenFolder final : public FolderChooser {
public:
    explicit ChosenFolder(FilePath folder) : folder_(std::move(folder)) {}
    std::optional<FilePath> chooseFolder(const FolderPanel&) override { return folder_; }

private:
    FilePath folder_;
};

QQuickItem* findItem(QQuickWindow* window, const char* name) {
    return window ? bench::findNamed(window->contentItem(), QLatin1String(name)) : nullptr;
}

struct Figures {
    double startMiB = 0;
    double afterMiB = 0;
    double afterCyclesMiB = 0;
    double fastPeakMiB = 0;
    double fastSettledMiB = 0;
};

// The resident size after each tool, on the error stream, beside what the allocator holds allocated
// and resident (the rest is the script engine's heap, the libraries and the stacks): where the memory
// goes.
void step(const char* tool) {
    const AllocatorFigures heap = allocatorFigures();
    std::fprintf(stderr, "after %s: %.1f MiB (allocated %.1f MiB, resident in the allocator %.1f MiB)\n", tool,
                 residentMiB(), double(heap.allocated) / 1048576.0, double(heap.resident) / 1048576.0);
}

// The page shown now, once its transition has ended.
bool pageShows(QQuickWindow* window, const char* view) {
    QQuickItem* shown = findItem(window, view);
    return shown && shown->isVisible() && shown->opacity() == 1;
}

// Lets the program settle: engine idle, the page in place, a few seconds for thumbnails, frames and
// whatever the program does once a page has gone.
double settledMiB(KivoViewModel& model, QQuickWindow* window, const char* view) {
    waitUntil([&] {
        return !model.busy() && !model.onlineAI()->busy() && !model.duplicates()->busy() && pageShows(window, view);
    });
    runFor(5000);
    return residentMiB();
}

// The program as it runs, over the data folder in `home`: its shell, windows and view model over the
// real engine, the main window shown.
class ProgramOverHome {
public:
    // `choose` sets what the program's choosers answer, where the measurement needs them.
    explicit ProgramOverHome(const QString& home, const std::function<void(KivoViewModelEnvironment&)>& choose = {}) {
        const FilePath dataFolder = FilePath::absolute(home + QStringLiteral("/.local/share/Kivo"));
        installKivoUi(qml_);
        EngineServices services;
        services.trash = std::make_shared<FreedesktopTrash>();
        services.archiver = std::make_shared<ZipArchiver>();
        KivoViewModelEnvironment environment;
        environment.engine = std::make_unique<EngineClient>(std::move(services));
        environment.dataFolder = [dataFolder] { return dataFolder; };
        if (choose) {
            choose(environment);
        }
        model_ = std::make_unique<KivoViewModel>(std::move(environment));
        QQmlEngine::setObjectOwnership(model_.get(), QQmlEngine::CppOwnership);
        shell_ = std::make_unique<KivoApp>(*model_, qml_, desktop_);
    }
    ~ProgramOverHome() {
        // The windows go before the view model they show.
        shell_.reset();
    }

    // False when the interface did not load or the engine did not start.
    bool start() {
        if (!shell_->start()) {
            std::fprintf(stderr, "the interface did not load\n");
            return false;
        }
        if (!waitUntil([&] {
                return model_->engineRunning() && model_->hasSnapshot() && !model_->state().projects.empty();
            })) {
            std::fprintf(stderr, "the engine did not start\n");
            return false;
        }
        return true;
    }

    KivoViewModel& model() { return *model_; }
    QQuickWindow* window() const { return shell_->mainWindow(); }

private:
    DesktopObjects desktop_{std::make_unique<QSettings>(), std::make_unique<AutostartEntry>()};
    QQmlApplicationEngine qml_;
    std::unique_ptr<KivoViewModel> model_;
    std::unique_ptr<KivoApp> shell_;
};

std::optional<Figures> measure(const QString& home) {
    const FilePath dataFolder = FilePath::absolute(home + QStringLiteral("/.local/share/Kivo"));
    prepareUser(home, dataFolder);

    QDir().mkpath(home + QStringLiteral("/Handoffs"));
    ProgramOverHome program(home, [&](KivoViewModelEnvironment& environment) {
        environment.imageChooser = std::make_unique<ChosenExport>(
            FilePath::absolute(home + QStringLiteral("/Projects/Beta/Export/photo_0.jpg")));
        environment.folderChooser =
            std::make_unique<ChosenFolder>(FilePath::absolute(home + QStringLiteral("/Handoffs")));
    });
    if (!program.start()) {
        return std::nullopt;
    }
    KivoViewModel* model = &program.model();
    QQuickWindow* window = program.window();
    Figures figures;
    figures.startMiB = settledMiB(*model, window, "OverviewView");
    step("the start");

    std::optional<Uuid> alpha;
    std::optional<Uuid> beta;
    for (const Project& project : model->state().projects) {
        (project.name == QLatin1String("Alpha") ? alpha : beta) = project.id;
    }
    if (!alpha || !beta) {
        std::fprintf(stderr, "the projects were not found\n");
        return std::nullopt;
    }

    // The sidebar's pages at machine speed, the studio on Beta's online-AI tool, its heaviest.
    model->setStudioProjectID(*beta);
    model->setStudioSectionName(QStringLiteral("AI Suggestions"));
    const char* const sidebar[] = {"Overview", "Projects", "Studio", "Companion", "History", "Settings"};
    double peak = residentMiB();
    for (int cycle = 0; cycle < 40; ++cycle) {
        for (const char* page : sidebar) {
            model->navigation()->setPageName(QLatin1String(page));
            turnOnce(switchMs);
            peak = std::max(peak, residentMiB());
        }
    }
    step("40 fast page cycles");
    QElapsedTimer afterLast;
    afterLast.start();
    while (afterLast.elapsed() < 10'000) {
        turnOnce(100);
        peak = std::max(peak, residentMiB());
    }
    figures.fastPeakMiB = peak;
    figures.fastSettledMiB = residentMiB();
    step("40 fast page cycles, settled");

    // The sticker studio, from the projects page.
    model->navigation()->setPageName(QStringLiteral("Projects"));
    waitUntil([&] { return pageShows(window, "ProjectsView"); });
    QQuickItem* projects = findItem(window, "ProjectsView");
    if (!projects) {
        std::fprintf(stderr, "the projects page did not show\n");
        return std::nullopt;
    }
    projects->setProperty("stickerStudioProject", QVariantMap{{QStringLiteral("id"), uuidText(*alpha)}});
    QObject* sheet = projects->findChild<QObject*>(QStringLiteral("FolderStickerStudioSheet"));
    if (!sheet || !waitUntil([&] { return sheet->property("studio").value<QObject*>() != nullptr; })) {
        std::fprintf(stderr, "the sticker studio did not open\n");
        return std::nullopt;
    }
    QObject* studio = sheet->property("studio").value<QObject*>();
    QObject* buddies = studio->property("buddies").value<QObject*>();
    QObject* polaroid = studio->property("polaroid").value<QObject*>();
    QMetaObject::invokeMethod(studio, "randomizeStickers");
    for (const QString& type : buddies->property("botAvatarTypes").toStringList()) {
        QMetaObject::invokeMethod(buddies, "add3DBotBuddy", Q_ARG(QString, type));
    }
    QMetaObject::invokeMethod(polaroid, "loadRecentProjectImage");
    waitUntil([&] { return !polaroid->property("isScanningRecentImage").toBool(); });
    runFor(3000);
    QMetaObject::invokeMethod(studio, "clearStickers");
    QMetaObject::invokeMethod(sheet, "close");
    waitUntil([&] { return sheet->property("studio").value<QObject*>() == nullptr; });
    step("sticker studio");

    // The studio's tools for Beta: the online-AI tool with an export, a duplicate search, a handoff.
    model->setStudioProjectID(*beta);
    model->navigation()->setPageName(QStringLiteral("Studio"));
    model->setStudioSectionName(QStringLiteral("AI Suggestions"));
    waitUntil([&] { return pageShows(window, "StudioView") && model->inventoryProject() == beta; });
    const std::vector<FileRecord> inventory = model->inventory();
    if (!inventory.empty()) {
        model->onlineAI()->prepare(inventory.front(), true);
        waitUntil([&] { return !model->onlineAI()->busy(); });
        model->onlineAI()->withdrawDraft();
    }
    step("online-AI tool");
    model->setStudioSectionName(QStringLiteral("Duplicates"));
    model->setStudioProjectID(*alpha);
    waitUntil([&] { return !model->busy() && model->inventoryProject() == alpha; });
    model->duplicates()->find(*alpha, std::nullopt);
    waitUntil([&] { return !model->duplicates()->busy(); });
    step("duplicates");
    model->setStudioSectionName(QStringLiteral("Delivery"));
    model->handoff()->create(*alpha);
    waitUntil([&] { return !model->busy(); });
    step("handoff");

    model->navigation()->setPageName(QStringLiteral("Overview"));
    figures.afterMiB = settledMiB(*model, window, "OverviewView");
    step("the tools, settled");

    // Every tool of the studio once, for Alpha, each in place before the next.
    model->setStudioProjectID(*alpha);
    model->navigation()->setPageName(QStringLiteral("Studio"));
    for (const char* tool : {"Timeline", "Subjob Groups", "Sessions", "Versions", "References", "Delivery", "Rules",
                             "Batch Rename", "Forgotten", "AI Suggestions", "Duplicates"}) {
        model->setStudioSectionName(QLatin1String(tool));
        waitUntil([&] { return !model->busy() && pageShows(window, "StudioView"); });
        runFor(300);
    }
    step("every studio tool");
    // The pages, one after another, 40 times round, each looked at for a moment once in place.
    const struct {
        const char* page;
        const char* view;
    } pages[] = {{"Overview", "OverviewView"},
                 {"Match", "MatchView"},
                 {"Projects", "ProjectsView"},
                 {"Studio", "StudioView"},
                 {"Companion", "CompanionMascotPageView"},
                 {"History", "HistoryView"},
                 {"Settings", "SettingsView"}};
    for (int cycle = 0; cycle < 40; ++cycle) {
        for (const auto& [page, view] : pages) {
            model->navigation()->setPageName(QLatin1String(page));
            waitUntil([&] { return pageShows(window, view); });
            runFor(300);
        }
    }
    step("40 page cycles");
    model->navigation()->setPageName(QStringLiteral("Overview"));
    figures.afterCyclesMiB = settledMiB(*model, window, "OverviewView");
    step("40 page cycles, settled");

    return figures;
}

// The large data folder in `home`, the workspace restored to the overview with the studio on the
// online-AI tool of the first project (photographs of its own). False when it could not be written.
bool prepareProjectsHome(const QString& home) {
    const std::optional<Uuid> first = bench::prepareUser(home);
    if (!first) {
        return false;
    }
    bench::restorePage(home, QStringLiteral("Overview"), QStringLiteral("AI Suggestions"), *first);
    return true;
}

// A click every so often, as fast as a scripted mouse sends them.
constexpr int clickMs = 100;

struct FastFigures {
    double startMiB = 0;
    double peakMiB = 0;
    double settledMiB = 0;
    // From the last click until its page was in place.
    double followMs = 0;
};

// The six pages, 40 times round, over the large data folder.
std::optional<FastFigures> measureFastOverProjects(const QString& home) {
    if (!prepareProjectsHome(home)) {
        return std::nullopt;
    }
    ProgramOverHome program(home);
    if (!program.start()) {
        return std::nullopt;
    }
    KivoViewModel& model = program.model();
    QQuickWindow* window = program.window();
    FastFigures figures;
    figures.startMiB = settledMiB(model, window, "OverviewView");
    step("the start over 200 projects");

    const char* const sidebar[] = {"Overview", "Projects", "Studio", "Companion", "History", "Settings"};
    constexpr int clicks = 40 * 6;
    double peak = residentMiB();
    QElapsedTimer clock;
    clock.start();
    int sent = 0;
    qint64 lastClick = 0;
    while (sent < clicks) {
        // Every click that came while the program was busy, one after another, before anything else.
        while (sent < clicks && clock.elapsed() >= qint64(sent) * clickMs) {
            model.navigation()->setPageName(QLatin1String(sidebar[sent % 6]));
            lastClick = clock.elapsed();
            ++sent;
        }
        turnOnce(5);
        peak = std::max(peak, residentMiB());
    }
    while (!pageShows(window, "SettingsView") && clock.elapsed() - lastClick < patienceMs) {
        turnOnce(5);
        peak = std::max(peak, residentMiB());
    }
    figures.followMs = double(clock.elapsed() - lastClick);
    step("40 fast page cycles over 200 projects");
    while (clock.elapsed() - lastClick < 10'000) {
        turnOnce(100);
        peak = std::max(peak, residentMiB());
    }
    figures.peakMiB = peak;
    figures.settledMiB = residentMiB();
    step("40 fast page cycles over 200 projects, settled");
    return figures;
}

// Least squares: how much `values` grow from one to the next.
double slope(const std::vector<double>& values) {
    const double n = double(values.size());
    double meanX = 0;
    double meanY = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        meanX += double(i) / n;
        meanY += values[i] / n;
    }
    double covariance = 0;
    double variance = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        covariance += (double(i) - meanX) * (values[i] - meanY);
        variance += (double(i) - meanX) * (double(i) - meanX);
    }
    return variance > 0 ? covariance / variance : 0;
}

// A user's day over the large data folder, moving files for real (the program starts with its dry
// run on): the resident size after each of 12 rounds, settled.
std::optional<std::vector<double>> measureDayOverProjects(const QString& home) {
    if (!prepareProjectsHome(home)) {
        return std::nullopt;
    }
    {
        EngineWorker engine(FilePath::absolute(home + QStringLiteral("/.local/share/Kivo")));
        Settings settings = engine.state().settings;
        settings.dryRun = false;
        engine.service<Folders>().updateSettings(settings);
    }
    ProgramOverHome program(home);
    if (!program.start()) {
        return std::nullopt;
    }
    KivoViewModel& model = program.model();
    QQuickWindow* window = program.window();
    settledMiB(model, window, "OverviewView");
    step("the start of the day");

    const struct {
        const char* page;
        const char* view;
    } pages[] = {{"Projects", "ProjectsView"}, {"Studio", "StudioView"},     {"Companion", "CompanionMascotPageView"},
                 {"History", "HistoryView"},   {"Settings", "SettingsView"}, {"Overview", "OverviewView"}};
    std::vector<Uuid> projects;
    for (const Project& project : model.state().projects) {
        projects.push_back(project.id);
    }
    std::vector<double> rounds;
    const QString inbox = home + QStringLiteral("/Inbox");
    for (int round = 0; round < 12; ++round) {
        // New downloads, looked at by a scan.
        for (int i = 0; i < 4; ++i) {
            const int number = round * 4 + i;
            if (i < 2) {
                bench::writePhoto(inbox + QStringLiteral("/download_%1.jpg").arg(number), 300 + number);
            } else {
                bench::writeText(inbox + QStringLiteral("/ghi chú tải về %1.txt").arg(number), "Ghi chú\n");
            }
        }
        model.navigation()->setPageName(QStringLiteral("Overview"));
        waitUntil([&] { return pageShows(window, "OverviewView"); });
        // Each action holds the program busy from the moment it is asked until the engine answered.
        const auto act = [&](const std::function<void()>& action) {
            action();
            waitUntil([&] { return !model.busy(); });
        };
        act([&] { model.scan(); });

        // Three cards staged into projects from the shelf, then run.
        QQuickItem* overview = findItem(window, "OverviewView");
        SortingPage* sorting = overview ? overview->findChild<SortingPage*>() : nullptr;
        if (!sorting) {
            std::fprintf(stderr, "the sorting page was not found\n");
            return std::nullopt;
        }
        for (int card = 0; card < 3; ++card) {
            act([&] { sorting->shelf()->choose(uuidText(projects[std::size_t(round * 3 + card) % projects.size()])); });
        }
        const int staged = model.quickMove()->operationCount();
        act([&] { model.quickMove()->execute(); });
        // Every other round taken back.
        const bool undone = round % 2 == 1 && model.quickMove()->hasUndoBatch();
        if (undone) {
            act([&] { sorting->review()->undoQuickMove(); });
            act([&] { model.quickMove()->execute(); });
        }
        // What a run could not do stays in the tray; the user lets it go.
        const int left = model.quickMove()->operationCount();
        if (left > 0) {
            act([&] { model.quickMove()->cancel(); });
        }
        std::fprintf(stderr, "round %d: %d staged, %s, %d left in the tray\n", round + 1, staged,
                     undone ? "run and undone" : "run", left);

        // The pages looked through, each for a moment once in place.
        for (const auto& [page, view] : pages) {
            model.navigation()->setPageName(QLatin1String(page));
            waitUntil([&] { return pageShows(window, view); });
            runFor(500);
        }
        rounds.push_back(settledMiB(model, window, "OverviewView"));
        std::fprintf(stderr, "round %d: ", round + 1);
        step("the round");
    }
    return rounds;
}

// --- The duplicates list flicked -------------------------------------------------------------------

struct ScrollFigures {
    double beforeMiB = 0;
    double afterMiB = 0;
    int bindingLoops = 0;
    double longestFrameMs = 0;
};

constexpr int duplicateGroups = 500;

// The user of the duplicates list: a project Gamma whose folders hold 500 small pictures, each
// copied 2, 3 or 4 times, under a granted project home, with the onboarding done. Names and folders
// run from short to long enough to take two lines on a card.
void prepareCopies(const QString& home, const FilePath& dataFolder) {
    const QString projects = home + QStringLiteral("/Projects");
    for (int group = 0; group < duplicateGroups; ++group) {
        const QString name = QStringLiteral("picture %1%2.jpg")
                                 .arg(group)
                                 .arg(QStringLiteral(" from the long shoot").repeated(group % 4));
        const QString first = projects + QStringLiteral("/Gamma/Shoot/") + name;
        // A size of its own: the pictures' colours repeat after a few hundred.
        writePhoto(first, 300 + group % 25, 200 + group / 25, group);
        for (int copy = 1; copy < 2 + group % 3; ++copy) {
            const QString folder = projects + QStringLiteral("/Gamma/Copies %1/").arg(copy) +
                                   QStringLiteral("Client folder with a long name").repeated(1 + group % 3);
            QDir().mkpath(folder);
            QFile::copy(first, folder + QLatin1Char('/') + name);
        }
    }
    grantAndScan(dataFolder, FilePath::absolute(projects), std::nullopt);
}

// Counts the binding loops logged while it lives, and logs every message as before.
class BindingLoopCount {
public:
    BindingLoopCount() { previous_ = qInstallMessageHandler(&BindingLoopCount::handle); }
    ~BindingLoopCount() { qInstallMessageHandler(previous_); }
    int count() const { return loops_; }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (message.contains(QLatin1String("Binding loop detected"))) ++loops_;
        previous_(type, context, message);
    }

    static inline QtMessageHandler previous_ = nullptr;
    static inline int loops_ = 0;
};

// Sets the pane's place and waits for the frame that shows it: how long the window was busy.
double scrollStepMs(QQuickWindow* window, QQuickItem* pane, double contentY) {
    QEventLoop drawn;
    QObject::connect(window, &QQuickWindow::frameSwapped, &drawn, &QEventLoop::quit);
    QTimer::singleShot(patienceMs, &drawn, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    pane->setProperty("contentY", contentY);
    window->update();
    drawn.exec();
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

std::optional<ScrollFigures> measureDuplicatesScroll(const QString& home) {
    const FilePath dataFolder = FilePath::absolute(home + QStringLiteral("/.local/share/Kivo"));
    prepareCopies(home, dataFolder);
    ProgramOverHome program(home);
    if (!program.start()) {
        return std::nullopt;
    }
    KivoViewModel& model = program.model();
    QQuickWindow* window = program.window();
    const Uuid gamma = model.state().projects.front().id;
    model.setStudioProjectID(gamma);
    model.setStudioSectionName(QStringLiteral("Duplicates"));
    model.navigation()->setPageName(QStringLiteral("Studio"));
    waitUntil([&] { return !model.busy() && pageShows(window, "StudioView") && model.inventoryProject() == gamma; });
    model.duplicates()->find(gamma, std::nullopt);
    waitUntil([&] { return !model.duplicates()->busy(); });
    QQuickItem* pane = findItem(window, "toolPane");
    if (model.duplicates()->groups().size() != duplicateGroups || !pane) {
        std::fprintf(stderr, "the search found %zu groups of %d\n", model.duplicates()->groups().size(),
                     duplicateGroups);
        return std::nullopt;
    }
    runFor(5000);
    ScrollFigures figures;
    figures.beforeMiB = residentMiB();
    step("the duplicates list shown");

    BindingLoopCount loops;
    const auto bottom = [&] { return pane->property("contentHeight").toDouble() - pane->height(); };
    const double stride = pane->height();
    std::vector<double> frames;
    for (int round = 0; round < 3; ++round) {
        for (double y = 0; y < bottom(); y += stride) {
            frames.push_back(scrollStepMs(window, pane, y));
        }
        for (double y = bottom(); y > 0; y -= stride) {
            frames.push_back(scrollStepMs(window, pane, y));
        }
        frames.push_back(scrollStepMs(window, pane, 0));
        // And as the scroll bar dragged in one stroke: to the bottom and back in a frame each.
        frames.push_back(scrollStepMs(window, pane, bottom()));
        frames.push_back(scrollStepMs(window, pane, 0));
    }
    figures.bindingLoops = loops.count();
    std::ranges::sort(frames);
    figures.longestFrameMs = frames.back();
    std::fprintf(stderr, "%zu frames: median %.1f ms, 99th percentile %.1f ms, longest %.1f ms\n", frames.size(),
                 frames[frames.size() / 2], frames[frames.size() * 99 / 100], frames.back());
    step("the duplicates list flicked three times");
    runFor(5000);
    figures.afterMiB = residentMiB();
    step("the duplicates list flicked, settled");
    return figures;
}

// --- The files waiting -----------------------------------------------------------------------------

constexpr int manyWaitingFiles = 100'000;

// The resident size of the program settled on the sorting page over the large data folder with
// `waitingFiles` in its watched folder, once the page holds them all.
std::optional<double> waitingMiB(const QString& home, int waitingFiles) {
    const std::optional<Uuid> first = bench::prepareUser(home, waitingFiles);
    if (!first) {
        return std::nullopt;
    }
    bench::restorePage(home, QStringLiteral("Overview"), QStringLiteral("Timeline"), *first);
    ProgramOverHome program(home);
    if (!program.start()) {
        return std::nullopt;
    }
    KivoViewModel& model = program.model();
    QQuickWindow* window = program.window();
    if (!waitUntil([&] { return model.waitingCount() == waitingFiles && pageShows(window, "OverviewView"); })) {
        std::fprintf(stderr, "the sorting page shows %d waiting files of %d\n", model.waitingCount(), waitingFiles);
        return std::nullopt;
    }
    const double settled = settledMiB(model, window, "OverviewView");
    std::fprintf(stderr, "%d waiting files: ", waitingFiles);
    step("the sorting page, settled");
    return settled;
}

// The figures over the large data folder, each measured in a process of its own so that neither
// the other figures nor the other measurement weigh in: this program run again with `mode` and
// `arguments`. Its figure lines, or nothing when it failed.
std::optional<QByteArray> measuredApart(const char* program, const char* mode, const QStringList& arguments = {}) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QString::fromLocal8Bit(program), QStringList{QLatin1String(mode)} + arguments);
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::fprintf(stderr, "the measurement %s failed\n", mode);
        return std::nullopt;
    }
    return child.readAllStandardOutput();
}

constexpr const char* fastMode = "--fast-over-projects";
constexpr const char* dayMode = "--day-over-projects";
constexpr const char* scrollMode = "--duplicates-scroll";
constexpr const char* waitingMode = "--waiting-files";

// The value of the figure line `name: value` among `lines`, none when there is none.
std::optional<double> figure(const QByteArray& lines, const QByteArray& name) {
    for (const QByteArray& line : lines.split('\n')) {
        if (line.startsWith(name + ": ")) {
            return line.mid(name.size() + 2).toDouble();
        }
    }
    return std::nullopt;
}

// Runs the measurement `mode` in this process and prints its figures. False when it failed.
bool printMeasuredHere(const QString& mode, const QStringList& arguments, const QString& home) {
    if (mode == QLatin1String(waitingMode)) {
        const std::optional<double> resident = waitingMiB(home, arguments.value(0).toInt());
        if (!resident) {
            return false;
        }
        std::printf("rss_waiting_mib: %.2f\n", *resident);
        return true;
    }
    if (mode == QLatin1String(scrollMode)) {
        const std::optional<ScrollFigures> scroll = measureDuplicatesScroll(home);
        if (!scroll || scroll->beforeMiB <= 0) {
            return false;
        }
        std::printf("duplicates_scroll_rss_ratio: %.3f\n", scroll->afterMiB / scroll->beforeMiB);
        std::printf("duplicates_scroll_binding_loops: %d\n", scroll->bindingLoops);
        std::printf("duplicates_scroll_max_frame_ms: %.1f\n", scroll->longestFrameMs);
        return true;
    }
    if (mode == QLatin1String(fastMode)) {
        const std::optional<FastFigures> fast = measureFastOverProjects(home);
        if (!fast || fast->startMiB <= 0) {
            return false;
        }
        std::printf("rss_fast_start_mib_projects: %.1f\n", fast->startMiB);
        std::printf("rss_fast_peak_ratio_projects: %.3f\n", fast->peakMiB / fast->startMiB);
        std::printf("rss_fast_settled_ratio_projects: %.3f\n", fast->settledMiB / fast->startMiB);
        std::printf("fast_follow_last_click_ms_projects: %.0f\n", fast->followMs);
        return true;
    }
    const std::optional<std::vector<double>> day = measureDayOverProjects(home);
    if (!day || day->size() < 3) {
        return false;
    }
    // The first round fills what is made once (the pages' compiled views, the caches' first
    // entries); what the rounds after it add is what a long day keeps adding.
    const std::vector<double> afterFirst(day->begin() + 1, day->end());
    std::printf("rss_day_first_round_mib: %.1f\n", day->front());
    std::printf("rss_day_last_round_mib: %.1f\n", day->back());
    std::printf("rss_day_growth_kb_per_round: %.0f\n", slope(afterFirst) * 1024.0);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    const QString root = home.path();
    bench::makeDesktopFolders(root);
    qputenv("HOME", root.toUtf8());
    qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_DATA_HOME", (root + QStringLiteral("/.local/share")).toUtf8());
    qputenv("XDG_CACHE_HOME", (root + QStringLiteral("/.cache")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", (root + QStringLiteral("/run")).toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt Quick's software renderer, which the program chooses where OpenGL is drawn by the processor.
    qputenv("QT_QUICK_BACKEND", "software");
    // No desktop to ask about settings or keys: the program waits for nobody.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kivo"));
    QApplication::setApplicationName(QStringLiteral("Kivo"));
    // `bench_tools_memory --fast-over-projects`, `--day-over-projects`, `--duplicates-scroll` or
    // `--waiting-files N` takes only that measurement.
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() >= 2) {
        return printMeasuredHere(arguments[1], arguments.mid(2), root) ? 0 : 1;
    }
    const std::optional<Figures> figures = measure(root);
    if (!figures || figures->startMiB <= 0) {
        return 1;
    }
    std::printf("rss_start_mib: %.1f\n", figures->startMiB);
    std::printf("rss_after_tools_mib: %.1f\n", figures->afterMiB);
    std::printf("rss_after_tools_ratio: %.3f\n", figures->afterMiB / figures->startMiB);
    std::printf("rss_after_cycles_mib: %.1f\n", figures->afterCyclesMiB);
    std::printf("rss_growth_ratio: %.3f\n", figures->afterCyclesMiB / figures->startMiB);
    std::printf("rss_fast_peak_mib: %.1f\n", figures->fastPeakMiB);
    std::printf("rss_fast_peak_ratio: %.3f\n", figures->fastPeakMiB / figures->startMiB);
    std::printf("rss_fast_settled_mib: %.1f\n", figures->fastSettledMiB);
    std::printf("rss_fast_settled_ratio: %.3f\n", figures->fastSettledMiB / figures->startMiB);
    for (const char* mode : {fastMode, dayMode, scrollMode}) {
        const std::optional<QByteArray> apart = measuredApart(argv[0], mode);
        if (!apart) {
            return 1;
        }
        std::fwrite(apart->constData(), 1, std::size_t(apart->size()), stdout);
    }
    const std::optional<QByteArray> many = measuredApart(argv[0], waitingMode, {QString::number(manyWaitingFiles)});
    const std::optional<QByteArray> few =
        measuredApart(argv[0], waitingMode, {QString::number(bench::preparedWaitingFiles)});
    const double manyMiB = many ? figure(*many, "rss_waiting_mib").value_or(0) : 0;
    const double fewMiB = few ? figure(*few, "rss_waiting_mib").value_or(0) : 0;
    if (manyMiB <= 0 || fewMiB <= 0) {
        return 1;
    }
    std::printf("rss_waiting_100k_mib: %.1f\n", manyMiB);
    std::printf("rss_waiting_40_mib: %.1f\n", fewMiB);
    std::printf("app_bytes_per_waiting_file_100k: %.0f\n",
                (manyMiB - fewMiB) * 1048576.0 / double(manyWaitingFiles - bench::preparedWaitingFiles));
    return 0;
}
