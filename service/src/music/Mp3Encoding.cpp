/*
 * Turns a tune into a complete MP3 in memory with LAME. The encoder is configured first, then fed
 * one second of samples at a time, flushed, and finally asked for the info frame that replaces the
 * blank one at the start. A failure at any step gives an empty array, never a partial MP3.
 */
#include "music/Mp3Encoding.h"

#include <lame/lame.h>

#include <memory>
#include <vector>

namespace music {

namespace {

// Closes the encoder on every way out of encodeMp3, including the early returns.
struct LameDeleter {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};
using Lame = std::unique_ptr<lame_global_flags, LameDeleter>;

Lame makeEncoder() {
    Lame lame(lame_init());
    if (!lame)
        return {};
    lame_set_in_samplerate(lame.get(), Tune::kSampleRate);
    // Set equal to the input rate so that LAME does not choose another rate and resample.
    lame_set_out_samplerate(lame.get(), Tune::kSampleRate);
    lame_set_num_channels(lame.get(), 1);
    lame_set_mode(lame.get(), MONO);
    lame_set_VBR(lame.get(), vbr_off);
    lame_set_brate(lame.get(), kMp3Kbps);
    lame_set_quality(lame.get(), 7); // fast; the tunes are simple
    // Reserves the first frame for the info tag that encodeMp3 fills in at the end.
    lame_set_bWriteVbrTag(lame.get(), 1);
    // Applies the settings above, so it must follow them and precede any encoding.
    if (lame_init_params(lame.get()) < 0)
        return {};
    return lame;
}

} // namespace

QByteArray encodeMp3(const Tune& tune) {
    Lame lame = makeEncoder();
    if (!lame)
        return {};
    constexpr int kBlock = Tune::kSampleRate; // one second
    std::vector<qint16> pcm(kBlock);
    // LAME's own bound for one call: 1.25 × samples + 7200 bytes.
    std::vector<unsigned char> buffer(kBlock * 5 / 4 + 7200);
    QByteArray mp3;
    // Two spare seconds on top of the length: 180 seconds reserve 182 × 7000 = 1274000 bytes.
    mp3.reserve(qsizetype(tune.sampleCount() / Tune::kSampleRate + 2) * kMp3Kbps * 1000 / 8);
    for (qint64 first = 0; first < tune.sampleCount(); first += kBlock) {
        const int count = int(std::min<qint64>(kBlock, tune.sampleCount() - first));
        tune.render(first, count, pcm.data());
        // Mono input needs no right channel. A result of 0 is normal, as LAME holds samples back
        // until it has enough for a frame.
        const int written = lame_encode_buffer(lame.get(), pcm.data(), nullptr, count,
                                               buffer.data(), int(buffer.size()));
        if (written < 0)
            return {};
        mp3.append(reinterpret_cast<const char*>(buffer.data()), written);
    }
    // Pushes out the samples still held; the tag is only final after this.
    const int flushed = lame_encode_flush(lame.get(), buffer.data(), int(buffer.size()));
    if (flushed < 0)
        return {};
    mp3.append(reinterpret_cast<const char*>(buffer.data()), flushed);
    // The stream began with a blank info frame; now that the frame count, delay and padding are
    // known, LAME fills it in.
    const size_t tagSize = lame_get_lametag_frame(lame.get(), buffer.data(), buffer.size());
    if (tagSize == 0 || qsizetype(tagSize) > mp3.size())
        return {};
    // Overwrites in place, so the audio frames behind the tag do not move.
    std::copy_n(buffer.data(), tagSize, reinterpret_cast<unsigned char*>(mp3.data()));
    return mp3;
}

} // namespace music
