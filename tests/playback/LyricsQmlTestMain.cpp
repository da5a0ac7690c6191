// Qt Quick Test runner for the lyrics panel, against the running service.
#include "LyricsTestSupport.h"

#include <QQmlExtensionPlugin>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(Zefo_FoundationPlugin)
Q_IMPORT_QML_PLUGIN(Zefo_PlaybackPlugin)

using Setup = zefo::LyricsTestSetup;
QUICK_TEST_MAIN_WITH_SETUP(lyrics_panel_qml, Setup)
