/*
 * Splits a multipart/form-data body into its parts, taking the boundary from the Content-Type
 * header. The result is all or nothing: a missing closing delimiter or a malformed part gives an
 * empty list, not the parts read so far.
 */
#include "profile/Multipart.h"

#include <QByteArrayView>

namespace {

// Finds name=value among the pieces between semicolons and strips surrounding quotes: form-data;
// name="cover" gives cover. Empty if absent.
QByteArray parameter(const QByteArray& header, const QByteArray& name) {
    for (QByteArray piece : header.split(';')) {
        piece = piece.trimmed();
        if (piece.size() > name.size() && piece.startsWith(name + '=')) {
            QByteArray value = piece.mid(name.size() + 1).trimmed();
            if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
                value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return {};
}

bool parsePart(QByteArrayView raw, FormPart& part) {
    // The first blank line ends the headers; later ones belong to the data, which is copied
    // unchanged.
    const qsizetype split = raw.indexOf("\r\n\r\n");
    if (split < 0)
        return false;
    const QByteArray headers = raw.first(split).toByteArray();
    part.data = raw.sliced(split + 4).toByteArray();
    for (const QByteArray& line : headers.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray key = line.first(colon).trimmed().toLower();
        // Trimming also removes the carriage return left by splitting at line feeds.
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (key == "content-disposition") {
            part.name = parameter(value, "name");
            part.fileName = parameter(value, "filename");
        } else if (key == "content-type") {
            part.contentType = value.toLower();
        }
    }
    return true;
}

} // namespace

QList<FormPart> parseMultipart(const QByteArray& contentTypeHeader, const QByteArray& body) {
    // Only this check ignores case; the boundary below is read from the original header, as it
    // must match the body exactly.
    if (!contentTypeHeader.toLower().startsWith("multipart/form-data"))
        return {};
    const QByteArray boundary = parameter(contentTypeHeader, "boundary");
    if (boundary.isEmpty() || boundary.size() > 200)
        return {};
    const QByteArray delimiter = "--" + boundary;
    QList<FormPart> parts;
    qsizetype position = body.indexOf(delimiter);
    while (position >= 0) {
        const qsizetype start = position + delimiter.size();
        if (body.mid(start, 2) == "--")
            return parts; // closing delimiter
        if (body.mid(start, 2) != "\r\n")
            return {};
        // The line break before a delimiter belongs to it, not to the data, so it is part of the
        // search.
        const qsizetype next = body.indexOf("\r\n" + delimiter, start + 2);
        if (next < 0)
            return {};
        FormPart part;
        if (!parsePart(QByteArrayView(body).sliced(start + 2, next - start - 2), part))
            return {};
        parts << part;
        // Skips that line break, so position again points at the delimiter itself.
        position = next + 2;
    }
    return {};
}
