#include "core/base/file_path.h"

#include "core/base/errors.h"
#include "core/base/unicode_text.h"
#include "core/base/utf8.h"

#include <QByteArray>
#include <QVarLengthArray>

#include <algorithm>
#include <array>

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

// What one look at an absolute path tells: whether standardise() would give it back unchanged (the
// root, or components after single slashes, none of them "." or "..", no slash at the end), as most
// paths are, or must rebuild it; or that it holds a NUL, which no path can. The same of the path's
// UTF-16 text and of its UTF-8 bytes: the slash, the dot and NUL are one unit alike in both, and no
// other character's units are any of them.
enum class Form { standard, toStandardise, refused };

template <class Unit>
Form formOf(const Unit* text, qsizetype size) {
    if (size == 1) {
        return Form::standard;
    }
    if (text[size - 1] == '/') {
        return std::find(text, text + size, Unit(0)) == text + size ? Form::toStandardise : Form::refused;
    }
    bool standard = true;
    for (qsizetype i = 0; i < size; ++i) {
        if (text[i] == 0) {
            return Form::refused;
        }
        // A slash is never the last unit here: what follows it starts the next component.
        if (text[i] == '/' && (text[i + 1] == '/' || text[i + 1] == '.')) {
            const qsizetype dots = text[i + 1] != '.' ? 0 : i + 2 < size && text[i + 2] == '.' ? 2 : 1;
            const qsizetype after = i + 1 + dots;
            if (text[i + 1] == '/' || after == size || text[after] == '/') {
                standard = false;
            }
        }
    }
    return standard ? Form::standard : Form::toStandardise;
}

// What a byte of a file URL's path is to its reader: itself, the start of an escape, or the end of
// the path (a query, a fragment) or a NUL, either of which no stored path holds.
enum class UrlByte : unsigned char { plain, escape, refused };

constexpr std::array<UrlByte, 256> urlByteKinds = [] {
    std::array<UrlByte, 256> kinds{};
    kinds['%'] = UrlByte::escape;
    kinds['?'] = UrlByte::refused;
    kinds['#'] = UrlByte::refused;
    kinds[0] = UrlByte::refused;
    return kinds;
}();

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
    if (!path.startsWith(u'/')) {
        return std::nullopt;
    }
    switch (formOf(path.utf16(), path.size())) {
    case Form::standard:
        return FilePath(path);
    case Form::toStandardise:
        return FilePath(standardise(path));
    case Form::refused:
        break;
    }
    return std::nullopt;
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
    return fromFileUrlBytes(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

std::optional<FilePath> FilePath::fromFileUrlBytes(std::string_view url) {
    std::string_view encoded;
    if (url.starts_with("file:///")) {
        encoded = url.substr(7);
    } else if (url.starts_with("file://localhost/")) {
        encoded = url.substr(16);
    } else {
        return std::nullopt;
    }
    // A journal of years holds hundreds of thousands of these: they are read in one pass, into a
    // buffer on the stack for all but the longest, and checked as the path's UTF-8 bytes before they
    // are decoded once.
    QVarLengthArray<char, 256> bytes(static_cast<qsizetype>(encoded.size()));
    char* out = bytes.data();
    for (size_t i = 0; i < encoded.size(); ++i) {
        const char c = encoded[i];
        switch (urlByteKinds[static_cast<unsigned char>(c)]) {
        case UrlByte::plain:
            *out++ = c;
            continue;
        case UrlByte::refused:
            return std::nullopt;
        case UrlByte::escape:
            break;
        }
        if (i + 2 >= encoded.size()) {
            return std::nullopt;
        }
        const int high = hexValue(encoded[i + 1]);
        const int low = hexValue(encoded[i + 2]);
        if ((high | low) < 0) {
            return std::nullopt;
        }
        *out++ = static_cast<char>(high * 16 + low);
        i += 2;
    }
    const qsizetype size = out - bytes.constData();
    const Form form = formOf(bytes.constData(), size);
    if (form == Form::refused) {
        return std::nullopt;
    }
    std::optional<QString> text = decodeStrictUtf8(std::string_view(bytes.constData(), static_cast<size_t>(size)));
    if (!text) {
        return std::nullopt;
    }
    return FilePath(form == Form::standard ? *std::move(text) : standardise(*text));
}

QString FilePath::fileUrl() const {
    return QString::fromLatin1(fileUrlBytes());
}

QByteArray FilePath::fileUrlBytes() const {
    static const char digits[] = "0123456789ABCDEF";
    const QByteArray utf8 = path_.toUtf8();
    // Written into room for the longest URL, each byte escaped, then cut to what it took.
    QByteArray url(7 + 3 * utf8.size(), Qt::Uninitialized);
    char* out = url.data();
    for (const char* prefix = "file://"; *prefix; ++prefix) *out++ = *prefix;
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        if (isUrlPathCharacter(c)) {
            *out++ = ch;
        } else {
            *out++ = '%';
            *out++ = digits[c >> 4];
            *out++ = digits[c & 0xF];
        }
    }
    url.truncate(out - url.constData());
    return url;
}

QString FilePath::name() const {
    return isRoot() ? QString() : path_.mid(path_.lastIndexOf(u'/') + 1);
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
