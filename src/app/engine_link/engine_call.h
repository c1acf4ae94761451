#pragma once

#include "app/engine_link/worker_thread.h"
#include "core/engine/engine_worker.h"

#include <QFuture>
#include <QPromise>
#include <QString>

#include <any>
#include <functional>
#include <memory>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

namespace kivo {

// What a member function of the engine takes and answers: its arguments as they are kept on the way to
// the engine's thread, and its answer (a method that answers nothing answers std::monostate).
template <class Method>
struct EngineMethod;

template <class Class, class Result, class... Parameters>
struct EngineMethod<Result (Class::*)(Parameters...)> {
    // EngineWorker itself, or one of the services it holds.
    using Service = Class;
    using Arguments = std::tuple<std::decay_t<Parameters>...>;
    using Answer = std::conditional_t<std::is_void_v<Result>, std::monostate, Result>;
    static constexpr bool answersNothing = std::is_void_v<Result>;
};

template <class Class, class Result, class... Parameters>
struct EngineMethod<Result (Class::*)(Parameters...) const> : EngineMethod<Result (Class::*)(Parameters...)> {};

template <auto Method>
using EngineAnswer = typename EngineMethod<decltype(Method)>::Answer;

// Where a method of `Service` runs in the engine.
template <class Service>
Service& engineService(EngineWorker& worker) {
    if constexpr (std::is_same_v<Service, EngineWorker>) {
        return worker;
    } else {
        return worker.service<Service>();
    }
}

// The name a method has in its class, read from the member pointer itself: the compiler spells the
// template argument out in the function's signature ("…[with auto Method = &kivo::Folders::scan]"
// or "…[Method = &kivo::OnlineAI::dismissAI]"), so no caller repeats it.
template <auto Method>
QString engineMethodName() {
    // Read here, not inside the lambda, whose own signature does not name the argument.
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    static const QString name = [signature] {
        const size_t start = signature.find("Method = &"); // Untranslated: the compiler's spelling.
        const std::string_view spelled = signature.substr(start, signature.find_first_of(";]", start) - start);
        const std::string_view last = spelled.substr(spelled.rfind("::") + 2);
        return QString::fromLatin1(last.data(), qsizetype(last.size()));
    }();
    return name;
}

// One call of an engine method on its way to the engine's thread: the method's name and the arguments
// it was given (for a fake engine to record and answer), and how to run it there and hand its answer
// back. Its future is finished once: with the method's answer, with an error, or cancelled when the
// call is dropped unanswered.
class EngineCall {
public:
    template <auto Method, class... Given>
    static std::pair<EngineCall, QFuture<EngineReply<EngineAnswer<Method>>>> make(Given&&... given) {
        using Answer = EngineAnswer<Method>;
        using Arguments = typename EngineMethod<decltype(Method)>::Arguments;
        static_assert(std::tuple_size_v<Arguments> == sizeof...(Given), "an engine method takes other arguments");
        // Copied once, and shared by the call's copies: the caller's values may be gone by the time the
        // call runs, and a plan can be large.
        auto arguments = std::make_shared<const Arguments>(std::forward<Given>(given)...);
        auto made = unanswered<Answer>(engineMethodName<Method>(), {});
        EngineCall& call = made.first;
        call.arguments_ = [arguments]() -> std::any {
            if constexpr (std::tuple_size_v<Arguments> == 1) {
                return std::get<0>(*arguments);
            } else if constexpr (std::tuple_size_v<Arguments> > 1) {
                return *arguments;
            } else {
                return {};
            }
        };
        auto answering = std::static_pointer_cast<Promised<Answer>>(call.answering_);
        call.run_ = [answering, arguments](EngineWorker* worker) -> std::function<void()> {
            auto job = [&]() -> Answer {
                if (!worker) {
                    throw KivoError(workerNotRunningText());
                }
                auto& service = engineService<typename EngineMethod<decltype(Method)>::Service>(*worker);
                return std::apply(
                    [&service](const auto&... each) -> Answer {
                        if constexpr (EngineMethod<decltype(Method)>::answersNothing) {
                            (service.*Method)(each...);
                            return std::monostate{};
                        } else {
                            return (service.*Method)(each...);
                        }
                    },
                    *arguments);
            };
            return [answering, reply = replyOf(job)] { answering->give(reply); };
        };
        return made;
    }

    // A call that no one method answers: its answer comes from answer(), refuse() or cancel(), and
    // running it answers that the engine is not running. What a fake engine records of any call.
    template <class T>
    static std::pair<EngineCall, QFuture<EngineReply<T>>> unanswered(QString method, std::any arguments) {
        auto answering = std::make_shared<Promised<T>>();
        QFuture<EngineReply<T>> future = answering->promise.future();
        EngineCall call;
        call.method_ = std::move(method);
        call.arguments_ = [arguments = std::move(arguments)] { return arguments; };
        call.answering_ = answering;
        call.run_ = [answering](EngineWorker*) -> std::function<void()> {
            return [answering] { answering->refuse(workerNotRunningText()); };
        };
        return {std::move(call), std::move(future)};
    }

    // The method's name, as written in its class.
    const QString& method() const { return method_; }
    // One argument itself, several as a std::tuple of the method's parameter types, none empty; made
    // when asked, for the fakes that read them.
    std::any arguments() const { return arguments_(); }

    // On the engine's thread: runs the method on `worker` (none when the engine is not running: the
    // answer is then that error) and returns what gives the answer, to be run on the caller's thread.
    std::function<void()> runOn(EngineWorker* worker) const { return run_(worker); }

    // Answers the call without running the method; false when the call answers another type. A call
    // already answered keeps its first answer.
    template <class T>
    bool answer(const EngineReply<T>& reply) const {
        auto* promised = dynamic_cast<Promised<T>*>(answering_.get());
        if (promised) {
            promised->give(reply);
        }
        return promised != nullptr;
    }
    // Answers with the error text.
    void refuse(const QString& message) const { answering_->refuse(message); }
    // Ends the call unanswered, as an engine that stops does.
    void cancel() const { answering_->cancel(); }

private:
    struct Answering {
        virtual ~Answering() = default;
        virtual void refuse(const QString& message) = 0;
        virtual void cancel() = 0;
    };
    template <class T>
    struct Promised : Answering {
        Promised() { promise.start(); }
        void give(const EngineReply<T>& reply) {
            if (!promise.future().isFinished()) {
                promise.addResult(reply);
                promise.finish();
            }
        }
        void refuse(const QString& message) override { give(EngineReply<T>{std::nullopt, message}); }
        void cancel() override {
            if (!promise.future().isFinished()) {
                promise.future().cancel();
                promise.finish();
            }
        }
        QPromise<EngineReply<T>> promise;
    };

    EngineCall() = default;

    QString method_;
    std::function<std::any()> arguments_;
    std::shared_ptr<Answering> answering_;
    std::function<std::function<void()>(EngineWorker*)> run_;
};

} // namespace kivo
