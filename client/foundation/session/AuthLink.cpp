/*
 * Builds and reads the links that carry a hand-off code, and checks hex texts by length and digit.
 */
#include "AuthLink.h"

#include <QUrl>
#include <QUrlQuery>

namespace zefo {

bool isHexText(const QString& text, qsizetype length) {
    if (text.size() != length)
        return false;
    // The ranges are compared by hand so that only ASCII digits pass; digits of other scripts are
    // refused.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool hex =
            (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
        if (!hex)
            return false;
    }
    return true;
}

std::optional<QString> parseAuthLink(const QString& url) {
    const QUrl parsed(url, QUrl::StrictMode);
    // QUrl lowercases the scheme while parsing, so ZEFO: matches as well.
    if (!parsed.isValid() || parsed.scheme() != QStringLiteral("zefo"))
        return std::nullopt;
    const QUrlQuery query(parsed);
    // The first `code` wins, as for any query reader.
    const QStringList codes = query.allQueryItemValues(QStringLiteral("code"), QUrl::FullyDecoded);
    // Checked after percent-decoding. Only the first value counts: a bad first code is refused
    // even if a good one follows.
    if (codes.isEmpty() || !isHexText(codes.first(), 48))
        return std::nullopt;
    return codes.first();
}

QString authLink(const QString& code) {
    // Hex digits need no escaping in a query, so a code of 48 of them comes back unchanged from
    // parseAuthLink().
    return QStringLiteral("zefo://auth?code=") + code;
}

} // namespace zefo
