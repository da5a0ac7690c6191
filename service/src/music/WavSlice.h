#pragma once

#include "music/Synth.h"

#include <QIODevice>

#include <memory>

namespace music {

// A read-only device over bytes first..last of a WAV image, rendered as they are read, so a
// Range reply never holds more than one read's worth of audio.
class WavSlice : public QIODevice {
    Q_OBJECT
public:
    WavSlice(std::shared_ptr<const WavImage> image, qint64 first, qint64 last);

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_length; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::shared_ptr<const WavImage> m_image;
    qint64 m_first;
    qint64 m_length;
};

} // namespace music
