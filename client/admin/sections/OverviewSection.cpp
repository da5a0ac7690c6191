/*
 * Derives the values QML binds to from one loaded overview and runs a second loader for the
 * services' health beside it. Both get the token and reload together, but each keeps its own data
 * and error. The getters work from the loaders' data at each call and cache nothing.
 */
#include "OverviewSection.h"

namespace zefo {

namespace {

// First and last date of a series. Null or empty gives an empty list; a single point gives its
// date twice.
QStringList ends(const QList<ChartPoint>* points) {
    if (!points || points->isEmpty())
        return {};
    return {points->constFirst().date, points->constLast().date};
}

} // namespace

OverviewSection::OverviewSection(AdminContext& context, QObject* parent)
    : LoadedSection(
          context, [&context](QString token) { return context.service.overview(token); }, parent)
    , services_([&context](QString) { return context.service.services(); },
                [this] { emit changed(); }) {}

QList<ChartBar> OverviewSection::signupBars() const {
    const auto* points = series(&AdminOverview::signups);
    return points ? chartBars(*points) : QList<ChartBar>();
}

double OverviewSection::signupTotal() const {
    const auto* points = series(&AdminOverview::signups);
    // -1 tells "not loaded" from a loaded series that sums to 0.
    return points ? chartTotal(*points) : -1;
}

QStringList OverviewSection::signupEnds() const {
    return ends(series(&AdminOverview::signups));
}

QList<ChartBar> OverviewSection::listenBars() const {
    const auto* points = series(&AdminOverview::listens);
    return points ? chartBars(*points) : QList<ChartBar>();
}

double OverviewSection::listenTotal() const {
    const auto* points = series(&AdminOverview::listens);
    return points ? chartTotal(*points) : -1;
}

QStringList OverviewSection::listenEnds() const {
    return ends(series(&AdminOverview::listens));
}

QList<TopTrack> OverviewSection::topTracks() const {
    return loader_.data() ? loader_.data()->topTracks : QList<TopTrack>();
}

void OverviewSection::setToken(const QString& token) {
    loader_.setToken(token);
    // The status is public; it follows the token only so that nothing is asked signed out.
    services_.setToken(token);
}

// The inherited reload() would load the overview alone and leave the services as they were.
void OverviewSection::reload() {
    loader_.load();
    services_.load();
}

} // namespace zefo
