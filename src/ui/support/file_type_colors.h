#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kivo {

// The ink (text and outline) and fill of a file extension's badge, by the extension's kind.
struct FileTypeColors {
    Q_GADGET
    QML_VALUE_TYPE(fileTypeColors)
    Q_PROPERTY(QColor ink MEMBER ink)
    Q_PROPERTY(QColor fill MEMBER fill)

public:
    QColor ink;
    QColor fill;
    bool operator==(const FileTypeColors&) const = default;
};

// Compares the lower-cased extension with each kind in turn; anything else, the empty extension
// included, gets the neutral slate.
FileTypeColors fileTypeColors(const QString& fileExtension);

// The badge text: "TỆP" for no extension, else the extension upper-cased and cut to eight
// user-perceived characters.
QString fileTypeBadgeText(const QString& fileExtension);

// The symbol a file tile shows while its file has no thumbnail, by the kind of the lower-case
// extension (matched exactly, as FileRecord::fileExtension gives it): a picture, a design file, a
// film, a sound, an archive, a PDF, or any other document.
QString fileFallbackSymbol(const QString& fileExtension);

// The same, for views.
class FileTypes : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE kivo::FileTypeColors colors(const QString& fileExtension) const {
        return fileTypeColors(fileExtension);
    }
    Q_INVOKABLE QString badgeText(const QString& fileExtension) const { return fileTypeBadgeText(fileExtension); }
    Q_INVOKABLE QString fallbackSymbol(const QString& fileExtension) const { return fileFallbackSymbol(fileExtension); }
};

} // namespace kivo
