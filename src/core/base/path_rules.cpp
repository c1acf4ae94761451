#include "core/base/path_rules.h"

namespace kivo::PathSafety {

QString key(const FilePath& path) {
    return path.path().normalized(QString::NormalizationForm_C).toLower();
}

bool contains(const FilePath& path, const FilePath& root) {
    if (path.isWithin(root)) {
        return true;
    }
    // Slow path only when the texts differ: compare composed forms component by component.
    const QStringList inner = path.components();
    const QStringList outer = root.components();
    if (inner.size() < outer.size()) {
        return false;
    }
    for (qsizetype i = 0; i < outer.size(); ++i) {
        if (inner[i] != outer[i] &&
            inner[i].normalized(QString::NormalizationForm_C) != outer[i].normalized(QString::NormalizationForm_C)) {
            return false;
        }
    }
    return true;
}

bool validName(const QString& name) {
    if (name.isEmpty() || name == u"." || name == u"..") {
        return false;
    }
    if (name.contains(u'/') || name.contains(u':') || name.contains(QChar(u'\0'))) {
        return false;
    }
    return name.toUtf8().size() < 256;
}

bool isIgnoredSystemFile(QStringView name) {
    // Asked for every listed file: all but the "Icon\r" names are nine or eleven units long.
    const bool carriageReturn = name.contains(u'\r');
    if (!carriageReturn && name.size() != 9 && name.size() != 11) return false;
    if (name == u".DS_Store") return true;
    if (name.startsWith(u"Icon\r")) return true; // Untranslated: a file's name.
    if (carriageReturn && name.toString().toLower().startsWith(u"icon")) return true;
    if (name.compare(u"Thumbs.db", Qt::CaseInsensitive) == 0) return true;
    return name.compare(u"desktop.ini", Qt::CaseInsensitive) == 0;
}

} // namespace kivo::PathSafety
