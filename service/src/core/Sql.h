#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

// Runs one parameterised statement; failures are logged and leave the query inactive.
QSqlQuery sqlRun(const QSqlDatabase& db, const QString& statement, const QVariantList& binds = {});

// Whether a statement run by sqlRun did its work; when not, sqlRun has logged why.
bool sqlSucceeded(const QSqlQuery& query);

// First column of the first row, or an invalid QVariant when there is no row.
QVariant sqlValue(const QSqlDatabase& db, const QString& statement, const QVariantList& binds = {});

// Runs statements separated by ';' (schema scripts without parameters).
bool sqlScript(const QSqlDatabase& db, const QString& script);

// Null for an empty string or a zero id, for nullable columns.
QVariant nullIfEmpty(const QString& text);
// Never null, for NOT NULL text columns: a missing text is stored as empty.
QString emptyIfNull(const QString& text);
