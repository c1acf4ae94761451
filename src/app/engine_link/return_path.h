#pragma once

#include <QObject>

#include <functional>
#include <mutex>

namespace kivo {

// The way back to an object on the main thread for work that ends on another thread (the preview
// pool, the model client's thread, the engine thread). A message posted here runs on the owner's
// thread, later, and only while the owner lives: the owner closes the path first thing in its
// destructor, and whatever was posted before that is dropped with the owner. Qt's own continuation
// with a context asserts when the context is already gone, which a late answer would trip.
class ReturnPath {
public:
    explicit ReturnPath(QObject* owner) : owner_(owner) {}
    ReturnPath(const ReturnPath&) = delete;
    ReturnPath& operator=(const ReturnPath&) = delete;

    // On the owner's thread, before the owner goes.
    void close();
    // From any thread. False once the path is closed: the message is dropped.
    bool post(std::function<void()> message);

private:
    std::mutex lock_;
    QObject* owner_;
};

} // namespace kivo
