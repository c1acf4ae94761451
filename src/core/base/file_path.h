#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <compare>
#include <functional>
#include <optional>
#include <string_view>

namespace kivo {

// An absolute, lexically standardised path: no ".", no "..", no empty or trailing components.
// Equality compares the path text; URLs appear only at the JSON edge (fileUrl/fromFileUrl).
class FilePath {
public:
    // The root folder "/".
    FilePath();

    // Standardises an absolute path; a relative or empty path is none.
    static std::optional<FilePath> fromPath(const QString& path);
    // Reads an absolute "file://" URL (host empty or "localhost") with percent escapes; anything
    // else, or escapes that do not decode to UTF-8, is none.
    static std::optional<FilePath> fromFileUrl(const QString& url);
    // The same, of the URL's UTF-8 bytes, as stored documents hold it.
    static std::optional<FilePath> fromFileUrlBytes(std::string_view url);
    // For paths the program builds itself from an absolute base; throws KivoError when not absolute.
    static FilePath absolute(const QString& path);

    const QString& path() const { return path_; }
    // The absolute file URL, "file://" followed by the percent-escaped path.
    QString fileUrl() const;
    // The same URL as its ASCII bytes, for writers of stored documents.
    QByteArray fileUrlBytes() const;

    bool isRoot() const { return path_.size() == 1; }
    // The last component; empty for the root.
    QString name() const;
    // The same as a view of the path, for callers that read every file's name and keep none.
    QStringView nameView() const;
    // The containing folder; the root's parent is the root.
    FilePath parent() const;
    // Appends one or more components given as a relative path ("a/b"), standardising the result.
    FilePath appending(const QString& relative) const;
    FilePath operator/(const QString& relative) const { return appending(relative); }
    // The entry of this folder that a folder listing names by `name`, its bytes as the file system
    // holds them, decoded as strictly as decodeStrictUtf8 and joined to the path in one piece; none
    // when the bytes are not UTF-8.
    std::optional<FilePath> appendingListedName(std::string_view name) const;
    QStringList components() const;
    // True when this path equals other or lies below it, component-wise.
    bool isWithin(const FilePath& other) const;

    std::string nativeBytes() const { return path_.toStdString(); }

    bool operator==(const FilePath&) const = default;
    // Code-point order of the path text, which is also UTF-8 byte order.
    std::strong_ordering operator<=>(const FilePath& other) const;

private:
    explicit FilePath(QString standardised) : path_(std::move(standardised)) {}
    QString path_;
};

} // namespace kivo

template <>
struct std::hash<kivo::FilePath> {
    size_t operator()(const kivo::FilePath& path) const noexcept { return qHash(path.path()); }
};
