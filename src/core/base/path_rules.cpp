#include "core/base/path_rules.h"

namespace kivo::PathSafety {

QString key(const FilePath& path) {
    return path.path().normalized(QString::NormalizationForm_C).toLower();
}

bool contains(const FilePath& path, const FilePath& root) {
    if (path.isWithin(root)) {
        return true;
    }
    // Slow path only when the texts differ: compare composed forms component by component, where they
    // differ outside ASCII (ASCII is composed already). Every check of a batch asks this of each path
    // against each granted folder, so the components are looked at where they lie.
    const QStringView inner = path.path();
    const QStringView outer = root.path();
    const auto componentEnd = [](QStringView text, qsizetype from) {
        const qsizetype slash = text.indexOf(u'/', from);
        return slash < 0 ? text.size() : slash;
    };
    qsizetype at = 1;
    for (qsizetype from = 1; from < outer.size();) {
        if (at >= inner.size()) {
            return false;
        }
        const qsizetype outerEnd = componentEnd(outer, from);
        const qsizetype innerEnd = componentEnd(inner, at);
        const QStringView a = inner.sliced(at, innerEnd - at);
        const QStringView b = outer.sliced(from, outerEnd - from);
        if (a != b && ((QtPrivate::isAscii(a) && QtPrivate::isAscii(b)) ||
                       a.toString().normalized(QString::NormalizationForm_C) !=
                           b.toString().normalized(QString::NormalizationForm_C))) {
            return false;
        }
        at = innerEnd + 1;
        from = outerEnd + 1;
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
