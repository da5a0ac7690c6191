/*
 * Switches the process-wide locale and font substitutes together with the QML engine's language,
 * once at the start and then from a store subscription.
 */
#include "UiLanguage.h"

#include "SupportedLocales.h"

#include <QFont>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlEngine>

namespace zefo {
namespace {

const QString japaneseFace = QStringLiteral("Noto Sans CJK JP");

void preferJapaneseGlyphs(bool japanese) {
    const QString family = QGuiApplication::font().family();
    QStringList substitutes = QFont::substitutes(family);
    // Taking the face out first avoids a duplicate when Japanese is applied twice and drops it for
    // the other languages.
    substitutes.removeAll(japaneseFace);
    if (japanese)
        substitutes.prepend(japaneseFace);
    // Inserting only adds to an existing list, so the old one must go for the new order to hold.
    QFont::removeSubstitutions(family);
    if (!substitutes.isEmpty())
        QFont::insertSubstitutions(family, substitutes);
}

} // namespace

void applyUiLanguage(QQmlEngine& engine, const QString& id) {
    QLocale::setDefault(QLocale(formattingLocaleFor(id)));
    preferJapaneseGlyphs(id == QLatin1String("ja"));
    // This comes last because bindings on Qt.uiLanguage re-evaluate here and should find the new
    // locale and fonts.
    engine.setUiLanguage(id);
}

Subscription followUiLanguage(LocaleStore& store, QQmlEngine& engine) {
    applyUiLanguage(engine, store.current());
    // The callback keeps a reference to the engine, which must therefore outlive the subscription.
    return store.locale().subscribe([&engine](const LocaleState& now, const LocaleState&) {
        applyUiLanguage(engine, now.locale);
    });
}

} // namespace zefo
