/*
 * Fills a home folder with a user's files and lets a real engine record them, so that a program
 * started there finds its data in place. The photographs and documents are written first; then an
 * engine on .local/share/Kivo is granted both folders and scans them. The environment points the
 * program at the same data folder, and the restored workspace is stored beside the engine's data
 * with the project id the preparation answered. Nothing is shared between the functions but these
 * paths below the home.
 */
#include "shared/prepared_home.h"

#include "core/engine/engine_worker.h"
#include "core/engine/folder_bookmark.h"
#include "core/engine/folders.h"
#include "core/persistence/local_store.h"
#include "core/studio/workspace_session.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>

namespace kivo::bench {

namespace {

// Sets both the access and the modification time to an hour before now.
void backDate(const QString& path) {
    const timespec written[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), written, 0);
}

} // namespace

void writePhoto(const QString& path, int seed) {
    QDir().mkpath(QFileInfo(path).path());
    QImage image(1600, 1200, QImage::Format_RGB32);
    // The seed alone fixes the picture, so each run draws the same one: seed 100 gives the hue
    // 4700 % 360 = 20.
    image.fill(QColor::fromHsv((seed * 47) % 360, 150, 220));
    QPainter painter(&image);
    for (int i = 0; i < 24; ++i) {
        painter.setBrush(QColor::fromHsv((seed * 13 + i * 29) % 360, 180, 200));
        painter.drawEllipse(QPoint((i * 997 + seed * 31) % 1600, (i * 613 + seed * 17) % 1200), 60 + i * 9, 40 + i * 7);
    }
    // The painter has to let go of the image before it is saved, and the time is set last because
    // saving would renew it.
    painter.end();
    image.save(path, "JPEG", 85);
    backDate(path);
}

void writeText(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(text);
    }
    // Closing flushes the buffered text, which would renew the modification time if it came after
    // the back-dating.
    file.close();
    backDate(path);
}

void makeDesktopFolders(const QString& home) {
    for (const char* folder : {".config/Kivo", ".local/share", ".cache", "run"}) {
        QDir(home).mkpath(QLatin1String(folder));
    }
    // The mode mkpath leaves depends on the umask, while a runtime folder has to be its owner's
    // alone (0700).
    QFile::setPermissions(home + QStringLiteral("/run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QProcessEnvironment programEnvironment(const QString& home, const QString& display) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/run"));
    environment.insert(QStringLiteral("DISPLAY"), display);
    // These come along with the copied environment and could send the program to another platform,
    // display or renderer.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QUICK_BACKEND"));
    environment.remove(QStringLiteral("QSG_RHI_BACKEND"));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
    return environment;
}

std::optional<Uuid> prepareUser(const QString& home, int waitingFiles) {
    const QString inbox = home + QStringLiteral("/Inbox");
    const QString projects = home + QStringLiteral("/Projects");
    for (int i = 0; i < waitingFiles; ++i) {
        // With 40 files, 0 to 29 become IMG_2000 to IMG_2029 and 30 to 39 become documents.
        if (i < 30) {
            writePhoto(inbox + QStringLiteral("/IMG_%1.jpg").arg(2000 + i), i);
        } else {
            writeText(inbox + QStringLiteral("/ghi chú %1.txt").arg(i), "Bản nháp\n");
        }
    }
    for (int i = 0; i < preparedProjectCount; ++i) {
        const QString project = projects + QStringLiteral("/Dự án %1").arg(i + 1, 3, 10, QLatin1Char('0'));
        writeText(project + QStringLiteral("/Working/brief.txt"), "Yêu cầu\n");
        if (i == 0) {
            for (int photo = 0; photo < 12; ++photo) {
                writePhoto(project + QStringLiteral("/Export/photo_%1.jpg").arg(photo), 100 + photo);
            }
        }
    }
    try {
        EngineWorker engine(FilePath::absolute(home + QStringLiteral("/.local/share/Kivo")));
        const FilePath watched = FilePath::absolute(inbox);
        const FilePath projectHome = FilePath::absolute(projects);
        engine.service<Folders>().addGrant(
            FolderGrant{newUuid(), FolderBookmark::create(watched), watched.path(), FolderGrant::Role::watch});
        engine.service<Folders>().addGrant(FolderGrant{newUuid(), FolderBookmark::create(projectHome),
                                                       projectHome.path(), FolderGrant::Role::projectHome});
        // The whole settings are handed back, so they start as a copy with one field changed.
        Settings settings = engine.state().settings;
        settings.onboardingCompleted = true;
        engine.service<Folders>().updateSettings(settings);
        engine.service<Folders>().scan();
        // The numbers have three digits, so of 001 to 200 only the first gives this ending. The id
        // is copied into the answer before the engine is destroyed on leaving the block.
        for (const Project& project : engine.state().projects) {
            if (project.name.endsWith(QLatin1String(" 001"))) {
                return project.id;
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "the data folder could not be written: %s\n", error.what());
    }
    // Reached after an exception, but also, without a message, when no project name has that
    // ending.
    return std::nullopt;
}

void restorePage(const QString& home, const QString& page, const QString& section, const Uuid& project) {
    WorkspaceSession session;
    session.page = page;
    session.section = section;
    session.projectID = project;
    LocalStore<WorkspaceSession>(FilePath::absolute(home + QStringLiteral("/.local/share/Kivo/workspace.json")),
                                 DocumentBounds::settings)
        .save(session);
}

} // namespace kivo::bench
