#pragma once

#include "PageView.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace zefo {

// What a page asks of its load, whatever the record.
class PageLoadControl {
public:
    virtual ~PageLoadControl() = default;
    virtual void follow(const QString& token, const QString& reference) = 0;
    virtual void close() = 0;
    virtual PageView::Value view() const = 0;
    virtual bool hasData() const = 0;
};

// The load state of one detail page: the record, the failure's text, whether a load runs,
// and the token it was made for. A load starts whenever the token or the reference changes
// while the page is open; an answer that arrives after either changed, or after the page
// closed, is dropped. Nothing is kept between visits.
template <class Record> class PageLoad : public PageLoadControl {
public:
    // Fetches the record for a reference; a failure is an exception. It must not hold on to
    // anything the page owns: the page may be gone when it finishes.
    using Loader = std::function<QCoro::Task<Record>(QString reference)>;

    PageLoad(Loader loader, std::function<void()> changed)
        : loader_(std::move(loader))
        , changed_(std::move(changed)) {}

    const std::optional<Record>& data() const { return data_; }
    const std::optional<QString>& error() const { return error_; }
    bool isLoading() const { return isLoading_; }
    const QString& token() const { return token_; }
    bool isOpen() const { return open_; }

    bool hasData() const override { return data_.has_value(); }

    PageView::Value view() const override {
        if (token_.isEmpty())
            return PageView::SignedOut;
        if (error_)
            return PageView::Failed;
        if (data_)
            return PageView::Ready;
        return PageView::Loading;
    }

    // The page shows `reference` for `token`. Without a token it is signed out; an empty
    // reference fetches nothing and keeps the state as it was.
    void follow(const QString& token, const QString& reference) override {
        if (open_ && token == token_ && reference == reference_)
            return;
        open_ = true;
        token_ = token;
        reference_ = reference;
        ++generation_;
        if (token.isEmpty()) {
            settle(std::nullopt, std::nullopt);
            return;
        }
        if (reference.isEmpty())
            return;
        data_.reset();
        error_.reset();
        isLoading_ = true;
        changed_();
        run(generation_, reference);
    }

    // The page left: the answer in flight is dropped and what it showed is forgotten.
    void close() override {
        if (!open_)
            return;
        open_ = false;
        reference_.clear();
        ++generation_;
        settle(std::nullopt, std::nullopt);
    }

private:
    void settle(std::optional<Record> data, std::optional<QString> error) {
        data_ = std::move(data);
        error_ = std::move(error);
        isLoading_ = false;
        changed_();
    }

    QCoro::Task<> run(quint64 generation, QString reference) {
        const std::weak_ptr<int> alive = alive_;
        std::optional<Record> record;
        std::optional<QString> failure;
        try {
            record = co_await loader_(reference);
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        }
        if (alive.expired() || generation != generation_)
            co_return;
        settle(std::move(record), std::move(failure));
    }

    Loader loader_;
    std::function<void()> changed_;
    std::optional<Record> data_;
    std::optional<QString> error_;
    bool isLoading_ = false;
    bool open_ = false;
    QString token_;
    QString reference_;
    quint64 generation_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace zefo
