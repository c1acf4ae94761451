#include "core/base/file_path.h"

#include "core/base/errors.h"
#include "core/base/unicode_text.h"
#include "core/base/utf8.h"

#include <QByteArray>

#include <algorithm>

namespace kivo {

namespace {

QString standardise(const QString& path) {
    QStringList parts;
    for (const QString& part : path.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u".") {
            continue;
        }
        if (part == u"..") {
            if (!parts.isEmpty()) {
                parts.removeLast();
            }
            continue;
        }
        parts.append(part);
    }
    return u'/' + parts.join(u'/');
}

// Whether standardise() would give the path back unchanged: the root, or components after single
// slashes, none of them "." or "..", no slash at the end. Most paths are, and need no rebuilding.
bool isStandard(QStringView path) {
    if (path == u"/") {
        return true;
    }
    qsizetype start = 1;
    for (;;) {
        const qsizetype slash = path.indexOf(u'/', start);
        const QStringView part = path.sliced(start, (slash < 0 ? path.size() : slash) - start);
        if (part.isEmpty() || part == u"." || part == u"..") {
            return false;
        }
        if (slash < 0) {
            return true;
        }
        start = slash + 1;
    }
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Characters that stay literal in a file URL path; everything else is escaped as UTF-8 bytes.
bool isUrlPathCharacter(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    switch (c) {
    case '-':
    case '.':
    case '_':
    case '~':
    case '/':
    case '!':
    case '$':
    case '&':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case ';':
    case '=':
    case ':':
    case '@':
        return true;
    default:
        return false;
    }
}

} // namespace

FilePath::FilePath() : path_(QStringLiteral("/")) {}

std::optional<FilePath> FilePath::fromPath(const QString& path) {
    if (!path.startsWith(u'/') || path.contains(QChar(u'\0'))) {
        return std::nullopt;
    }
    return FilePath(isStandard(path) ? path : standardise(path));
}

FilePath FilePath::absolute(const QString& path) {
    auto result = fromPath(path);
    if (!result) {
        throw KivoError(QStringLiteral("Path is not absolute: ") + path);
    }
    return *result;
}

std::optional<FilePath> FilePath::fromFileUrl(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    const std::string_view url(utf8.constData(), static_cast<size_t>(utf8.size()));
    std::string_view encoded;
    if (url.starts_with("file:///")) {
        encoded = url.substr(7);
    } else if (url.starts_with("file://localhost/")) {
        encoded = url.substr(16);
    } else {
        return std::nullopt;
    }
    // A journal of years holds hundreds of thousands of these: each search runs over the whole text
    // at once, and what lies between escapes is copied in one piece.
    if (encoded.find('?') != std::string_view::npos || encoded.find('#') != std::string_view::npos) {
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(encoded.size());
    for (size_t i = 0; i < encoded.size(); i += 3) {
        const size_t escape = std::min(encoded.find('%', i), encoded.size());
        bytes.append(encoded.substr(i, escape - i));
        i = escape;
        if (i == encoded.size()) {
            break;
        }
        if (i + 2 >= encoded.size()) {
            return std::nullopt;
        }
        const int high = hexValue(encoded[i + 1]);
        const int low = hexValue(encoded[i + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes += static_cast<char>(high * 16 + low);
    }
    auto decoded = decodeStrictUtf8(bytes);
    if (!decoded) {
        return std::nullopt;
    }
    return fromPath(*decoded);
}

QString FilePath::fileUrl() const {
    static const char digits[] = "0123456789ABCDEF";
    QByteArray out("file://");
    for (const char ch : path_.toUtf8()) {
        const auto c = static_cast<unsigned char>(ch);
        if (isUrlPathCharacter(c)) {
            out.append(ch);
        } else {
            out.append('%');
            out.append(digits[c >> 4]);
            out.append(digits[c & 0xF]);
        }
    }
    return QString::fromLatin1(out);
}

QString FilePath::name() const {
    return isRoot() ? QString() : path_.mid(path_.lastIndexOf(u'/') + 1);
}

QStringView FilePath::nameView() const {
    // Read back from the end by hand: the names are short, and the library's search is made for long texts.
    const QChar* const begin = path_.constData();
    const QChar* start = begin + path_.size();
    while (start != begin && start[-1] != u'/') {
        --start;
    }
    return isRoot() ? QStringView() : QStringView(start, begin + path_.size());
}

FilePath FilePath::parent() const {
    if (isRoot()) {
        return *this;
    }
    const qsizetype slash = path_.lastIndexOf(u'/');
    return FilePath(slash == 0 ? QStringLiteral("/") : path_.left(slash));
}

FilePath FilePath::appending(const QString& relative) const {
    // One plain name, the scan's case for every file it lists, is already standard below a standard path.
    if (!relative.isEmpty() && !relative.contains(u'/') && relative != u"." && relative != u"..") {
        return FilePath(isRoot() ? path_ + relative : path_ + u'/' + relative);
    }
    return FilePath(standardise(path_ + u'/' + relative));
}

std::optional<FilePath> FilePath::appendingListedName(std::string_view name) const {
    // What a listing never holds takes the general way, which standardises it.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos) {
        const std::optional<QString> decoded = decodeStrictUtf8(name);
        return decoded ? std::optional(appending(*decoded)) : std::nullopt;
    }
    const qsizetype separator = isRoot() ? 0 : 1;
    QString path(path_.size() + separator + utf16Length(name), Qt::Uninitialized);
    char16_t* const out =
        std::copy(path_.utf16(), path_.utf16() + path_.size(), reinterpret_cast<char16_t*>(path.data()));
    if (separator) {
        *out = u'/';
    }
    if (!decodeStrictUtf8(name, out + separator)) {
        return std::nullopt;
    }
    return FilePath(std::move(path));
}

QStringList FilePath::components() const {
    return path_.split(u'/', Qt::SkipEmptyParts);
}

bool FilePath::isWithin(const FilePath& other) const {
    if (other.isRoot() || *this == other) {
        return true;
    }
    return path_.startsWith(other.path_) && path_.size() > other.path_.size() && path_[other.path_.size()] == u'/';
}

std::strong_ordering FilePath::operator<=>(const FilePath& other) const {
    return UnicodeText::compareCodePoints(path_, other.path_);
}

} // namespace kivo
