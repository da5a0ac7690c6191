// Qt Quick Test runner for the queue panel.
#include "QueueTestSupport.h"

#include <QQmlExtensionPlugin>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(Zefo_FoundationPlugin)
Q_IMPORT_QML_PLUGIN(Zefo_PlaybackPlugin)

using Setup = zefo::QueueTestSetup;
QUICK_TEST_MAIN_WITH_SETUP(queue_panel_qml, Setup)
