#pragma once

#include <QObject>
#include <QPointer>

#include <initializer_list>

namespace kivo {

// What one of a page's objects follows: the view model, or the studio page's state, set from QML and
// replaceable at any time. Changing it drops every connection from the one followed so far to the
// follower and lets the follower connect to the new one; the follower then brings itself up to date
// and says it changed. A followed object that is destroyed reads as none.
template <class Source>
class Followed {
public:
    explicit Followed(QObject* follower) : follower_(follower) {}
    Followed(const Followed&) = delete;
    Followed& operator=(const Followed&) = delete;

    Source* get() const { return source_; }
    operator Source*() const { return source_; }
    Source* operator->() const { return source_; }

    // Follows `source` from now on, handing it to `connect` unless it is none. False, with nothing
    // done, when it is the one followed already.
    template <class Connect>
    bool change(Source* source, Connect connect) {
        if (source == source_) return false;
        drop();
        source_ = source;
        if (source_) connect(source_.data());
        return true;
    }
    bool change(Source* source) {
        return change(source, [](Source*) {});
    }
    // Drops every connection from the followed object to the follower.
    void drop() {
        if (source_) QObject::disconnect(source_, nullptr, follower_, nullptr);
    }

private:
    QObject* follower_;
    QPointer<Source> source_;
};

// Connects each of `signals` of `source` to `slot` of `receiver`: several changes with one answer.
template <class Source, class Signal, class Receiver, class Slot>
void connectEach(Source* source, std::initializer_list<Signal> signals, const Receiver* receiver, Slot slot) {
    for (const Signal signal : signals) QObject::connect(source, signal, receiver, slot);
}

} // namespace kivo
