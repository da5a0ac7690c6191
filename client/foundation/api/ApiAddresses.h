#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

namespace zefo {

// Turns service paths into absolute addresses. `serviceOrigin` has no trailing slash and is
// either an absolute origin or a path starting with "/" taken relative to the page's origin.
class ApiAddresses {
public:
    explicit ApiAddresses(QString serviceOrigin, QUrl pageOrigin = {});

    const QString& serviceOrigin() const { return serviceOrigin_; }

    QString apiUrl(const QString& path) const;
    QString resolveMediaUrl(const QString& url) const;
    std::optional<QString> streamPathUrl(const QString& streamPath) const;
    QString trackSourceUrl(const QString& trackId) const;
    QString webSocketOrigin() const;

private:
    QString serviceOrigin_;
    QUrl pageOrigin_;
};

using QueryParams = std::vector<std::pair<QString, QVariant>>;

// path + "?" + the encoded pairs in order, skipping absent, null and empty values.
QString withQuery(const QString& path, const QueryParams& params);

} // namespace zefo
