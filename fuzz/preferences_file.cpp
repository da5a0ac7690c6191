// The preferences file as the program finds it at start (a damaged or hand-edited INI file
// included): read, salvaged when broken, its values then read by every store, and what is
// written back read again unchanged.

#include "PreferenceReaders.h"

#include "prefs/PreferencesFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace zefo;

namespace {

// Removed as the run ends.
const QTemporaryDir& workDir() {
    static const QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/zefo-fuzz-prefs-XXXXXX"));
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::startApplication(argc, argv);
    return workDir().isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A new name each time: QSettings keeps what it parsed per path.
    static quint64 run = 0;
    const QString path = workDir().filePath(QStringLiteral("preferences-%1.ini").arg(++run));
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const PreferencesFileContents contents = readPreferencesFile(path);

    MemoryPreferences preferences;
    for (auto it = contents.values.cbegin(); it != contents.values.cend(); ++it)
        preferences.set(it.key(), it.value());
    fuzz::startStores(preferences);

    const QString written = path + QStringLiteral(".written");
    FUZZ_CHECK(writePreferencesFile(written, contents.values));
    const PreferencesFileContents again = readPreferencesFile(written);
    FUZZ_CHECK(!again.damaged);
    FUZZ_CHECK(again.values == contents.values);

    for (const QString& leftover : {path, path + QStringLiteral(".damaged"), written})
        QFile::remove(leftover);
    return 0;
}
