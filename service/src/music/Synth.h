#pragma once

#include <QByteArray>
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

    // Writes `count` little-endian signed 16-bit mono samples starting at sample `first`.
    void render(qint64 first, qint64 count, char* out) const;

private:
    double sampleAt(qint64 index) const;

    qint64 m_sampleCount = 0;
    double m_bpm = 100;
    int m_root = 48;
    bool m_minor = false;
    std::array<int, 4> m_progression{};
    std::array<int, 16> m_melody{};
    double m_brightness = 0.3;
    double m_padLevel = 0.1;
    double m_leadLevel = 0.1;
    bool m_swing = false;
    quint32 m_noiseSeed = 0;
};

// A WAV (RIFF, PCM 16-bit mono) rendering of a tune, addressed by byte offset.
class WavImage {
public:
    explicit WavImage(Tune tune);

    qint64 size() const { return kHeaderSize + m_tune.sampleCount() * 2; }
    // Copies `length` bytes starting at byte `offset` into `out`; returns how many were written.
    qint64 read(qint64 offset, qint64 length, char* out) const;

    static constexpr qint64 kHeaderSize = 44;

private:
    Tune m_tune;
    QByteArray m_header;
};

} // namespace music
