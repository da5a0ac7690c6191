#pragma once

#include <QUrl>

namespace zefo {

class ShellScreens;

inline const QUrl kWavePageView{QStringLiteral("qrc:/qt/qml/Zefo/Playback/WavePage.qml")};

// The wave page is the home screen: /overview and every path outside the route table.
void registerWavePage(ShellScreens& screens);

} // namespace zefo
