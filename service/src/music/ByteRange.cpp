#include "music/ByteRange.h"

#include <QByteArray>

#include <optional>

namespace music {

namespace {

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
    const QByteArray text = QByteArray(header.data(), header.size()).trimmed();
    if (text.isEmpty())
        return {ByteRange::Whole, 0, size - 1};
    if (!text.startsWith("bytes="))
        return {ByteRange::Malformed};
    const QByteArray rangeSet = text.mid(6).trimmed();
    if (rangeSet.contains(','))
        return {ByteRange::Whole, 0, size - 1};
    const qsizetype dash = rangeSet.indexOf('-');
    if (dash < 0)
        return {ByteRange::Malformed};
    const QByteArray firstText = rangeSet.left(dash).trimmed();
    const QByteArray lastText = rangeSet.mid(dash + 1).trimmed();

    if (firstText.isEmpty()) { // suffix: the last N bytes
        const auto suffix = parseCount(lastText);
        if (!suffix)
            return {ByteRange::Malformed};
        if (*suffix == 0 || size == 0)
            return {ByteRange::Unsatisfiable};
        return {ByteRange::Partial, std::max<qint64>(0, size - *suffix), size - 1};
    }
    const auto first = parseCount(firstText);
    if (!first)
        return {ByteRange::Malformed};
    qint64 last = size - 1;
    if (!lastText.isEmpty()) {
        const auto parsed = parseCount(lastText);
        if (!parsed || *parsed < *first)
            return {ByteRange::Malformed};
        last = std::min(*parsed, size - 1);
    }
    if (*first >= size)
        return {ByteRange::Unsatisfiable};
    return {ByteRange::Partial, *first, last};
}

} // namespace music
