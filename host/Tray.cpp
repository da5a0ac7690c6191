/*
 * Shows a tray icon with a two-entry menu and turns clicks into two signals, showRequested and
 * quitRequested; acting on them is left to whoever connects.
 */
#include "Tray.h"

#include "HostConfig.h"

#include <QMenu>

namespace zefo::host {

Tray::Tray(const QIcon& icon, QObject* parent)
    : QObject(parent)
    , menu_(std::make_unique<QMenu>())
    , icon_{icon} {
    QAction* open = menu_->addAction(HostConfig::trayOpenText);
    // Object names identify the actions independently of their visible text.
    open->setObjectName(QStringLiteral("open"));
    QAction* quit = menu_->addAction(HostConfig::trayQuitText);
    quit->setObjectName(QStringLiteral("quit"));
    connect(open, &QAction::triggered, this, &Tray::showRequested);
    connect(quit, &QAction::triggered, this, &Tray::quitRequested);

    icon_.setToolTip(HostConfig::trayTooltip);
    // setContextMenu does not take ownership. menu_ is declared before icon_, so the icon is
    // destroyed first and never points to a deleted menu.
    icon_.setContextMenu(menu_.get());
    connect(&icon_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // Trigger is the left button's release; double clicks, middle clicks and the
                // context gesture are left alone.
                if (reason == QSystemTrayIcon::Trigger)
                    Q_EMIT showRequested();
            });
    icon_.show();
}

Tray::~Tray() {
    icon_.hide();
}

bool Tray::isShown() const {
    return icon_.isVisible();
}

} // namespace zefo::host
