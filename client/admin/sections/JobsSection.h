/*
 * Declares two paged lists for QML. The section holds what is asked for (page, and status for
 * jobs), the inherited loader holds the answer, and a row model holds the lines on screen. Writing
 * a property starts a load, and the rows follow when the loader's state changes.
 */
#pragma once

#include "AdminSection.h"
#include "rules/AdminRules.h"

namespace zefo {

// The service's background jobs, filtered by status, in pages of 50, with retry and cancel
// (one action at a time per job; the answer replaces the job's line).
class JobsSection : public LoadedSection<Paged<AdminJob>> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the console")
    Q_PROPERTY(QString status READ status WRITE setStatus NOTIFY filtersChanged)
    Q_PROPERTY(int page READ page WRITE setPage NOTIFY filtersChanged)
    Q_PROPERTY(zefo::RowModel* rows READ rows CONSTANT)
    Q_PROPERTY(zefo::PagerRange pager READ pager NOTIFY changed)
public:
    // Sent as the request's limit; the pager works with the limit found in the answer.
    static constexpr int kPageSize = 50;

    explicit JobsSection(AdminContext& context, QObject* parent = nullptr);

    QString status() const { return status_; }
    int page() const { return page_; }
    // The model is a member and its address stays the same, hence CONSTANT; views follow the
    // model's own signals.
    RowModel* rows() { return &rows_; }
    PagerRange pager() const;

    void setStatus(const QString& status);
    void setPage(int page);
    // The task is not awaited: the call returns at the first suspension, and the outcome arrives
    // through `changed` and actionError.
    Q_INVOKABLE void retry(const QString& id) { act(id, QStringLiteral("retry")); }
    Q_INVOKABLE void cancel(const QString& id) { act(id, QStringLiteral("cancel")); }

Q_SIGNALS:
    // Sent before the reload, so the filter controls move at once, while `changed` goes with the
    // loaded state.
    void filtersChanged();

protected:
    void loaderChanged() override;

private:
    QCoro::Task<> act(QString id, QString action);

    QString status_ = QStringLiteral("all");
    int page_ = 1;
    RowModel rows_{JobRow::staticMetaObject};
};

// The audit log in pages of 50, newest first.
class AuditSection : public LoadedSection<Paged<AuditEntry>> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the console")
    Q_PROPERTY(int page READ page WRITE setPage NOTIFY changed)
    Q_PROPERTY(zefo::RowModel* rows READ rows CONSTANT)
    Q_PROPERTY(zefo::PagerRange pager READ pager NOTIFY changed)
public:
    static constexpr int kPageSize = 50;

    explicit AuditSection(AdminContext& context, QObject* parent = nullptr);

    int page() const { return page_; }
    RowModel* rows() { return &rows_; }
    PagerRange pager() const;
    // Emits nothing itself: the new number is announced by the `changed` that loaderChanged()
    // sends.
    void setPage(int page);

protected:
    void loaderChanged() override;

private:
    int page_ = 1;
    RowModel rows_{AuditRow::staticMetaObject};
};

} // namespace zefo
