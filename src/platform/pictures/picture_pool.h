#pragma once

#include <QCoreApplication>
#include <QFuture>
#include <QPointer>
#include <QPromise>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <optional>

namespace kivo::PicturePool {

// The threads on which pictures the user hands over are read, decoded and scaled: two, so that a
// second picture need not wait for a huge first one, and apart from Qt's global pool, which the
// engine's classification borrows. A job still running when the program ends is waited for.
QThreadPool& pool();

// Runs `work` on the pool and hands its answer to `done` on the interface's thread while `receiver`
// (an object that lives there) still is: the answer, or none when the work threw. Cancelling the
// future skips work that has not started and drops an answer still to come. A receiver may go before
// the work ends (a sheet closed while its picture is read), which `.then(receiver, …)` does not
// allow: it asserts that its context outlives the work.
template <class T, class Done>
QFuture<std::optional<T>> run(QObject* receiver, std::function<T()> work, Done done) {
    auto promise = std::make_shared<QPromise<std::optional<T>>>();
    QFuture<std::optional<T>> future = promise->future();
    promise->start();
    future.then(QtFuture::Launch::Sync,
                [receiver = QPointer<QObject>(receiver), done = std::move(done)](QFuture<std::optional<T>> finished) {
                    QCoreApplication* app = QCoreApplication::instance();
                    if (!app) return;
                    QMetaObject::invokeMethod(
                        app,
                        [receiver, done, finished] {
                            // Read here, where the receiver lives and dies.
                            if (receiver && !finished.isCanceled() && finished.resultCount() > 0) {
                                done(finished.result());
                            }
                        },
                        Qt::QueuedConnection);
                });
    pool().start([promise, work = std::move(work)] {
        if (!promise->isCanceled()) {
            std::optional<T> answer;
            try {
                answer = work();
            } catch (...) {
            }
            promise->addResult(std::move(answer));
        }
        promise->finish();
    });
    return future;
}

} // namespace kivo::PicturePool
