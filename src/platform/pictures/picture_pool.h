#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace kivo::PicturePool {

// The threads on which pictures the user hands over are read, decoded and scaled: two, so that a
// second picture need not wait for a huge first one, and apart from Qt's global pool, which the
// engine's classification borrows. A job still running when the program ends is waited for.
QThreadPool& pool();

// What the starter of a job keeps: the way to say its answer is no longer wanted. Work that has not
// started is then skipped, and an answer still to come is dropped. Copies share the job; a ticket of
// no job cancels nothing.
class Ticket {
public:
    Ticket() = default;
    explicit Ticket(std::shared_ptr<std::atomic<bool>> cancelled) : cancelled_(std::move(cancelled)) {}
    void cancel() const {
        if (cancelled_) cancelled_->store(true);
    }

private:
    std::shared_ptr<std::atomic<bool>> cancelled_;
};

// Runs `work` on the pool and hands its answer to `done` on the interface's thread while `receiver`
// (an object that lives there) still is, and the ticket was not cancelled: the answer, or none when
// the work threw. The receiver may go before the work ends (a sheet closed while its picture is
// read). Neither QFuture::then(receiver, …), which asserts that its receiver outlives the work, nor a
// future's cancel(), which in this Qt reaches into the freed state of a continuation once that has
// run, is safe for that.
template <class T, class Done>
Ticket run(QObject* receiver, std::function<T()> work, Done done) {
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    pool().start(
        [cancelled, receiver = QPointer<QObject>(receiver), work = std::move(work), done = std::move(done)]() mutable {
            if (cancelled->load()) return;
            std::optional<T> answer;
            try {
                answer = work();
            } catch (...) {
            }
            QCoreApplication* app = QCoreApplication::instance();
            if (!app || cancelled->load()) return;
            QMetaObject::invokeMethod(
                app,
                [cancelled, receiver, done = std::move(done), answer = std::move(answer)]() mutable {
                    // Read here, where the receiver lives and dies, and where the ticket is cancelled.
                    if (receiver && !cancelled->load()) done(answer);
                },
                Qt::QueuedConnection);
        });
    return Ticket(cancelled);
}

} // namespace kivo::PicturePool
