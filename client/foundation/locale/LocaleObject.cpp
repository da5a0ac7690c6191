#include "LocaleObject.h"

#include "SupportedLocales.h"

#include <QJSEngine>
#include <QPointer>

namespace zefo {
namespace {

QPointer<LocaleObject>& instanceSlot() {
    static QPointer<LocaleObject> instance;
    return instance;
}

} // namespace

LocaleObject::LocaleObject(LocaleStore& store, QObject* parent)
    : QObject(parent)
    , store_(store)
    , unsubscribe_(store.locale().subscribe(
          [this](const LocaleState&, const LocaleState&) { emit localeChanged(); })) {}

LocaleObject::~LocaleObject() {
    unsubscribe_();
}

void LocaleObject::setInstance(LocaleObject* instance) {
    instanceSlot() = instance;
}

LocaleObject* LocaleObject::create(QQmlEngine*, QJSEngine*) {
    LocaleObject* instance = instanceSlot();
    if (instance)
        QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

QString LocaleObject::t(const QString& key, const QVariantMap& params) const {
    return params.isEmpty() ? store_.t(key) : store_.t(key, params);
}

QString LocaleObject::localeName(const QString& id) const {
    for (const auto& locale : supportedLocales())
        if (locale.id == id)
            return locale.name;
    return id;
}

} // namespace zefo
