#pragma once

#include "MessageTables.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace zefo {

// The catalogs compiled into the client: ":/locales/<area>.toml", sorted by area.
QStringList bundledCatalogPaths();

// The area of a catalog file: its name after the last "/", without ".toml".
QString catalogArea(const QString& path);

// Reads one TOML catalog (a file path or a ":/" resource) into `tables`. Every table with
// a string member `en` is a message stored under "<area>.<dotted path>" for each supported
// locale whose member is a string; other tables are descended into, other values ignored.
// A file that cannot be read or parsed is logged as "Failed to parse <path>: <error>" and
// adds nothing. Returns whether the file was read.
bool readCatalog(const QString& path, MessageTables& tables);
// The same for a catalog's text already read; `path` gives its area and names it in the log.
bool readCatalogText(QByteArrayView text, const QString& path, MessageTables& tables);

// Reads the files in order, skipping the broken ones.
MessageTables readCatalogs(const QStringList& paths);

} // namespace zefo
