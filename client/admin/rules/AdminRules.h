#pragma once

#include "records/AdminRecords.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zefo {

// Where a page of results sits: "{from}–{to} of {total}" and whether there is a page before
// and after. Hidden when everything fits on one page.
struct PagerRange {
    Q_GADGET
    QML_VALUE_TYPE(pagerRange)
    Q_PROPERTY(bool visible MEMBER visible)
    Q_PROPERTY(int from MEMBER from)
    Q_PROPERTY(int to MEMBER to)
    Q_PROPERTY(int total MEMBER total)
    Q_PROPERTY(bool canGoBack MEMBER canGoBack)
    Q_PROPERTY(bool canGoForward MEMBER canGoForward)
public:
    bool visible = false;
    int from = 0;
    int to = 0;
    int total = 0;
    bool canGoBack = false;
    bool canGoForward = false;
    bool operator==(const PagerRange&) const = default;
};

PagerRange pagerRange(int page, int limit, int total);

// One bar of a chart in its 300 × 100 drawing area (y grows downwards, bars stand on 100).
struct ChartBar {
    Q_GADGET
    QML_VALUE_TYPE(chartBar)
    Q_PROPERTY(double x MEMBER x)
    Q_PROPERTY(double y MEMBER y)
    Q_PROPERTY(double width MEMBER width)
    Q_PROPERTY(double height MEMBER height)
    Q_PROPERTY(bool zero MEMBER zero)
    Q_PROPERTY(QString date MEMBER date)
    Q_PROPERTY(double value MEMBER value)
public:
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool zero = false; // drawn in the zero style
    QString date;
    double value = 0;
    bool operator==(const ChartBar&) const = default;
};

inline constexpr double kChartWidth = 300;
inline constexpr double kChartHeight = 100;

QList<ChartBar> chartBars(const QList<ChartPoint>& points);
double chartTotal(const QList<ChartPoint>& points);

// What a user's page offers on that user. Nothing on the admin's own account.
struct UserControls {
    Q_GADGET
    QML_VALUE_TYPE(userControls)
    Q_PROPERTY(bool isSelf MEMBER isSelf)
    Q_PROPERTY(QString roleAction MEMBER roleAction)
    Q_PROPERTY(QString statusAction MEMBER statusAction)
    Q_PROPERTY(bool banEnabled MEMBER banEnabled)
    Q_PROPERTY(bool deleteShown MEMBER deleteShown)
    Q_PROPERTY(bool deleteEnabled MEMBER deleteEnabled)
public:
    bool isSelf = false;
    // "make_admin", "remove_admin" or "" (own account, or the user is not active).
    QString roleAction;
    // "decide" (approve or reject), "ban", "unban" or "" (own account).
    QString statusAction;
    bool banEnabled = false;    // another admin cannot be blocked
    bool deleteShown = false;   // the delete card, never on the own account
    bool deleteEnabled = false; // another admin cannot be deleted
    bool operator==(const UserControls&) const = default;
};

UserControls userControls(const AdminUser& user);

// What a job's line offers at its right.
namespace JobControl {
Q_NAMESPACE
QML_ELEMENT
enum Value { None, Progress, Retry, Cancel };
Q_ENUM_NS(Value)
} // namespace JobControl

JobControl::Value jobControl(const QString& status);
// The badge tone of a job status: "neutral", "highlight", "warning", "danger" or "accent".
QString jobTone(const QString& status);
// The fill of a running job's progress bar, 0–1.
double jobProgress(double percent);

// One line of the audit log as the console shows it.
struct AuditRow {
    Q_GADGET
    QML_VALUE_TYPE(auditRow)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString adminUsername MEMBER adminUsername)
    Q_PROPERTY(QString action MEMBER action)
    Q_PROPERTY(QString actionKey MEMBER actionKey)
    Q_PROPERTY(QString targetLabel MEMBER targetLabel)
    Q_PROPERTY(QString details MEMBER details)
    Q_PROPERTY(qint64 createdAt MEMBER createdAt)
public:
    QString id;
    QString adminUsername;
    QString action;    // as it came: shown when the catalogs hold no text for `actionKey`
    QString actionKey; // the catalog key of the action's text
    QString targetLabel;
    QString details; // "from → to", or empty
    qint64 createdAt = 0;
    bool operator==(const AuditRow&) const = default;
};

AuditRow auditRow(const AuditEntry& entry);

// One job's line: the job and what its line offers.
struct JobRow {
    Q_GADGET
    QML_VALUE_TYPE(jobRow)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString kind MEMBER kind)
    Q_PROPERTY(QString status MEMBER status)
    Q_PROPERTY(QString username MEMBER username)
    Q_PROPERTY(QString stage MEMBER stage)
    Q_PROPERTY(int attempts MEMBER attempts)
    Q_PROPERTY(int maxAttempts MEMBER maxAttempts)
    Q_PROPERTY(QString error MEMBER error)
    Q_PROPERTY(qint64 createdAt MEMBER createdAt)
    Q_PROPERTY(zefo::JobControl::Value control MEMBER control)
    Q_PROPERTY(QString tone MEMBER tone)
    Q_PROPERTY(double fill MEMBER fill)
public:
    QString id;
    QString kind;
    QString status;
    QString username;
    QString stage;
    int attempts = 0; // the attempt text shows only when above 0
    int maxAttempts = 0;
    QString error;
    qint64 createdAt = 0;
    JobControl::Value control = JobControl::None;
    QString tone;
    double fill = 0; // the progress bar of a running job, 0–1
    bool operator==(const JobRow&) const = default;
};

JobRow jobRow(const AdminJob& job);

// The catalog key of an audit action: "user.role" → "admin.audit.action.user_role".
QString auditActionKey(const QString& action);
// "user → admin" when the entry records a change, else empty.
QString auditDetails(const AuditEntry& entry);

// The section of a route's `section` parameter: one of the console's, else "overview".
QString adminSection(const QString& requested);
const QStringList& adminSections();

} // namespace zefo
