#pragma once

#include "MemoryPreferences.h"
#include "RecordingOutput.h"
#include "player/PlayerStore.h"

#include <QStringList>

// A real player store on in-memory preferences, with what it asks of the audio side
// recorded; the test reports what the output would through `reports()`.
struct PlayerRig {
    MemoryPreferences preferences;
    RecordingOutput output;
    zefo::PlayerStore store;

    explicit PlayerRig(const zefo::ServiceAccess* access = nullptr,
                       zefo::RandomIndex random = zefo::systemRandomIndex)
        : store(preferences, access, std::move(random)) {
        store.setOutput(&output);
    }

    zefo::OutputEvents& reports() { return store.outputEvents(); }
    // The current track's id, or "none".
    QString current() const {
        return store.state().track ? store.state().track->id : QStringLiteral("none");
    }
    // The queue's ids in play order.
    QString order() const {
        QStringList ids;
        for (int i = 0; i < store.state().order.size(); ++i)
            ids << store.state().entryAt(i)->id;
        return ids.join(u' ');
    }
};
