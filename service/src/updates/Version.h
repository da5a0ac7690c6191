#pragma once

#include <QString>

// Orders semantic versions ("1.2.10" > "1.2.9"; "1.3.0-beta" < "1.3.0"; a leading "v" is
// ignored). Returns <0, 0 or >0. Unparsable parts count as 0.
int compareVersions(const QString& a, const QString& b);
