#pragma once

#include <QByteArrayView>

namespace music {

// The outcome of reading an HTTP Range header against a body of known size.
struct ByteRange {
    enum Kind {
        // No Range header, or one HTTP says to ignore: another unit, an invalid range (not
        // numbers, last before first) or several ranges.
        Whole,
        Partial,       // one satisfiable range: first..last, inclusive
        Unsatisfiable, // a well-formed range that starts past the end
    };
    Kind kind = Whole;
    qint64 first = 0;
    qint64 last = -1;

    qint64 length() const { return last - first + 1; }
};

ByteRange parseRange(QByteArrayView header, qint64 size);

} // namespace music
