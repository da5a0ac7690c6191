#pragma once

#include <QString>

#include <cstdint>

namespace music {

// FNV-1a over the UTF-8 bytes: a stable 64-bit seed for any text, the same in every run.
inline quint64 seedOf(const QString& text) {
    quint64 hash = 14695981039346656037ULL;
    for (const char byte : text.toUtf8()) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 1099511628211ULL;
    }
    return hash;
}

// SplitMix64: a small deterministic generator for demo data and tunes.
class SeededRandom {
public:
    explicit SeededRandom(quint64 seed)
        : m_state(seed) {}
    explicit SeededRandom(const QString& seed)
        : m_state(seedOf(seed)) {}

    quint64 next() {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Uniform in [0, bound).
    int below(int bound) { return bound <= 0 ? 0 : static_cast<int>(next() % quint64(bound)); }
    // Uniform in [low, high].
    int between(int low, int high) { return low + below(high - low + 1); }
    double unit() { return double(next() >> 11) / double(1ULL << 53); }
    template <typename List> const auto& pick(const List& list) {
        return list[below(int(list.size()))];
    }

private:
    quint64 m_state;
};

} // namespace music
