#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace music {

// A short piece of music described by a handful of numbers drawn from a seed: tempo, key, mode,
// chord progression, melody and timbre. Every sample is a pure function of its index, so any slice
// of the piece can be rendered without rendering what comes before it.
class Tune {
public:
    static constexpr int kSampleRate = 22050;

    Tune(const QString& seed, double durationSeconds);

    qint64 sampleCount() const { return m_sampleCount; }
    double bpm() const { return m_bpm; }
    int rootNote() const { return m_root; }

    // Writes `count` signed 16-bit mono samples starting at sample `first`.
    void render(qint64 first, qint64 count, qint16* out) const;

private:
    double sampleAt(qint64 index) const;

    // Frequencies per bar of the four-bar progression, worked out once: a track renders millions
    // of samples and std::pow per voice per sample was most of the time.
    struct BarVoices {
        std::array<double, 3> pad{};
        double bass = 0;
        std::array<double, 8> lead{}; // per melody degree
    };

    qint64 m_sampleCount = 0;
    double m_bpm = 100;
    int m_root = 48;
    bool m_minor = false;
    std::array<int, 4> m_progression{};
    std::array<BarVoices, 4> m_voices{};
    std::array<int, 16> m_melody{};
    double m_brightness = 0.3;
    double m_padLevel = 0.1;
    double m_leadLevel = 0.1;
    bool m_swing = false;
    quint32 m_noiseSeed = 0;
};

} // namespace music
