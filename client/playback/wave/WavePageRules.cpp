/*
 * Computes the page's chip label, list rows and arc movement from the arguments alone, with no
 * state kept between calls.
 */
#include "WavePageRules.h"

#include "records/TrackForms.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zefo {

QStringList waveChipLabelKeys(const WaveSettings& settings) {
    QStringList keys;
    if (settings.language != WaveSettings().language)
        keys << QStringLiteral("pages.wave.language.") + settings.language;
    if (settings.mood != WaveSettings().mood)
        keys << QStringLiteral("pages.wave.mood.") + settings.mood;
    if (keys.isEmpty())
        keys << QStringLiteral("pages.wave.configure");
    return keys;
}

QString joinWaveChipLabel(const QStringList& texts) {
    return texts.join(QStringLiteral(" · "));
}

WavePageList wavePageList(const PlayerState& player, const QList<Track>& discover) {
    WavePageList list;
    list.upNext = player.isWave();
    if (list.upNext) {
        // With 10 entries and the cursor at 5, end is 10 and the list has five rows.
        const int end = std::min<int>(int(player.order.size()), player.cursor + kWavePageItems);
        for (int position = std::max(0, player.cursor); position < end; ++position) {
            // Missing entries are skipped, so a row number can differ from the position stored
            // with it.
            if (const Track* entry = player.entryAt(position))
                list.items << WavePageItem{*entry, position};
        }
        return list;
    }
    const int end = std::min<int>(int(discover.size()), kWavePageItems);
    for (int index = 0; index < end; ++index)
        list.items << WavePageItem{fullPlayerCopy(discover[index]), index};
    return list;
}

double arcPulse(double timeMs, double delayMs) {
    if (!std::isfinite(timeMs) || !std::isfinite(delayMs))
        return 0;
    double phase = std::fmod(timeMs - delayMs, kArcPulsePeriodMs);
    // fmod keeps the sign of its input: 100 ms with a 780 ms delay gives -680, wrapped to 4520,
    // which lies in the rest after the pulse.
    if (phase < 0)
        phase += kArcPulsePeriodMs;
    if (phase >= kArcPulseLengthMs)
        return 0;
    // Phase 0 gives 0, 400 gives 0.5, and 800 gives the peak of 1.
    return (1 - std::cos(2 * std::numbers::pi * phase / kArcPulseLengthMs)) / 2;
}

} // namespace zefo
