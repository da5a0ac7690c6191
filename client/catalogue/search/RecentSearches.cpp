/*
 * Loads, updates and stores the recent queries as a compact JSON array under one preference key.
 * The update works on a list in memory, so the caller must write the result back.
 */
#include "RecentSearches.h"

#include "prefs/Preferences.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace zefo::recentsearches {

QStringList read(const Preferences& preferences) {
    const std::optional<QString> stored = preferences.get(kKey);
    if (!stored)
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(stored->toUtf8());
    QStringList recent;
    for (const QJsonValue& entry : document.array()) {
        if (entry.isString())
            recent << entry.toString();
    }
    return recent;
}

QStringList committed(const QStringList& recent, const QString& query) {
    // With "Foo" and "bar" stored, committing "foo" gives "foo", "bar": the newest spelling
    // replaces the old one.
    QStringList next{query};
    for (const QString& entry : recent) {
        if (entry.compare(query, Qt::CaseInsensitive) != 0)
            next << entry;
    }
    return next.mid(0, kLimit);
}

void write(Preferences& preferences, const QStringList& recent) {
    preferences.set(
        kKey,
        QString::fromUtf8(
            QJsonDocument(QJsonArray::fromStringList(recent)).toJson(QJsonDocument::Compact)));
}

} // namespace zefo::recentsearches
