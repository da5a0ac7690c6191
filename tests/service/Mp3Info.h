#pragma once

#include <QByteArray>

#include <array>
#include <optional>

// What the first frame of an MP3 stream says: its format and, from the Xing/LAME info tag a
// player reads, how many samples the stream really holds once the encoder's delay and padding
// are trimmed.
namespace mp3 {

struct StreamInfo {
    int mpegVersion = 0; // 1, 2 or 25 (2.5)
    int layer = 0;
    int kbps = 0;
    int sampleRate = 0;
    int channels = 0;
    QByteArray tag;    // "Info" (constant bit rate) or "Xing"
    qint64 frames = 0; // audio frames after the info frame
    int delay = 0;     // samples the encoder put before the audio
    int padding = 0;   // and after it

    int samplesPerFrame() const { return layer == 3 && mpegVersion != 1 ? 576 : 1152; }
    // What a decoder plays: the frames less the encoder's delay and padding.
    qint64 samples() const { return frames * samplesPerFrame() - delay - padding; }
    double seconds() const { return sampleRate ? double(samples()) / sampleRate : -1; }
    // What libavformat 5.1 (and so libmpv) announces as the duration before playing: every
    // frame, the padding included, although it plays only seconds().
    double framesSeconds() const {
        return sampleRate ? double(frames * samplesPerFrame()) / sampleRate : -1;
    }
};

// Reads the header of the frame at the start of `head` and its info tag; nothing when `head`
// does not start with an MPEG layer III frame holding a LAME info tag.
inline std::optional<StreamInfo> readStreamInfo(const QByteArray& head) {
    const auto byte = [&head](qsizetype at) { return int(quint8(head.at(at))); };
    if (head.size() < 4 || byte(0) != 0xFF || (byte(1) & 0xE0) != 0xE0)
        return std::nullopt;
    StreamInfo info;
    const int versionBits = (byte(1) >> 3) & 3;
    info.mpegVersion = versionBits == 3 ? 1 : versionBits == 2 ? 2 : versionBits == 0 ? 25 : 0;
    info.layer = 4 - ((byte(1) >> 1) & 3);
    if (info.mpegVersion == 0 || info.layer != 3)
        return std::nullopt;
    constexpr std::array<int, 15> kMpeg1{0,   32,  40,  48,  56,  64,  80, 96,
                                         112, 128, 160, 192, 224, 256, 320};
    constexpr std::array<int, 15> kMpeg2{0,  8,  16, 24,  32,  40,  48, 56,
                                         64, 80, 96, 112, 128, 144, 160};
    const int rateIndex = byte(2) >> 4;
    const int frequencyIndex = (byte(2) >> 2) & 3;
    if (rateIndex == 15 || frequencyIndex == 3)
        return std::nullopt;
    info.kbps = (info.mpegVersion == 1 ? kMpeg1 : kMpeg2)[size_t(rateIndex)];
    constexpr std::array<int, 3> kMpeg1Rates{44100, 48000, 32000};
    info.sampleRate = kMpeg1Rates[size_t(frequencyIndex)] / (info.mpegVersion == 1   ? 1
                                                             : info.mpegVersion == 2 ? 2
                                                                                     : 4);
    info.channels = (byte(3) >> 6) == 3 ? 1 : 2;

    const bool crc = (byte(1) & 1) == 0;
    const int sideInfo =
        info.mpegVersion == 1 ? (info.channels == 1 ? 17 : 32) : (info.channels == 1 ? 9 : 17);
    qsizetype at = 4 + (crc ? 2 : 0) + sideInfo;
    const auto big32 = [&](qsizetype from) {
        return (qint64(byte(from)) << 24) | (byte(from + 1) << 16) | (byte(from + 2) << 8) |
               byte(from + 3);
    };
    if (head.size() < at + 8)
        return std::nullopt;
    info.tag = head.mid(at, 4);
    if (info.tag != "Info" && info.tag != "Xing")
        return std::nullopt;
    const qint64 flags = big32(at + 4);
    at += 8;
    if (flags & 1) {
        if (head.size() < at + 4)
            return std::nullopt;
        info.frames = big32(at);
        at += 4;
    }
    at += (flags & 2 ? 4 : 0) + (flags & 4 ? 100 : 0) + (flags & 8 ? 4 : 0);
    // The LAME extension: encoder name (9 bytes), then delay and padding, 12 bits each, 21
    // bytes in.
    if (head.size() < at + 24 || !head.mid(at, 4).startsWith("LAME"))
        return std::nullopt;
    info.delay = (byte(at + 21) << 4) | (byte(at + 22) >> 4);
    info.padding = ((byte(at + 22) & 0x0F) << 8) | byte(at + 23);
    return info;
}

} // namespace mp3
