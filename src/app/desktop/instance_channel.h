#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace kivo {

// Keeps the program to one instance per user: the first instance listens on a local socket that only
// its user can reach, and a later one asks it to bring its main window up instead of starting again.
// The only thing ever said is that one request and its acknowledgement.
class InstanceChannel : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // "kivo.socket" in the program's private data folder (created when missing): one instance is one
    // data folder, and every launch that would share the data finds the channel there, whatever else
    // its environment holds. Throws when the folder cannot be had.
    static QString defaultAddress();

    // Asks the instance listening at `address` to open its main window; true only when it answered
    // within `timeoutMs` milliseconds. Blocks the calling thread meanwhile.
    static bool askToOpen(const QString& address, int timeoutMs);

    // Listens at `address` when nothing answers there, first removing the socket a crashed instance
    // left behind. False when another instance answers, when something other than a socket is in the
    // way, or when the socket cannot be made.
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
