#include "music/Synth.h"

#include "music/Seed.h"

#include <algorithm>
#include <cmath>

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

// sin(2π·turns) and cos(2π·turns), the whole turns taken off in double precision first: the
// float sine of an angle below 2π is several times faster than the double sine of the large
// angles a long track reaches, and as exact as a 16-bit sample can tell.
float turnSine(double turns) {
    return std::sin(float(kTwoPi * (turns - std::floor(turns))));
}
struct SineCosine {
    float sine;
    float cosine;
};
SineCosine turnSineCosine(double turns) {
    SineCosine both{};
    ::sincosf(float(kTwoPi * (turns - std::floor(turns))), &both.sine, &both.cosine);
    return both;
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
    for (size_t bar = 0; bar < m_voices.size(); ++bar) {
        const int chord = m_progression[bar];
        BarVoices& voices = m_voices[bar];
        for (int tone = 0; tone < 3; ++tone)
            voices.pad[size_t(tone)] =
                frequency(m_root + 12 + degreeOffset(chord + 2 * tone, m_minor));
        voices.bass = frequency(m_root - 12 + degreeOffset(chord, m_minor));
        for (int degree = 0; degree < int(voices.lead.size()); ++degree)
            voices.lead[size_t(degree)] =
                frequency(m_root + 24 + degreeOffset(chord + degree, m_minor));
    }
}

double Tune::sampleAt(qint64 index) const {
    const double t = double(index) / kSampleRate;
    const double beatLength = 60.0 / m_bpm;
    const double beat = t / beatLength;
    const auto bar = static_cast<qint64>(beat / 4);
    const BarVoices& voices = m_voices[static_cast<size_t>(bar % 4)];
    const double beatTime = (beat - std::floor(beat)) * beatLength;
    const double total = double(m_sampleCount) / kSampleRate;
    const bool drums = bar >= 2 && t < total - 4 * 4 * beatLength;

    double value = 0;
    // Pad: the three chord tones, a little brighter or darker per tune, breathing once per 2 bars.
    // The second and third harmonics come from one sine and cosine: sin 2x = 2 sin x cos x,
    // sin 3x = sin x (3 - 4 sin² x).
    const double breath = 0.75 + 0.25 * turnSine(t / (8 * beatLength));
    for (const double f : voices.pad) {
        const auto [s, c] = turnSineCosine(f * t);
        value += m_padLevel * breath *
                 (s + 0.5 * m_brightness * 2 * s * c + 0.25 * m_brightness * s * (3 - 4 * s * s));
    }
    // Bass: the chord root plucked on every beat.
    {
        const auto [s, c] = turnSineCosine(voices.bass * t);
        value += 0.22 * std::exp(float(-3.5 * beatTime)) * (s + 0.3 * 2 * s * c);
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
            const double turns = voices.lead[size_t(degree)] * t;
            const double attack = std::min(1.0, stepTime / 0.006);
            value += m_leadLevel * attack * std::exp(float(-5.0 * stepTime)) *
                     turnSine(turns + 1.6 * m_brightness * turnSine(turns) / kTwoPi);
        }
        if (drums && step % 2 == 1)
            value += 0.05 * std::exp(float(-90.0 * stepTime)) * noise(index, m_noiseSeed);
    }
    // Kick on every beat.
    if (drums) {
        const double turns = 48 * beatTime + (70.0 / 28.0) * (1 - std::exp(float(-28 * beatTime)));
        value += 0.38 * std::exp(float(-7.0 * beatTime)) * turnSine(turns);
    }
    const double fadeIn = std::min(1.0, t / 1.5);
    const double fadeOut = std::min(1.0, (total - t) / 3.0);
    return std::tanh(float(value * 1.1)) * std::max(0.0, std::min(fadeIn, fadeOut));
}

void Tune::render(qint64 first, qint64 count, qint16* out) const {
    for (qint64 i = 0; i < count; ++i) {
        const double sample = std::clamp(sampleAt(first + i), -1.0, 1.0);
        out[i] = static_cast<qint16>(std::lround(sample * 32000.0));
    }
}

} // namespace music
