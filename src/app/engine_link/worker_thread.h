#pragma once

#include "core/base/errors.h"
#include "core/base/system_error_texts.h"

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QThread>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>

namespace kivo {

// What an engine call hands back across the thread boundary: its value, the text of the error it
// threw, or that it was cancelled (a stop the caller asked for, which no one shows as a failure).
// Exceptions never cross threads.
template <class T>
struct EngineReply {
    std::optional<T> value;
    QString error;
    bool cancelled = false;

    bool ok() const { return value.has_value(); }
};

// Runs `job` and turns what it throws into the reply: Cancelled into a cancelled reply, so that no
// caller has to recognise a stop by its text, anything else into its error text.
template <class Job>
EngineReply<std::invoke_result_t<Job&>> replyOf(Job& job) {
    EngineReply<std::invoke_result_t<Job&>> reply;
    try {
        reply.value.emplace(job());
    } catch (const Cancelled&) {
        reply.cancelled = true;
    } catch (const std::exception& error) {
        reply.error = errorText(error);
    } catch (...) {
        reply.error = SystemErrorTexts::unknownFailure();
    }
    return reply;
}

// What a call answers when the worker does not exist: before it was made, or when making it failed.
inline QString workerNotRunningText() {
    return QStringLiteral("Kivo chưa sẵn sàng xử lý tệp.");
}

// One thread that owns one worker object and runs calls on it, one at a time, in the order they were
// made. Each call returns a future that the caller continues on its own thread (`.then(context, …)`).
// The worker is created and destroyed on the thread, so it never needs to be thread-safe itself.
// A future is finished on the thread that made this object, in a later turn of its event loop, never
// on the worker thread: Qt runs a continuation at once when it is attached to a finished future, so a
// call answered before the caller attached its continuation (a busy machine lets the worker get
// there first) would have its answer handled inside the asking call, before what that call does next.
// That thread must run its event loop for answers to arrive; nothing waits on a future there.
template <class Worker>
class WorkerThread {
public:
    WorkerThread() {
        context_->moveToThread(&thread_);
        thread_.start();
    }

    // Destroys the worker on its thread, then stops and joins the thread: no call is running
    // afterwards and no future will be fulfilled later (answers not yet handed over are dropped).
    ~WorkerThread() {
        QMetaObject::invokeMethod(
            context_.get(), [this] { worker_.reset(); }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }

    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Creates the worker on the thread; an exception from `make` becomes the reply's error and leaves
    // no worker.
    QFuture<EngineReply<std::monostate>> start(std::function<std::unique_ptr<Worker>()> make) {
        return post([this, make = std::move(make)](Worker*) {
            worker_ = make();
            return std::monostate{};
        });
    }

    // Runs `call(worker)` on the thread. Without a worker the reply is an error.
    template <class Call>
    auto call(Call call) {
        using Result = std::invoke_result_t<Call, Worker&>;
        using Value = std::conditional_t<std::is_void_v<Result>, std::monostate, Result>;
        return post([call = std::move(call)](Worker* worker) mutable -> Value {
            if (!worker) {
                throw KivoError(workerNotRunningText());
            }
            if constexpr (std::is_void_v<Result>) {
                call(*worker);
                return std::monostate{};
            } else {
                return call(*worker);
            }
        });
    }

    QThread* thread() { return &thread_; }

    // Runs `job` on the thread with the worker (none before it is made or when making it failed), then
    // runs the handover it returns on the thread that made this object.
    void hand(std::function<std::function<void()>(Worker*)> job) {
        QMetaObject::invokeMethod(
            context_.get(),
            [this, job = std::move(job), home = home_.get()] {
                QMetaObject::invokeMethod(home, job(worker_.get()), Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
    }

private:
    template <class Job>
    auto post(Job job) {
        using Value = std::invoke_result_t<Job&, Worker*>;
        auto promise = std::make_shared<QPromise<EngineReply<Value>>>();
        QFuture<EngineReply<Value>> future = promise->future();
        promise->start();
        hand([promise, job = std::move(job)](Worker* worker) mutable -> std::function<void()> {
            auto run = [&] { return job(worker); };
            return [promise, reply = replyOf(run)] {
                promise->addResult(reply);
                promise->finish();
            };
        });
        return future;
    }

    QThread thread_;
    std::unique_ptr<QObject> context_ = std::make_unique<QObject>();
    // Lives on the thread that made this object; answers are finished there. Outlives the worker
    // thread (the destructor joins it first): an answer posted to it while it is destroyed is dropped,
    // and its promise, destroyed unfinished, reports the call cancelled.
    std::unique_ptr<QObject> home_ = std::make_unique<QObject>();
    std::unique_ptr<Worker> worker_;
};

} // namespace kivo
