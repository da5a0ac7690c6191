#pragma once

#include "desktop/HostChannel.h"

// No desktop host: every window command succeeds and no event ever comes.
class QuietHost : public zefo::HostChannel {
public:
    zefo::HostReply invoke(const QString&, const QJsonObject&) override {
        return zefo::HostReply::success();
    }
    zefo::Subscription subscribe(const QString&, EventHandler) override { return {}; }
};
