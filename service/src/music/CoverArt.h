#pragma once

#include <QByteArray>
#include <QString>

namespace music {

// Service-relative address of the cover drawn for `seed` ([A-Za-z0-9_-]).
QString coverPath(const QString& seed);

// True when `seed` is a cover seed this service draws.
bool isCoverSeed(const QString& seed);

// A 600×600 SVG: a two-colour gradient and a few circles, colours and layout drawn from the seed.
QByteArray coverSvg(const QString& seed);

} // namespace music
