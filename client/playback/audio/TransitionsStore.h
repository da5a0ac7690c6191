#pragma once

#include "store/Store.h"

#include <QString>

namespace zefo {

class Preferences;

struct TransitionsState {
    QString mode = QStringLiteral("smart"); // "smart", "off", "2", "4" or "8"
    bool operator==(const TransitionsState&) const = default;
};

// The listener's choice of transitions between tracks, kept in `zefo.player.transitions`.
class TransitionsStore : public Store<TransitionsState> {
public:
    static inline const QString kPreferenceKey = QStringLiteral("zefo.player.transitions");

    // Reads the stored mode; a missing, unreadable or unknown value gives "smart".
    explicit TransitionsStore(Preferences& preferences);

    // Stores and applies one of the five modes (other values are ignored); a failed write
    // leaves the mode in force for this run.
    void setMode(const QString& mode);

private:
    Preferences& preferences_;
};

} // namespace zefo
