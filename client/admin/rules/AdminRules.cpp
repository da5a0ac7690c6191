/*
 * Pure functions that turn the console's records into values its views can draw or offer: pager
 * ranges, chart bars, user controls, job lines and audit lines. jobRow and auditRow build whole
 * lines by combining the smaller rules here, so a change to one of those rules also reaches the
 * rows. Statuses are compared as exact strings, and an unknown one falls through to a default.
 * Nothing is kept between calls but the constant section list.
 */
#include "AdminRules.h"

#include <QStringList>
#include <algorithm>
#include <limits>

namespace zefo {

// Positions are 1-based and inclusive. Page 3 with limit 50 and total 120 gives from 101 and to
// 120 (150 cut to the total), with a way back and none forward. A limit of zero or less yields the
// hidden default range.
PagerRange pagerRange(int page, int limit, int total) {
    PagerRange range;
    if (limit <= 0 || total <= limit)
        return range;
    // A page below 1 counts as the first, which keeps `from` at 1 or more.
    page = qMax(1, page);
    range.visible = true;
    range.total = total;
    // In 64 bits: a reply's page and limit can be any int, and their product overflows one.
    const qint64 first = qint64(page - 1) * limit + 1;
    range.from = int(qMin<qint64>(first, std::numeric_limits<int>::max()));
    range.to = int(qMin<qint64>(qint64(page) * limit, total));
    range.canGoBack = page > 1;
    range.canGoForward = range.to < total;
    return range;
}

QList<ChartBar> chartBars(const QList<ChartPoint>& points) {
    QList<ChartBar> bars;
    if (points.isEmpty())
        return bars;
    // Starting at 1 keeps the division below defined when all values are zero, and stops fractions
    // under 1 from filling the chart.
    double largest = 1;
    for (const ChartPoint& point : points)
        largest = std::max(largest, point.value);
    // Each point gets an equal slot, with the bar centred in it: 0.19 + 0.62 + 0.19 = 1. With 30
    // points a slot is 10 wide, the bar 6.2, and the second bar starts at 11.9.
    const double slot = kChartWidth / double(points.size());
    for (qsizetype i = 0; i < points.size(); ++i) {
        const ChartPoint& point = points[i];
        ChartBar bar;
        bar.zero = point.value <= 0;
        // Small values are raised to 3 so they stay taller than the 1.5 stub of a zero: 1 against
        // a largest of 200 would otherwise be 0.5 high.
        bar.height = bar.zero ? 1.5 : std::max(3.0, point.value / largest * kChartHeight);
        bar.width = slot * 0.62;
        bar.x = slot * double(i) + slot * 0.19;
        bar.y = kChartHeight - bar.height;
        bar.date = point.date;
        bar.value = point.value;
        bars.append(bar);
    }
    return bars;
}

double chartTotal(const QList<ChartPoint>& points) {
    double total = 0;
    for (const ChartPoint& point : points)
        total += point.value;
    return total;
}

UserControls userControls(const AdminUser& user) {
    UserControls controls;
    controls.isSelf = user.isSelf;
    // The defaults are empty actions and false flags, so returning here offers nothing on the own
    // account.
    if (user.isSelf)
        return controls;
    const bool active = user.status == QLatin1String("active");
    if (active)
        controls.roleAction =
            user.isAdmin() ? QStringLiteral("remove_admin") : QStringLiteral("make_admin");
    // Any status other than pending or active, even an unknown one, gets "unban".
    controls.statusAction = user.status == QLatin1String("pending") ? QStringLiteral("decide")
                            : active                                ? QStringLiteral("ban")
                                                                    : QStringLiteral("unban");
    // An active admin still has "ban" as the action, but disabled; removing the admin role first
    // enables it.
    controls.banEnabled = active && !user.isAdmin();
    controls.deleteShown = true;
    controls.deleteEnabled = !user.isAdmin();
    return controls;
}

// Completed and unknown statuses get no control.
JobControl::Value jobControl(const QString& status) {
    if (status == QLatin1String("processing"))
        return JobControl::Progress;
    if (status == QLatin1String("failed") || status == QLatin1String("cancelled"))
        return JobControl::Retry;
    if (status == QLatin1String("pending") || status == QLatin1String("retrying"))
        return JobControl::Cancel;
    return JobControl::None;
}

QString jobTone(const QString& status) {
    if (status == QLatin1String("processing"))
        return QStringLiteral("highlight");
    if (status == QLatin1String("retrying"))
        return QStringLiteral("warning");
    if (status == QLatin1String("failed"))
        return QStringLiteral("danger");
    if (status == QLatin1String("completed"))
        return QStringLiteral("accent");
    return QStringLiteral("neutral");
}

// Converts percent to a fraction and bounds it: 45 gives 0.45, 130 gives 1 and -5 gives 0.
double jobProgress(double percent) {
    return std::clamp(percent, 0.0, 100.0) / 100.0;
}

JobRow jobRow(const AdminJob& job) {
    JobRow row;
    row.id = job.id;
    row.kind = job.kind;
    row.status = job.status;
    row.username = job.username;
    row.stage = job.stage;
    row.attempts = job.attempts;
    row.maxAttempts = job.maxAttempts;
    row.error = job.error;
    row.createdAt = job.createdAt;
    row.control = jobControl(job.status);
    row.tone = jobTone(job.status);
    row.fill = jobProgress(job.progress);
    return row;
}

QString auditActionKey(const QString& action) {
    QString key = action;
    key.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("admin.audit.action.") + key;
}

QString auditDetails(const AuditEntry& entry) {
    return entry.hasChange ? entry.from + QStringLiteral(" → ") + entry.to : QString();
}

AuditRow auditRow(const AuditEntry& entry) {
    // Filled by position, so the order must follow AuditRow's fields. All but the last are
    // strings, and swapping two of them would still compile.
    return AuditRow{
        entry.id,          entry.adminUsername, entry.action,   auditActionKey(entry.action),
        entry.targetLabel, auditDetails(entry), entry.createdAt};
}

const QStringList& adminSections() {
    static const QStringList sections{QStringLiteral("overview"), QStringLiteral("users"),
                                      QStringLiteral("requests"), QStringLiteral("jobs"),
                                      QStringLiteral("audit"),    QStringLiteral("access")};
    return sections;
}

// The match is exact and case-sensitive; an empty name also falls back.
QString adminSection(const QString& requested) {
    return adminSections().contains(requested) ? requested : QStringLiteral("overview");
}

} // namespace zefo
