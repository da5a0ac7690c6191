#pragma once

#include "store/Store.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace zefo {

class Preferences;

// The four looks of the player, in the order the settings offer them.
namespace PlayerStyle {
Q_NAMESPACE
QML_ELEMENT
enum Value { Classic, Pill, Card, CardLeft };
Q_ENUM_NS(Value)
} // namespace PlayerStyle

struct PlayerStyleState {
    PlayerStyle::Value style = PlayerStyle::Classic;
    bool operator==(const PlayerStyleState&) const = default;
};

// The stored word of a style: "classic", "pill", "card" or "card_left"; "" for no style.
QString playerStyleWord(PlayerStyle::Value style);
// The style a stored value stands for: the older "pill_only" is "pill"; a missing or
// unknown value is "classic".
PlayerStyle::Value playerStyleFromStored(const std::optional<QString>& stored);

// How the player looks on a computer, kept in `zefo.player.style` by its word.
class PlayerStyleStore : public Store<PlayerStyleState> {
public:
    static inline const QString kPreferenceKey = QStringLiteral("zefo.player.style");

    explicit PlayerStyleStore(Preferences& preferences);

    // Stores and applies one of the four styles (other values are ignored); a failed write
    // leaves the style in force for this run.
    void setStyle(PlayerStyle::Value style);

private:
    Preferences& preferences_;
};

} // namespace zefo
