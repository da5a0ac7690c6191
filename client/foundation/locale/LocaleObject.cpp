/*
 * Gives QML the texts of a LocaleStore and repeats the store's changes as localeChanged; the store
 * is held by reference and must outlive this object.
 */
#include "LocaleObject.h"

#include "SupportedLocales.h"

namespace zefo {

LocaleObject::LocaleObject(LocaleStore& store, QObject* parent)
    : QObject(parent)
    , store_(store)
    , watch_(store.locale().subscribe(
          [this](const LocaleState&, const LocaleState&) { emit localeChanged(); })) {}

LocaleObject::~LocaleObject() = default;

QString LocaleObject::t(const QString& key, const QVariantMap& params) const {
    return params.isEmpty() ? store_.t(key) : store_.t(key, params);
}

QString LocaleObject::localeName(const QString& id) const {
    for (const auto& locale : supportedLocales())
        if (locale.id == id)
            return locale.name;
    // An unsupported id is returned unchanged.
    return id;
}

} // namespace zefo
