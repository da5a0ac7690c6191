/*
 * Orders two version strings by cutting each into dotted numbers and a pre-release tag, and looks
 * at the tags only when the numbers tie.
 */
#include "updates/Version.h"

#include <QStringList>

int compareVersions(const QString& a, const QString& b) {
    auto split = [](QString text) {
        text = text.trimmed();
        if (text.startsWith(QLatin1Char('v')) || text.startsWith(QLatin1Char('V')))
            text.remove(0, 1);
        const qsizetype dash = text.indexOf(QLatin1Char('-'));
        const QString preRelease = dash >= 0 ? text.mid(dash + 1) : QString();
        const QString core = (dash >= 0 ? text.left(dash) : text).section(QLatin1Char('+'), 0, 0);
        return std::pair{core.split(QLatin1Char('.')), preRelease};
    };
    const auto [coreA, preA] = split(a);
    const auto [coreB, preB] = split(b);
    // The shorter list is filled up with zeros, so "1.3" and "1.3.0" tie here.
    for (qsizetype i = 0; i < std::max(coreA.size(), coreB.size()); ++i) {
        const qlonglong x = i < coreA.size() ? coreA.at(i).toLongLong() : 0;
        const qlonglong y = i < coreB.size() ? coreB.at(i).toLongLong() : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    // With equal numbers, the version without a tag is the finished release and ranks higher.
    if (preA.isEmpty() != preB.isEmpty())
        return preA.isEmpty() ? 1 : -1;
    return QString::compare(preA, preB);
}
