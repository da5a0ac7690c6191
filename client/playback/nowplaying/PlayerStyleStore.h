#pragma once

#include "store/Store.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace zefo {

class Preferences;

struct PlayerStyleState {
    QString style = QStringLiteral("classic"); // "classic", "pill", "card" or "card_left"
    bool operator==(const PlayerStyleState&) const = default;
};

// The four looks of the player, in the order the settings offer them.
inline const QStringList kPlayerStyles{QStringLiteral("classic"), QStringLiteral("pill"),
                                       QStringLiteral("card"), QStringLiteral("card_left")};

// The style a stored value stands for: the older "pill_only" is "pill"; a missing or
// unknown value is "classic".
QString playerStyleFromStored(const std::optional<QString>& stored);

// How the player looks on a computer, kept in `zefo.player.style`.
class PlayerStyleStore : public Store<PlayerStyleState> {
public:
    static inline const QString kPreferenceKey = QStringLiteral("zefo.player.style");

    explicit PlayerStyleStore(Preferences& preferences);

    // Stores and applies one of the four styles (other values are ignored); a failed write
    // leaves the style in force for this run.
    void setStyle(const QString& style);

private:
    Preferences& preferences_;
};

} // namespace zefo
