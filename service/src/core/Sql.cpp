/*
 * Thin helpers over Qt SQL that log failures instead of throwing. sqlRun prepares, binds and
 * executes one statement; sqlValue builds on it, and sqlSucceeded tells a failed statement from
 * one that found no rows.
 */
#include "core/Sql.h"

#include <QDebug>
#include <QSqlError>

QSqlQuery sqlRun(const QSqlDatabase& db, const QString& statement, const QVariantList& binds) {
    QSqlQuery query(db);
    // After a failed prepare the query is returned unexecuted, so next() on it gives false and
    // reading loops simply end.
    if (!query.prepare(statement)) {
        qWarning().noquote() << "SQL prepare failed:" << query.lastError().text() << statement;
        return query;
    }
    // Values fill the "?" placeholders by position, so their order must match the statement.
    for (const QVariant& bind : binds)
        query.addBindValue(bind);
    if (!query.exec())
        qWarning().noquote() << "SQL failed:" << query.lastError().text() << statement;
    return query;
}

bool sqlSucceeded(const QSqlQuery& query) {
    return query.isActive() && !query.lastError().isValid();
}

// A failed statement also gives an invalid QVariant, just like a missing row.
QVariant sqlValue(const QSqlDatabase& db, const QString& statement, const QVariantList& binds) {
    QSqlQuery query = sqlRun(db, statement, binds);
    return query.next() ? query.value(0) : QVariant();
}

// Splits at every semicolon, so no statement may contain one inside a literal or trigger body.
// Stops at the first failure; no transaction is opened here to undo the earlier statements.
bool sqlScript(const QSqlDatabase& db, const QString& script) {
    const QStringList statements = script.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& statement : statements) {
        if (statement.trimmed().isEmpty())
            continue;
        QSqlQuery query(db);
        if (!query.exec(statement)) {
            qWarning().noquote() << "SQL script failed:" << query.lastError().text() << statement;
            return false;
        }
    }
    return true;
}

// The null keeps its string type and is bound as SQL NULL.
QVariant nullIfEmpty(const QString& text) {
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

QString emptyIfNull(const QString& text) {
    return text.isNull() ? QStringLiteral("") : text;
}
