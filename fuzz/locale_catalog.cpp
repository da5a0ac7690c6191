// A TOML locale catalog: parsed, its messages filed per language, then every message shown
// in every language with its placeholders filled, as the screens ask for them.

#include "FuzzSupport.h"

#include "MemoryPreferences.h"
#include "locale/CatalogReader.h"
#include "locale/LocaleStore.h"
#include "locale/SupportedLocales.h"

#include <QVariantMap>

using namespace zefo;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MessageTables tables;
    if (!readCatalogText(fuzz::bytesOf(data, size), QStringLiteral(":/locales/player.toml"),
                         tables))
        return 0;
    const QStringList keys = tables.keys(referenceLocale);
    for (const QString& key : keys)
        FUZZ_CHECK(key.startsWith(QLatin1String("player.")));

    MemoryPreferences preferences;
    LocaleStore store(preferences, tables, QStringLiteral("en-US"));
    const QVariantMap params{{QStringLiteral("count"), 3}, {QStringLiteral("name"), "{name}"}};
    for (const SupportedLocale& locale : supportedLocales()) {
        store.setLocale(locale.id);
        const int completeness = store.completeness(locale.id);
        FUZZ_CHECK(completeness >= 0 && completeness <= 100);
        for (const QString& key : keys) {
            FUZZ_CHECK(store.hasMessage(key));
            store.t(key, params);
        }
    }
    return 0;
}
