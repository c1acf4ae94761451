#include "platform/login_item/autostart_entry.h"

#include "core/base/errors.h"
#include "core/base/sys_calls.h"
#include "core/persistence/local_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QStandardPaths>

#include <fcntl.h>

#include <cerrno>

namespace kivo {

namespace {

const QString mainGroup = QStringLiteral("[Desktop Entry]"); // Untranslated: the entry file's syntax.

FilePath defaultConfigFolder() {
    if (auto folder = FilePath::fromPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))) {
        return *folder;
    }
    return FilePath::absolute(QDir(QDir::homePath()).absoluteFilePath(QStringLiteral(".config")));
}

// The program's path quoted as one argument of Exec: a backslash before each of " ` $ \, a percent
// sign doubled so that it is never read as a field code.
QString argumentOf(const QString& program) {
    QString quoted = QStringLiteral("\"");
    for (const QChar c : program) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') {
            quoted += u'\\';
        } else if (c == u'%') {
            quoted += u'%';
        }
        quoted += c;
    }
    quoted += u'"';
    return quoted;
}

// A text escaped as a string value (backslash, newline, tab, carriage return); for Exec after the
// quoting, the reverse of the order in which readers undo them. Nothing in the path can end the line,
// the value or the argument.
QString stringValue(const QString& text) {
    QString value;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            value += QStringLiteral("\\\\");
            break;
        case u'\n':
            value += QStringLiteral("\\n");
            break;
        case u'\t':
            value += QStringLiteral("\\t");
            break;
        case u'\r':
            value += QStringLiteral("\\r");
            break;
        default:
            // A string value has no way to carry the other control characters.
            if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
                throw KivoError(QStringLiteral("Không ghi được đường dẫn của Kivo vào mục tự khởi động."));
            }
            value += c;
        }
    }
    return value;
}

// TryExec names the program as a plain string value: once the program is gone (the package removed,
// the build tree deleted), the session skips the entry instead of failing to start it at every login.
QByteArray entryText(const QString& program) {
    // Untranslated: the entry file's syntax.
    return (mainGroup + QStringLiteral("\nType=Application\nName=Kivo\nTryExec=") + stringValue(program) +
            QStringLiteral("\nExec=") + stringValue(argumentOf(program)) + QStringLiteral(" --background\n"))
        .toUtf8();
}

// Whether the session starts the entry at login: an application entry, neither hidden (removed by
// the user) nor switched off in the session's settings. Which program it names does not matter: the
// entry is Kivo's by its name, whichever copy of Kivo wrote it.
bool startsAtLogin(const QByteArray& bytes) {
    QHash<QString, QString> keys;
    bool inMainGroup = false;
    const QString text = QString::fromUtf8(bytes);
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(u'#')) continue;
        if (line.startsWith(u'[')) {
            inMainGroup = line == mainGroup;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inMainGroup || equals < 0) continue;
        keys.insert(line.left(equals).trimmed().toString(), line.mid(equals + 1).trimmed().toString());
    }
    return keys.value(QStringLiteral("Type")) == u"Application" && keys.value(QStringLiteral("Hidden")) != u"true" &&
           keys.value(QStringLiteral("X-GNOME-Autostart-enabled")) != u"false";
}

} // namespace

AutostartEntry::AutostartEntry() : AutostartEntry(defaultConfigFolder(), QCoreApplication::applicationFilePath()) {}

AutostartEntry::AutostartEntry(FilePath configFolder, QString program)
    : path_(configFolder.appending(QStringLiteral("autostart/kivo.desktop"))), program_(std::move(program)) {}

std::optional<QByteArray> AutostartEntry::read() const {
    QFile file(path_.path());
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll();
}

bool AutostartEntry::enabled() const {
    const auto bytes = read();
    return bytes && startsAtLogin(*bytes);
}

bool AutostartEntry::current() const {
    const auto bytes = read();
    try {
        return bytes && *bytes == entryText(program_);
    } catch (const KivoError&) {
        // A path no entry can carry: no entry is current.
        return false;
    }
}

void AutostartEntry::registerItem() {
    store_io::write(path_, entryText(program_));
}

void AutostartEntry::unregisterItem() {
    if (sys::unlinkAt(AT_FDCWD, path_.nativeBytes().c_str(), 0) != 0 && errno != ENOENT) {
        throwSystemError();
    }
}

} // namespace kivo
