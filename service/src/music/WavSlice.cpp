/*
 * Maps device positions onto a byte range of a WAV image and has each read rendered on demand.
 */
#include "music/WavSlice.h"

#include <algorithm>

namespace music {

// Both ends are inclusive: 100 to 199 gives 100 bytes, and `last` below `first` gives an empty
// device.
WavSlice::WavSlice(std::shared_ptr<const WavImage> image, qint64 first, qint64 last)
    : m_image(std::move(image))
    , m_first(first)
    , m_length(std::max<qint64>(0, last - first + 1)) {
    open(QIODevice::ReadOnly);
}

qint64 WavSlice::readData(char* data, qint64 maxSize) {
    const qint64 at = pos();
    const qint64 wanted = std::min(maxSize, m_length - at);
    if (wanted <= 0)
        return 0;
    return m_image->read(m_first + at, wanted, data);
}

} // namespace music
