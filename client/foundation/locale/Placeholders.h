#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace zefo {

// Replaces every "{name}" (name: one or more letters, digits or underscores) for which
// `valueOf` gives a text; the others stay as they are. Inserted texts are not scanned again.
QString fillPlaceholders(const QString& text,
                         const std::function<std::optional<QString>(const QString&)>& valueOf);

// The same with named values; a member fills its placeholder even when it is 0 or empty.
QString fillPlaceholders(const QString& text, const QVariantMap& params);
QString fillPlaceholders(const QString& text, const QJsonObject& params);

} // namespace zefo
