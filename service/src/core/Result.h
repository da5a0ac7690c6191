#pragma once

#include <QHttpServerResponse>

#include <optional>
#include <utility>

// A value, or the reply that refuses the request. Handlers write
//   auto body = readJsonObject(request);
//   if (!body) return body.refusal();
template <typename T> class Result {
public:
    Result(T value)
        : m_value(std::move(value)) {}
    Result(QHttpServerResponse refusal)
        : m_refusal(std::move(refusal)) {}

    explicit operator bool() const { return m_value.has_value(); }
    T& operator*() { return *m_value; }
    const T& operator*() const { return *m_value; }
    T* operator->() { return &*m_value; }
    const T* operator->() const { return &*m_value; }

    // Hands the refusal over; call only when the result holds no value.
    QHttpServerResponse refusal() { return std::move(*m_refusal); }

private:
    std::optional<T> m_value;
    std::optional<QHttpServerResponse> m_refusal;
};
