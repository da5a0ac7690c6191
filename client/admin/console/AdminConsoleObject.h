#pragma once

#include "qmlsupport/QmlSingleton.h"
#include "rules/AdminFormat.h"
#include "sections/AccessSection.h"
#include "sections/JobsSection.h"
#include "sections/OverviewSection.h"
#include "sections/RequestsSection.h"
#include "sections/UserPageSection.h"
#include "sections/UsersSection.h"
#include "session/SessionState.h"
#include "store/Store.h"
#include "store/Subscription.h"

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace zefo {

class NavigationHistory;

// The administration console, the singleton `AdminConsole`: whether the signed-in account may
// use it, the section and the opened user (both read from the route "/admin?section=…&user=…",
// so history restores them), the pending-requests flag, and the sections. While the console's
// page is shown, its open section (or user page) reloads on entry, every 15 s, and when the
// window gets focus.
class AdminConsoleObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AdminConsole)
    QML_SINGLETON
    Q_PROPERTY(bool isAdmin READ isAdmin NOTIFY accountChanged)
    Q_PROPERTY(QString section READ section NOTIFY placeChanged)
    Q_PROPERTY(QString userId READ userId NOTIFY placeChanged)
    Q_PROPERTY(QStringList sections READ sections CONSTANT)
    Q_PROPERTY(bool hasPending READ hasPending NOTIFY hasPendingChanged)
    Q_PROPERTY(zefo::OverviewSection* overview READ overview CONSTANT)
    Q_PROPERTY(zefo::UsersSection* users READ users CONSTANT)
    Q_PROPERTY(zefo::UserPageSection* userPage READ userPage CONSTANT)
    Q_PROPERTY(zefo::AccessSection* access READ access CONSTANT)
    Q_PROPERTY(zefo::RequestsSection* requests READ requests CONSTANT)
    Q_PROPERTY(zefo::JobsSection* jobs READ jobs CONSTANT)
    Q_PROPERTY(zefo::AuditSection* audit READ audit CONSTANT)
public:
    static constexpr int kRefreshMs = 15000;

    AdminConsoleObject(AdminService& service, Store<SessionState>& session,
                       NavigationHistory& history, QObject* parent = nullptr);
    ~AdminConsoleObject() override;

    static AdminConsoleObject* create(QQmlEngine*, QJSEngine*) {
        return QmlSingleton<AdminConsoleObject>::get();
    }

    bool isAdmin() const { return isAdmin_; }
    QString section() const { return section_; }
    QString userId() const { return userId_; }
    QStringList sections() const;
    bool hasPending() const { return hasPending_; }
    OverviewSection* overview() { return &overview_; }
    UsersSection* users() { return &users_; }
    UserPageSection* userPage() { return &userPage_; }
    AccessSection* access() { return &access_; }
    RequestsSection* requests() { return &requests_; }
    JobsSection* jobs() { return &jobs_; }
    AuditSection* audit() { return &audit_; }
    bool isShown() const { return shown_; }
    QTimer& refreshTimer() { return refresh_; }

    Q_INVOKABLE void openSection(const QString& section);
    Q_INVOKABLE void openUser(const QString& id);
    Q_INVOKABLE void closeUser();
    // The console's page is on screen (in a window that is not hidden or minimised), or not.
    Q_INVOKABLE void setShown(bool shown);
    // The window got focus.
    Q_INVOKABLE void windowFocused();
    // A section or the user page changed something: the pending check runs again.
    Q_INVOKABLE void reportChange() { checkPending(); }

Q_SIGNALS:
    void accountChanged();
    void placeChanged();
    void hasPendingChanged();

private:
    AdminSection& current();
    void followAccount();
    void followRoute();
    void reloadCurrent();
    QCoro::Task<> checkPending();
    QString address(const QString& section, const QString& user) const;

    AdminService& service_;
    Store<SessionState>& session_;
    NavigationHistory& history_;
    AdminContext context_;
    OverviewSection overview_;
    UsersSection users_;
    UserPageSection userPage_;
    AccessSection access_;
    RequestsSection requests_;
    JobsSection jobs_;
    AuditSection audit_;
    QString token_;
    QString selfId_;
    bool isAdmin_ = false;
    bool inConsole_ = false;
    QString section_ = QStringLiteral("overview");
    QString userId_;
    bool shown_ = false;
    bool hasPending_ = false;
    quint64 pendingCheck_ = 0;
    QTimer refresh_;
    Subscription followSession_;
    Subscription followHistory_;
};

// The console's parts as the composition root builds them.
class AdminConsole {
public:
    AdminConsole(ApiClient& api, Store<SessionState>& session, NavigationHistory& history,
                 LocaleStore& locale);

    AdminService& service() { return service_; }
    AdminFormat& format() { return format_; }
    AdminConsoleObject& console() { return console_; }

private:
    AdminService service_;
    AdminFormat format_;
    AdminConsoleObject console_;
};

} // namespace zefo
