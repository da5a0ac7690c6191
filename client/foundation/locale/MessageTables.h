#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace zefo {

// The flattened catalogs: for each locale, full dotted key ("nav.center.aria") to text.
// Built once at start and read-only afterwards.
class MessageTables {
public:
    void add(const QString& locale, const QString& key, const QString& text);

    std::optional<QString> text(const QString& locale, const QString& key) const;
    bool contains(const QString& locale, const QString& key) const;
    // The keys of a locale in the order they were read.
    QStringList keys(const QString& locale) const;

    // Whole-number percentage (rounded half up) of the reference keys that have a text in
    // `locale`; 0 when there are no reference keys.
    int completeness(const QString& locale) const;

private:
    QHash<QString, QHash<QString, QString>> texts_;
    QHash<QString, QStringList> order_;
};

} // namespace zefo
