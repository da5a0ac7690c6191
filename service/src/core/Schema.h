#pragma once

#include <QSqlDatabase>

// Tables of accounts, sessions, sign-in codes, avatars, settings, listening history, jobs and
// the audit log. Idempotent.
bool createCoreSchema(const QSqlDatabase& db);
