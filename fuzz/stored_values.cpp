// A stored preference value as the stores find it at start: the same text under every key
// the program stores, so that each reader meets what the others wrote as well as damage.

#include "PreferenceReaders.h"

using namespace zefo;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString value = QString::fromUtf8(fuzz::bytesOf(data, size));
    MemoryPreferences preferences;
    for (const QString& key : fuzz::preferenceKeys())
        preferences.set(key, value);
    fuzz::startStores(preferences);
    return 0;
}
