/*
 * Fills and queries the text tables of the locales, pairing a hash for lookup with a list that
 * remembers the order in which keys arrived. Adding feeds both; completeness walks the reference
 * locale's list and tests each key against the other locale's hash.
 */
#include "MessageTables.h"

#include "SupportedLocales.h"

namespace zefo {

void MessageTables::add(const QString& locale, const QString& key, const QString& text) {
    auto& table = texts_[locale];
    // A repeated key keeps its first place in the order while its text is replaced.
    if (!table.contains(key))
        order_[locale] << key;
    table.insert(key, text);
}

std::optional<QString> MessageTables::text(const QString& locale, const QString& key) const {
    const auto table = texts_.constFind(locale);
    if (table == texts_.cend())
        return std::nullopt;
    const auto found = table->constFind(key);
    if (found == table->cend())
        return std::nullopt;
    return *found;
}

bool MessageTables::contains(const QString& locale, const QString& key) const {
    return texts_.value(locale).contains(key);
}

QStringList MessageTables::keys(const QString& locale) const {
    return order_.value(locale);
}

int MessageTables::completeness(const QString& locale) const {
    const QStringList reference = keys(referenceLocale);
    if (reference.isEmpty())
        return 0;
    qsizetype present = 0;
    for (const auto& key : reference)
        present += contains(locale, key) ? 1 : 0;
    // With 2 of 3 keys present the result is 403 / 6 = 67, with 1 of 3 it is 203 / 6 = 33.
    const qsizetype total = reference.size();
    // 100 * present / total, rounded half up, in integers.
    return int((200 * present + total) / (2 * total));
}

} // namespace zefo
