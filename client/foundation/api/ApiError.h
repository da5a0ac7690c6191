#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <exception>
#include <optional>
#include <stdexcept>

namespace zefo {

// A reply from the service whose status is outside 200–299.
class ApiError : public std::exception {
public:
    ApiError(int status, std::optional<QString> code, QString message)
        : status_(status)
        , code_(std::move(code))
        , message_(std::move(message))
        , what_(message_.toUtf8()) {}

    int status() const { return status_; }
    const std::optional<QString>& code() const { return code_; }
    const QString& message() const { return message_; }
    const char* what() const noexcept override { return what_.constData(); }

private:
    int status_;
    std::optional<QString> code_;
    QString message_;
    QByteArray what_;
};

// The HTTP layer could not deliver the request (refused, no network, TLS, ...).
class TransportError : public std::runtime_error {
public:
    explicit TransportError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
};

// The reply body was not JSON.
class JsonSyntaxError : public std::runtime_error {
public:
    explicit JsonSyntaxError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
};

// The error a non-success reply of `path` stands for: the body's `error` code and `message`,
// the message defaulting to one that names the path and the status.
ApiError replyError(const QString& path, int status, const QJsonValue& body);

// The one rule by which a failure becomes a shown message: the failure's own message when it
// is an error object, the caller's fallback otherwise.
QString errorText(const std::exception_ptr& failure, const QString& fallback);

} // namespace zefo
