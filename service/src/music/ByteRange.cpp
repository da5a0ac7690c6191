/*
 * Reads an HTTP Range header into a byte range, without touching the body. Malformed or
 * unsupported headers give Whole.
 */
#include "music/ByteRange.h"

#include <QByteArray>

#include <optional>

namespace music {

namespace {

// Takes digits only, so signs are refused. Eighteen digits always fit in a qint64.
std::optional<qint64> parseCount(QByteArrayView text) {
    if (text.isEmpty() || text.size() > 18)
        return std::nullopt;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    return QByteArray(text.data(), text.size()).toLongLong();
}

} // namespace

ByteRange parseRange(QByteArrayView header, qint64 size) {
    // For an empty body `last` is -1, which makes length() 0.
    const ByteRange whole{ByteRange::Whole, 0, size - 1};
    const QByteArray text = QByteArray(header.data(), header.size()).trimmed();
    const QByteArray unit = QByteArrayLiteral("bytes=");
    // Range units compare without regard to case.
    if (text.size() <= unit.size() || qstrnicmp(text.constData(), unit.constData(), unit.size()))
        return whole;
    const QByteArray rangeSet = text.mid(unit.size()).trimmed();
    if (rangeSet.contains(','))
        return whole;
    const qsizetype dash = rangeSet.indexOf('-');
    if (dash < 0)
        return whole;
    const QByteArray firstText = rangeSet.left(dash).trimmed();
    const QByteArray lastText = rangeSet.mid(dash + 1).trimmed();

    if (firstText.isEmpty()) { // suffix: the last N bytes
        const auto suffix = parseCount(lastText);
        if (!suffix)
            return whole;
        if (*suffix == 0 || size == 0)
            return {ByteRange::Unsatisfiable};
        // With size 1000, "bytes=-200" gives 800..999; a suffix longer than the body gives all of
        // it.
        return {ByteRange::Partial, std::max<qint64>(0, size - *suffix), size - 1};
    }
    const auto first = parseCount(firstText);
    if (!first)
        return whole;
    qint64 last = size - 1;
    if (!lastText.isEmpty()) {
        const auto parsed = parseCount(lastText);
        // Checked before clamping, so a reversed range is ignored even when it starts past the
        // end.
        if (!parsed || *parsed < *first)
            return whole;
        // With size 1000, "bytes=900-2000" gives 900..999.
        last = std::min(*parsed, size - 1);
    }
    // Also catches every start in an empty body.
    if (*first >= size)
        return {ByteRange::Unsatisfiable};
    return {ByteRange::Partial, *first, last};
}

} // namespace music
