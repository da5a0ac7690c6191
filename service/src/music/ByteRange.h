#pragma once

#include <QByteArrayView>

namespace music {

// The outcome of reading an HTTP Range header against a body of known size.
struct ByteRange {
    enum Kind {
        Whole,         // no Range header, or one the server may ignore (several ranges)
        Partial,       // one satisfiable range: first..last, inclusive
        Unsatisfiable, // a well-formed range that starts past the end
        Malformed,     // not a "bytes=" range the server understands
    };
    Kind kind = Whole;
    qint64 first = 0;
    qint64 last = -1;

    qint64 length() const { return last - first + 1; }
};

ByteRange parseRange(QByteArrayView header, qint64 size);

} // namespace music
