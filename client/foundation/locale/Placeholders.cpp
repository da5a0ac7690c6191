/*
 * Fills "{name}" marks in one pass from left to right, asking a lookup function for each name. The
 * overloads for variant maps and JSON objects only wrap their container in such a function, so the
 * scanning rules live in one place.
 */
#include "Placeholders.h"

#include <QJsonValue>

namespace zefo {
namespace {

bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

} // namespace

QString fillPlaceholders(const QString& text,
                         const std::function<std::optional<QString>(const QString&)>& valueOf) {
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    // In "{{x}" with x = 5 the first brace fails, is copied alone, and the scan then meets "{x}",
    // which gives "{5".
    while (i < text.size()) {
        if (text[i] != QLatin1Char('{')) {
            out += text[i++];
            continue;
        }
        qsizetype end = i + 1;
        while (end < text.size() && isNameChar(text[end]))
            ++end;
        // The name needs at least one character and a brace right after it, so "{}", "{a b}" and
        // an unfinished "{abc" all fail here.
        const bool closed = end > i + 1 && end < text.size() && text[end] == QLatin1Char('}');
        if (closed) {
            if (const auto value = valueOf(text.mid(i + 1, end - i - 1))) {
                out += *value;
                i = end + 1;
                continue;
            }
        }
        // Not a placeholder, or one without a value: keep the brace and read on after it.
        out += text[i++];
    }
    return out;
}

QString fillPlaceholders(const QString& text, const QVariantMap& params) {
    return fillPlaceholders(text, [&params](const QString& name) -> std::optional<QString> {
        const auto found = params.constFind(name);
        if (found == params.cend())
            return std::nullopt;
        return found->toString();
    });
}

QString fillPlaceholders(const QString& text, const QJsonObject& params) {
    return fillPlaceholders(text, [&params](const QString& name) -> std::optional<QString> {
        const auto found = params.constFind(name);
        if (found == params.constEnd())
            return std::nullopt;
        // Going through QVariant turns numbers and booleans into text; QJsonValue::toString gives
        // an empty string for those.
        return found->toVariant().toString();
    });
}

} // namespace zefo
