#include "music/Synth.h"

#include "music/Seed.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace music {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};
constexpr std::array<std::array<int, 4>, 4> kMajorProgressions{
    {{0, 4, 5, 3}, {0, 5, 3, 4}, {0, 3, 4, 3}, {5, 3, 0, 4}}};
constexpr std::array<std::array<int, 4>, 4> kMinorProgressions{
    {{0, 5, 2, 6}, {0, 3, 4, 0}, {0, 6, 5, 6}, {0, 5, 3, 4}}};

double frequency(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Semitone offset of a scale degree (which may run past one octave) above the key's root.
int degreeOffset(int degree, bool minor) {
    const auto& scale = minor ? kMinor : kMajor;
    const int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
    return scale[static_cast<size_t>(degree - octave * 7)] + 12 * octave;
}

double noise(qint64 index, quint32 seed) {
    auto x = static_cast<quint32>(index) * 2654435761U ^ seed;
    x ^= x >> 15;
    x *= 0x2C1B3C6DU;
    x ^= x >> 12;
    return (x & 0xFFFF) / 32768.0 - 1.0;
}

} // namespace

Tune::Tune(const QString& seed, double durationSeconds) {
    SeededRandom random(seed);
    m_sampleCount = static_cast<qint64>(std::max(1.0, durationSeconds) * kSampleRate);
    m_bpm = random.between(78, 138);
    m_root = random.between(45, 56);
    m_minor = random.below(2) == 1;
    m_progression = (m_minor ? kMinorProgressions : kMajorProgressions)[random.below(4)];
    for (int& step : m_melody)
        step = random.below(5) == 0 ? -1 : random.below(8);
    m_brightness = 0.15 + random.unit() * 0.85;
    m_padLevel = 0.05 + random.unit() * 0.05;
    m_leadLevel = 0.07 + random.unit() * 0.07;
    m_swing = random.below(3) == 0;
    m_noiseSeed = static_cast<quint32>(random.next());
}

double Tune::sampleAt(qint64 index) const {
    const double t = double(index) / kSampleRate;
    const double beatLength = 60.0 / m_bpm;
    const double beat = t / beatLength;
    const auto bar = static_cast<qint64>(beat / 4);
    const int chord = m_progression[static_cast<size_t>(bar % 4)];
    const double beatTime = (beat - std::floor(beat)) * beatLength;
    const double total = double(m_sampleCount) / kSampleRate;
    const bool drums = bar >= 2 && t < total - 4 * 4 * beatLength;

    double value = 0;
    // Pad: the three chord tones, a little brighter or darker per tune, breathing once per 2 bars.
    const double breath = 0.75 + 0.25 * std::sin(kTwoPi * t / (8 * beatLength));
    for (int tone = 0; tone < 3; ++tone) {
        const double f = frequency(m_root + 12 + degreeOffset(chord + 2 * tone, m_minor));
        const double phase = kTwoPi * f * t;
        value += m_padLevel * breath *
                 (std::sin(phase) + 0.5 * m_brightness * std::sin(2 * phase) +
                  0.25 * m_brightness * std::sin(3 * phase));
    }
    // Bass: the chord root plucked on every beat.
    {
        const double f = frequency(m_root - 12 + degreeOffset(chord, m_minor));
        const double phase = kTwoPi * f * t;
        value += 0.22 * std::exp(-3.5 * beatTime) * (std::sin(phase) + 0.3 * std::sin(2 * phase));
    }
    // Lead: an eighth-note melody over the chord, FM timbre set by the tune's brightness.
    {
        double eighth = beat * 2;
        if (m_swing && static_cast<qint64>(eighth) % 2 == 1)
            eighth -= 0.16;
        const auto step = static_cast<qint64>(std::floor(eighth));
        const double stepTime = (eighth - double(step)) * beatLength / 2;
        const int degree = m_melody[static_cast<size_t>((step + bar * 3) % 16)];
        if (degree >= 0 && bar >= 1) {
            const double f = frequency(m_root + 24 + degreeOffset(chord + degree, m_minor));
            const double phase = kTwoPi * f * t;
            const double attack = std::min(1.0, stepTime / 0.006);
            value += m_leadLevel * attack * std::exp(-5.0 * stepTime) *
                     std::sin(phase + 1.6 * m_brightness * std::sin(phase));
        }
        if (drums && step % 2 == 1)
            value += 0.05 * std::exp(-90.0 * stepTime) * noise(index, m_noiseSeed);
    }
    // Kick on every beat.
    if (drums) {
        const double phase =
            kTwoPi * (48 * beatTime + (70.0 / 28.0) * (1 - std::exp(-28 * beatTime)));
        value += 0.38 * std::exp(-7.0 * beatTime) * std::sin(phase);
    }
    const double fadeIn = std::min(1.0, t / 1.5);
    const double fadeOut = std::min(1.0, (total - t) / 3.0);
    return std::tanh(value * 1.1) * std::max(0.0, std::min(fadeIn, fadeOut));
}

void Tune::render(qint64 first, qint64 count, char* out) const {
    for (qint64 i = 0; i < count; ++i) {
        const double sample = std::clamp(sampleAt(first + i), -1.0, 1.0);
        qToLittleEndian<qint16>(static_cast<qint16>(std::lround(sample * 32000.0)), out + i * 2);
    }
}

WavImage::WavImage(Tune tune)
    : m_tune(std::move(tune)) {
    const auto dataBytes = static_cast<quint32>(m_tune.sampleCount() * 2);
    m_header.resize(kHeaderSize);
    char* h = m_header.data();
    auto put32 = [&](int at, quint32 v) { qToLittleEndian<quint32>(v, h + at); };
    auto put16 = [&](int at, quint16 v) { qToLittleEndian<quint16>(v, h + at); };
    std::memcpy(h, "RIFF", 4);
    put32(4, 36 + dataBytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1); // PCM
    put16(22, 1); // mono
    put32(24, Tune::kSampleRate);
    put32(28, Tune::kSampleRate * 2);
    put16(32, 2);
    put16(34, 16);
    std::memcpy(h + 36, "data", 4);
    put32(40, dataBytes);
}

qint64 WavImage::read(qint64 offset, qint64 length, char* out) const {
    length = std::max<qint64>(0, std::min(length, size() - offset));
    qint64 written = 0;
    while (written < length && offset + written < kHeaderSize) {
        out[written] = m_header.at(offset + written);
        ++written;
    }
    if (written == length)
        return written;
    // Samples are two bytes; render whole samples and copy the wanted bytes out of them.
    const qint64 dataOffset = offset + written - kHeaderSize;
    const qint64 firstSample = dataOffset / 2;
    const qint64 lastSample = (dataOffset + (length - written) - 1) / 2;
    QByteArray buffer((lastSample - firstSample + 1) * 2, Qt::Uninitialized);
    m_tune.render(firstSample, lastSample - firstSample + 1, buffer.data());
    std::memcpy(out + written, buffer.constData() + (dataOffset % 2), length - written);
    return length;
}

} // namespace music
