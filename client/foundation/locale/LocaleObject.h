#pragma once

#include "LocaleStore.h"
#include "qmlsupport/QmlSingleton.h"

#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace zefo {

// The QML face of LocaleStore, the singleton `I18n` of Zefo.Foundation. (It cannot be
// called `Locale`: QtQml's own Locale type takes that name first in every QML file.)
//
// Bind texts so they depend on `locale`; then every visible text changes at once when the
// language is switched:
//
//     Label { text: I18n.locale, I18n.t("auth.title") }
//     Label { text: I18n.locale, I18n.t("pages.settings.updates.version", {version: v}) }
//
// The comma expression reads `locale` first, which makes the binding re-evaluate on
// localeChanged; `t` itself is a plain call that QML cannot track. `Qt.uiLanguage` holds
// the same id (see followUiLanguage).
class LocaleObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(I18n)
    QML_SINGLETON
    Q_PROPERTY(QString locale READ locale NOTIFY localeChanged)
    Q_PROPERTY(QStringList locales READ locales CONSTANT)
    Q_PROPERTY(QString formattingLocale READ formattingLocale NOTIFY localeChanged)

public:
    explicit LocaleObject(LocaleStore& store, QObject* parent = nullptr);
    ~LocaleObject() override;

    static LocaleObject* create(QQmlEngine*, QJSEngine*) {
        return QmlSingleton<LocaleObject>::get();
    }

    QString locale() const { return store_.current(); }
    QStringList locales() const { return store_.locales(); }
    QString formattingLocale() const { return store_.formattingLocale(); }

    Q_INVOKABLE QString t(const QString& key, const QVariantMap& params = {}) const;
    Q_INVOKABLE void setLocale(const QString& id) { store_.setLocale(id); }
    Q_INVOKABLE bool hasMessage(const QString& key) const { return store_.hasMessage(key); }
    // The name shown in the language choice: "English", "日本語", "Русский".
    Q_INVOKABLE QString localeName(const QString& id) const;
    Q_INVOKABLE int completeness(const QString& id) const { return store_.completeness(id); }

signals:
    void localeChanged();

private:
    LocaleStore& store_;
    Subscription watch_;
};

} // namespace zefo
