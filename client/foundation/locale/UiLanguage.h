#pragma once

#include "LocaleStore.h"

class QQmlEngine;

namespace zefo {

// Makes the whole UI speak `id`: QLocale's default becomes the formatting locale (so
// number and date formatting follow), the engine's Qt.uiLanguage becomes the id, and for
// Japanese the application font falls back to a Japanese CJK face first, so that Han
// characters take their Japanese shapes.
void applyUiLanguage(QQmlEngine& engine, const QString& id);

// Applies the current language now and again on every change. Call it before the first
// screen is loaded and before the QML facade is created, so the language is in place
// when bindings re-evaluate.
Subscription followUiLanguage(LocaleStore& store, QQmlEngine& engine);

} // namespace zefo
