#pragma once

#include <QCoro/QCoroTask>
#include <QFuture>
#include <QPromise>
#include <exception>
#include <memory>
#include <optional>

namespace zefo {

namespace detail {

template <class T> QCoro::Task<> settle(QCoro::Task<T> task, std::shared_ptr<QPromise<T>> promise) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
        } else {
            promise->addResult(co_await std::move(task));
        }
    } catch (...) {
        promise->setException(std::current_exception());
    }
    promise->finish();
}

} // namespace detail

// Runs a task once and hands its outcome to everyone who holds the future: the way one load
// in flight is shared by all callers. A failure reaches every awaiting caller as the original
// exception.
template <class T> QFuture<T> shareTask(QCoro::Task<T> task) {
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    QFuture<T> future = promise->future();
    detail::settle(std::move(task), promise);
    return future;
}

} // namespace zefo

namespace zefo {

// At most one load in flight; every caller who asks meanwhile gets that same load.
class SharedLoad {
public:
    bool isRunning() const { return running_.has_value(); }
    QFuture<void> current() const { return *running_; }

    // Starts `load` (which must not throw) unless one is running.
    template <class Start> QFuture<void> start(Start&& load) {
        if (running_)
            return *running_;
        QFuture<void> future = shareTask(finish(std::forward<Start>(load)()));
        if (!future.isFinished())
            running_ = future;
        return future;
    }

private:
    QCoro::Task<> finish(QCoro::Task<> load) {
        co_await std::move(load);
        running_.reset();
    }

    std::optional<QFuture<void>> running_;
};

} // namespace zefo
