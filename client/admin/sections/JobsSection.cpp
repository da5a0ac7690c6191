/*
 * Loads pages of jobs and of audit entries and turns them into rows for the views. The setters
 * store a filter or page and then reload; the fetch lambdas read those members when called, so
 * they must be set first. A loader change runs loaderChanged(), which rebuilds the rows before
 * `changed` goes out. act() patches one job into the loaded page from the service's answer instead
 * of fetching the page again.
 */
#include "JobsSection.h"

namespace zefo {

JobsSection::JobsSection(AdminContext& context, QObject* parent)
    : LoadedSection(
          context,
          [this](QString token) {
              // "all" is a word of the filter only; the request carries an empty status for it.
              const QString status = status_ == QLatin1String("all") ? QString() : status_;
              return context_.service.jobs(token, status, page_, kPageSize);
          },
          parent) {}

PagerRange JobsSection::pager() const {
    return pagerOf(loader_.data());
}

void JobsSection::setStatus(const QString& status) {
    if (status == status_)
        return;
    status_ = status;
    // A page number from the old filter may lie past the end of the new list.
    page_ = 1;
    emit filtersChanged();
    reload();
}

void JobsSection::setPage(int page) {
    // Clamped before the comparison: asking for page 0 while on page 1 does nothing.
    page = qMax(1, page);
    if (page == page_)
        return;
    page_ = page;
    emit filtersChanged();
    reload();
}

void JobsSection::loaderChanged() {
    QList<JobRow> rows;
    if (loader_.data()) {
        for (const AdminJob& job : loader_.data()->items)
            rows.append(jobRow(job));
    }
    rows_.setRecords(rows);
    emit changed();
}

QCoro::Task<> JobsSection::act(QString id, QString action) {
    const QString token = loader_.token();
    if (token.isEmpty())
        co_return;
    QPointer self(this);
    // Shared with the lambda because actOn() reports only success; the answered job is read from
    // here afterwards.
    const auto now = std::make_shared<AdminJob>();
    // Started outside the awaited expression: g++ 12 destroys the temporaries of an awaited
    // call (here the std::function) wrongly across the suspension.
    QCoro::Task<bool> running = actOn(id, [this, token, id, action, now]() -> QCoro::Task<> {
        *now = co_await context_.service.actOnJob(token, id, action);
    });
    const bool done = co_await running;
    if (!self || !done)
        co_return;
    actionError_.clear();
    // An answer for an earlier token must not alter data held under the current one.
    if (loader_.data() && token == loader_.token()) {
        Paged<AdminJob> page = *loader_.data();
        for (AdminJob& job : page.items) {
            if (job.id == now->id)
                job = *now;
        }
        loader_.setData(std::move(page));
    } else {
        // Nothing was stored in the loader on this path, so the cleared action error is announced
        // here.
        emit changed();
    }
}

AuditSection::AuditSection(AdminContext& context, QObject* parent)
    : LoadedSection(
          context,
          [this](QString token) { return context_.service.audit(token, page_, kPageSize); },
          parent) {}

PagerRange AuditSection::pager() const {
    return pagerOf(loader_.data());
}

void AuditSection::setPage(int page) {
    page = qMax(1, page);
    if (page == page_)
        return;
    page_ = page;
    reload();
}

void AuditSection::loaderChanged() {
    QList<AuditRow> rows;
    if (loader_.data()) {
        for (const AuditEntry& entry : loader_.data()->items)
            rows.append(auditRow(entry));
    }
    rows_.setRecords(rows);
    emit changed();
}

} // namespace zefo
