// Qt Quick Test runner for the player views, against the running service.
#include "PlayerViewsTestSupport.h"

#include <QQmlExtensionPlugin>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(Zefo_FoundationPlugin)
Q_IMPORT_QML_PLUGIN(Zefo_CataloguePlugin)
Q_IMPORT_QML_PLUGIN(Zefo_PlaybackPlugin)

using Setup = zefo::PlayerViewsTestSetup;
QUICK_TEST_MAIN_WITH_SETUP(player_views_qml, Setup)
