#pragma once

#include <QByteArray>
#include <QList>

// One part of a multipart/form-data body.
struct FormPart {
    QByteArray name;        // from Content-Disposition
    QByteArray fileName;    // from Content-Disposition, may be empty
    QByteArray contentType; // lower-cased, may be empty
    QByteArray data;
};

// Splits a multipart/form-data body using the boundary of `contentTypeHeader`. Returns an
// empty list for a malformed body or a header without a boundary.
QList<FormPart> parseMultipart(const QByteArray& contentTypeHeader, const QByteArray& body);
