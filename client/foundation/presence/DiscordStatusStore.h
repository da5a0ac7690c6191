#pragma once

#include "store/Store.h"

#include <QString>

namespace zefo {

class Preferences;

struct DiscordStatusState {
    bool enabled = true; // whether the playing track shows as the Discord activity
    QString appId;       // the Discord application id it shows under (a build setting)
    bool operator==(const DiscordStatusState&) const = default;
};

// The listener's Discord status switch. Read once from `zefo.discord.enabled`: only the
// exact text "false" turns it off, so a fresh installation shows the status.
class DiscordStatusStore : public Store<DiscordStatusState> {
public:
    static inline const QString kPreferenceKey = QStringLiteral("zefo.discord.enabled");
    // Kept by older versions; deleted at every start and never read.
    static inline const QString kObsoleteAppIdKey = QStringLiteral("zefo.discord.app_id");

    DiscordStatusStore(Preferences& preferences, QString appId);

    void setEnabled(bool value);

private:
    Preferences& preferences_;
};

} // namespace zefo
