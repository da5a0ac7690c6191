/*
 * Exposes two independent loads as flat, read-only properties. The figures, charts and tracks come
 * from the inherited loader, the services from a second one declared here. Private helpers turn a
 * member pointer into a value or a series, so the check for missing data sits in one place for the
 * figures and one for the charts. All properties share the `changed` signal, so a change in either
 * loader makes QML read them again.
 */
#pragma once

#include "AdminSection.h"
#include "rules/AdminRules.h"

namespace zefo {

// Statistics, the two 30-day charts, the week's top tracks and the services' health. The
// figures are -1 until the overview has loaded.
class OverviewSection : public LoadedSection<AdminOverview> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the console")
    Q_PROPERTY(double usersTotal READ usersTotal NOTIFY changed)
    Q_PROPERTY(double usersNewWeek READ usersNewWeek NOTIFY changed)
    Q_PROPERTY(double usersPending READ usersPending NOTIFY changed)
    Q_PROPERTY(double listensToday READ listensToday NOTIFY changed)
    Q_PROPERTY(double listensWeek READ listensWeek NOTIFY changed)
    Q_PROPERTY(double listenersToday READ listenersToday NOTIFY changed)
    Q_PROPERTY(double listenersWeek READ listenersWeek NOTIFY changed)
    Q_PROPERTY(QList<zefo::ChartBar> signupBars READ signupBars NOTIFY changed)
    Q_PROPERTY(double signupTotal READ signupTotal NOTIFY changed)
    Q_PROPERTY(QStringList signupEnds READ signupEnds NOTIFY changed)
    Q_PROPERTY(QList<zefo::ChartBar> listenBars READ listenBars NOTIFY changed)
    Q_PROPERTY(double listenTotal READ listenTotal NOTIFY changed)
    Q_PROPERTY(QStringList listenEnds READ listenEnds NOTIFY changed)
    Q_PROPERTY(QList<zefo::TopTrack> topTracks READ topTracks NOTIFY changed)
    Q_PROPERTY(bool servicesLoaded READ servicesLoaded NOTIFY changed)
    Q_PROPERTY(QString servicesError READ servicesError NOTIFY changed)
    Q_PROPERTY(QList<zefo::ServiceHealth> services READ services NOTIFY changed)
public:
    explicit OverviewSection(AdminContext& context, QObject* parent = nullptr);

    // This and the next six getters differ only in the member they name; figure() handles the case
    // before loading.
    double usersTotal() const { return figure(&AdminOverview::usersTotal); }
    double usersNewWeek() const { return figure(&AdminOverview::usersNewWeek); }
    double usersPending() const { return figure(&AdminOverview::usersPending); }
    double listensToday() const { return figure(&AdminOverview::listensToday); }
    double listensWeek() const { return figure(&AdminOverview::listensWeek); }
    double listenersToday() const { return figure(&AdminOverview::listenersToday); }
    double listenersWeek() const { return figure(&AdminOverview::listenersWeek); }
    QList<ChartBar> signupBars() const;
    double signupTotal() const;
    QStringList signupEnds() const;
    QList<ChartBar> listenBars() const;
    double listenTotal() const;
    QStringList listenEnds() const;
    QList<TopTrack> topTracks() const;
    // The inherited hasData() and error() speak of the overview's loader only, so the services
    // need their own pair.
    bool servicesLoaded() const { return services_.data().has_value(); }
    QString servicesError() const { return services_.error().value_or(QString()); }
    // Empty both before loading and when the answer lists no service; servicesLoaded() tells the
    // two apart.
    QList<ServiceHealth> services() const {
        return services_.data().value_or(QList<ServiceHealth>());
    }

    // Both overrides exist to pass the call on to the second loader as well.
    void setToken(const QString& token) override;
    void reload() override;

private:
    // Reads the member that `field` points to: a loaded 0 is returned as 0, and -1 is left to mean
    // "nothing loaded".
    double figure(double AdminOverview::*field) const {
        return loader_.data() ? (*loader_.data()).*field : -1;
    }
    // The pointer leads into the loader's own data and holds only until that data changes, so
    // callers use it at once and never keep it. Null means not loaded, which differs from a loaded
    // but empty series.
    const QList<ChartPoint>* series(QList<ChartPoint> AdminOverview::*field) const {
        return loader_.data() ? &((*loader_.data()).*field) : nullptr;
    }

    // Kept apart from the inherited loader so that a failed status request does not hide the
    // statistics, or the other way round.
    SectionLoader<QList<ServiceHealth>> services_;
};

} // namespace zefo
