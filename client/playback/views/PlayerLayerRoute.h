#pragma once

#include <QUrl>

namespace zefo {

class ShellScreens;

inline const QUrl kPlayerLayerView{QStringLiteral("qrc:/qt/qml/Zefo/Playback/PlayerLayer.qml")};

// The player bar and the full-screen player over every signed-in screen.
void registerPlayerLayer(ShellScreens& screens);

} // namespace zefo
