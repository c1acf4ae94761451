#pragma once

#include "core/models/file_record.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <set>
#include <vector>

// The studio's changing values as views read them: each a value of its own type, so that a view
// declares what it reads.
namespace kivo {

// One file of the studio, or none: the preview pane's file. The texts are empty and the size 0 for
// none. The size is a number to QML, which has no 64-bit integers; one beyond the largest signed
// number is that number, as ByteCount::fileText shows it.
class StudioFileValue {
    Q_GADGET
    Q_PROPERTY(bool present READ present)
    Q_PROPERTY(QString id READ id)
    Q_PROPERTY(QString name READ name)
    Q_PROPERTY(QString fileExtension READ fileExtension)
    Q_PROPERTY(QString path READ path)
    Q_PROPERTY(QString fingerprint READ fingerprint)
    Q_PROPERTY(double size READ size)
    // The FileRecord itself, for the thumbnail and the rename editor; undefined for none.
    Q_PROPERTY(QVariant record READ record)

public:
    StudioFileValue() = default;
    explicit StudioFileValue(std::optional<FileRecord> given) : file(std::move(given)) {}

    bool present() const { return file.has_value(); }
    QString id() const { return file ? file->id() : QString(); }
    QString name() const { return file ? file->filename() : QString(); }
    QString fileExtension() const { return file ? file->fileExtension() : QString(); }
    QString path() const { return file ? file->url.path() : QString(); }
    QString fingerprint() const { return file ? file->fingerprint() : QString(); }
    double size() const;
    QVariant record() const { return file ? QVariant::fromValue(*file) : QVariant(); }

    bool operator==(const StudioFileValue&) const = default;

    std::optional<FileRecord> file;
};

// A list of files handed from one of the page's lists to a file grid (the forgotten files, a group's
// files); views pass it on whole.
struct FileRecordList {
    Q_GADGET

public:
    bool operator==(const FileRecordList&) const = default;

    std::vector<FileRecord> records;
};

// Some of the studio's files, by id, as a view asks about one of them.
class FileIDSet {
    Q_GADGET

public:
    Q_INVOKABLE bool contains(const QString& id) const { return ids.contains(id); }

    bool operator==(const FileIDSet&) const = default;

    std::set<QString> ids;
};

} // namespace kivo
