#pragma once

#include "api/ApiError.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace zefo {

// The load state of one console section: its data, the last failure's text, whether a load
// runs, and the token it loads with. Each load takes the next sequence number and only the
// newest load's answer is applied: success replaces the data and clears the error; failure
// keeps the old data and sets the error. Without a token nothing is requested.
template <class Record> class SectionLoader {
public:
    // Fetches the section's data with the token and the section's inputs as they are when
    // called. It must not hold on to anything the section owns beyond the section's life:
    // a late answer of a destroyed section is dropped.
    using Fetch = std::function<QCoro::Task<Record>(QString token)>;

    SectionLoader(Fetch fetch, std::function<void()> changed)
        : fetch_(std::move(fetch))
        , changed_(std::move(changed)) {}

    const std::optional<Record>& data() const { return data_; }
    const std::optional<QString>& error() const { return error_; }
    bool isLoading() const { return loading_; }
    const QString& token() const { return token_; }
    quint64 sequence() const { return sequence_; }

    // Another account (or none): what was shown belonged to the old one.
    void setToken(const QString& token) {
        if (token == token_)
            return;
        token_ = token;
        ++sequence_;
        data_.reset();
        error_.reset();
        loading_ = !token.isEmpty();
        changed_();
    }

    // The inputs changed to something the shown data does not describe (another user): it
    // goes, and an answer in flight is dropped.
    void reset() {
        ++sequence_;
        data_.reset();
        error_.reset();
        loading_ = false;
        changed_();
    }

    void load() {
        if (token_.isEmpty())
            return;
        const quint64 sequence = ++sequence_;
        loading_ = true;
        changed_();
        run(sequence, token_);
    }

    // After an action: the data as the action left it.
    void setData(Record data) {
        data_ = std::move(data);
        changed_();
    }

private:
    QCoro::Task<> run(quint64 sequence, QString token) {
        const std::weak_ptr<int> alive = alive_;
        std::optional<Record> record;
        std::optional<QString> failure;
        try {
            record = co_await fetch_(token);
        } catch (...) {
            failure = errorText(std::current_exception(), QStringLiteral("Unknown failure"));
        }
        if (alive.expired() || sequence != sequence_)
            co_return;
        if (record) {
            data_ = std::move(record);
            error_.reset();
        } else {
            error_ = std::move(failure);
        }
        loading_ = false;
        changed_();
    }

    Fetch fetch_;
    std::function<void()> changed_;
    std::optional<Record> data_;
    std::optional<QString> error_;
    bool loading_ = false;
    QString token_;
    quint64 sequence_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace zefo
