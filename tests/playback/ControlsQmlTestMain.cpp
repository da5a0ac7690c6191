// Qt Quick Test runner for the player controls and the catalogue's track list and tiles.
#include "TrackListTestSupport.h"

#include <QQmlExtensionPlugin>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(Zefo_FoundationPlugin)
Q_IMPORT_QML_PLUGIN(Zefo_CataloguePlugin)
Q_IMPORT_QML_PLUGIN(Zefo_PlaybackPlugin)

using Setup = zefo::TrackListTestSetup;
QUICK_TEST_MAIN_WITH_SETUP(controls_qml, Setup)
