#pragma once

#include "core/base/file_path.h"

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace kivo {

// Keeps the program to one instance per user and data folder: the first instance listens on a local
// socket, and a later one asks it to bring its main window up instead of starting again. The only
// thing ever said is that one request and its acknowledgement; each side checks that the other is
// run by the same user.
class InstanceChannel : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The channel of the data folder `dataFolder`: a name in the kernel's abstract socket namespace,
    // made of the user's number and the folder's real path. Not a file: the channel opens whatever
    // state the data folder is in (a read-only mount, a full disk, a folder of someone else's), and
    // the kernel lets go of the name with the process that held it, so a crash leaves nothing behind.
    static QString addressFor(const FilePath& dataFolder);
    // addressFor the program's data folder (dataFolderLocation): every launch that would share the data
    // finds the channel there, whatever else its environment holds. Makes nothing on disk.
    static QString defaultAddress();

    // Asks the instance listening at `address` to open its main window; true only when it answered
    // within `timeoutMs` milliseconds. Blocks the calling thread meanwhile.
    static bool askToOpen(const QString& address, int timeoutMs);

    // Listens at `address` when nothing of this user answers there. False when another instance
    // answers, or when the name is taken.
    bool listen(const QString& address);

Q_SIGNALS:
    // Another instance of this user asked for the main window.
    void openRequested();

private:
    void serve(QLocalSocket* connection);
    // Reads what the peer sent so far and answers the one request once it is whole.
    void answer(QLocalSocket* connection);

    QLocalServer server_;
};

} // namespace kivo
