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

const QString mainGroup = QStringLiteral("[Desktop Entry]");

FilePath defaultConfigFolder() {
    if (auto folder = FilePath::fromPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))) {
        return *folder;
    }
    return FilePath::absolute(QDir(QDir::homePath()).absoluteFilePath(QStringLiteral(".config")));
}

// The program's path as the Exec value: first quoted as one argument (a backslash before each of
// " ` $ \, a percent sign doubled so that it is never read as a field code), then escaped as a string
// value (backslash, newline, tab, carriage return), the reverse of the order in which readers undo
// them. Nothing in the path can end the line, the value or the argument.
QString execValue(const QString& program) {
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

    QString value;
    for (const QChar c : quoted) {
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
                throw KivoError(QStringLiteral("The program's path cannot be written in an autostart entry."));
            }
            value += c;
        }
    }
    return value;
}

QByteArray entryText(const QString& program) {
    return (mainGroup + QStringLiteral("\nType=Application\nName=Kivo\nExec=") + execValue(program) +
            QStringLiteral(" --background\n"))
        .toUtf8();
}

// Undoes the escapes of a string value; a backslash before any other character stays as written.
QString unescapeValue(QStringView value) {
    QString plain;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != u'\\' || i + 1 == value.size()) {
            plain += value[i];
            continue;
        }
        switch (value[i + 1].unicode()) {
        case u's':
            plain += u' ';
            break;
        case u'n':
            plain += u'\n';
            break;
        case u't':
            plain += u'\t';
            break;
        case u'r':
            plain += u'\r';
            break;
        case u'\\':
            plain += u'\\';
            break;
        default:
            plain += value[i];
            plain += value[i + 1];
            break;
        }
        ++i;
    }
    return plain;
}

// The first argument of a command line, quotes undone and "%%" read as one percent sign; none when
// the line is empty or its quoting is broken.
std::optional<QString> firstArgument(QStringView line) {
    qsizetype i = 0;
    while (i < line.size() && line[i] == u' ') ++i;
    QString argument;
    if (i < line.size() && line[i] == u'"') {
        for (++i;; ++i) {
            if (i == line.size()) return std::nullopt;
            QChar c = line[i];
            if (c == u'"') break;
            if (c == u'\\' && i + 1 < line.size() && QStringView(u"\"`$\\").contains(line[i + 1])) {
                c = line[++i];
            }
            argument += c;
        }
        ++i;
        if (i < line.size() && line[i] != u' ') return std::nullopt;
    } else {
        while (i < line.size() && line[i] != u' ') argument += line[i++];
    }
    if (argument.isEmpty()) return std::nullopt;
    return argument.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

// The program an entry starts: the first argument of Exec in the main group; none when the entry is
// not an application, is hidden (removed by the user) or switched off in the session's settings.
std::optional<QString> startedProgram(const QByteArray& bytes) {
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
    if (keys.value(QStringLiteral("Type")) != u"Application" || keys.value(QStringLiteral("Hidden")) == u"true" ||
        keys.value(QStringLiteral("X-GNOME-Autostart-enabled")) == u"false") {
        return std::nullopt;
    }
    return firstArgument(unescapeValue(keys.value(QStringLiteral("Exec"))));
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
    return bytes && startedProgram(*bytes) == program_;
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
