/*
 * Fixed names, sizes and tray texts that the rest of the host reads as static members, so no
 * instance is needed.
 */
#pragma once

#include <QSize>
#include <QString>

namespace zefo::host {

// The host's static configuration, compiled in.
struct HostConfig {
    static inline const QString productName = QStringLiteral("zefo");
    // ZEFO_VERSION has to be defined by the build as a quoted string literal, because
    // QStringLiteral accepts nothing else.
    static inline const QString version = QStringLiteral(ZEFO_VERSION);
    static inline const QString identifier = QStringLiteral("zefoplus.zefo.desktop");
    static inline const QString scheme = QStringLiteral("zefo");
    static inline const QString mainWindowLabel = QStringLiteral("main");
    static inline const QString windowTitle = QStringLiteral("ZEFO");
    static constexpr QSize initialSize{1100, 700};
    static constexpr QSize minimumSize{960, 640};
    static inline const QString trayTooltip = QStringLiteral("ZEFO");
    static inline const QString trayOpenText = QStringLiteral("Открыть ZEFO");
    static inline const QString trayQuitText = QStringLiteral("Выйти");
};

} // namespace zefo::host
