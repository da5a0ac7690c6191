// Qt Quick Test runner for the primitives and the shell.
#include "ShellTestSupport.h"

#include <QQmlExtensionPlugin>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(Zefo_FoundationPlugin)

using Setup = zefo::ShellTestSetup;
QUICK_TEST_MAIN_WITH_SETUP(shell_qml, Setup)
