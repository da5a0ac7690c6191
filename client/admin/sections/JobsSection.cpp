#include "JobsSection.h"

namespace zefo {

JobsSection::JobsSection(AdminContext& context, QObject* parent)
    : LoadedSection(
          context,
          [this](QString token) {
              const QString status = status_ == QLatin1String("all") ? QString() : status_;
              return context_.service.jobs(token, status, page_, kPageSize);
          },
          parent) {}

PagerRange JobsSection::pager() const {
    const auto& data = loader_.data();
    return data ? pagerRange(data->page, data->limit, data->total) : PagerRange();
}

void JobsSection::setStatus(const QString& status) {
    if (status == status_)
        return;
    status_ = status;
    page_ = 1;
    emit filtersChanged();
    reload();
}

void JobsSection::setPage(int page) {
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
    if (busyIds_.contains(id) || token.isEmpty())
        co_return;
    QPointer self(this);
    busyIds_.append(id);
    emit changed();
    std::optional<AdminJob> now;
    std::optional<QString> failure;
    try {
        now = co_await context_.service.actOnJob(token, id, action);
    } catch (...) {
        failure = errorText(std::current_exception(), QString());
    }
    if (!self)
        co_return;
    busyIds_.removeAll(id);
    if (failure) {
        actionError_ = *failure;
        emit changed();
        co_return;
    }
    actionError_.clear();
    if (loader_.data() && token == loader_.token()) {
        Paged<AdminJob> page = *loader_.data();
        for (AdminJob& job : page.items) {
            if (job.id == now->id)
                job = *now;
        }
        loader_.setData(std::move(page));
    } else {
        emit changed();
    }
}

AuditSection::AuditSection(AdminContext& context, QObject* parent)
    : LoadedSection(
          context,
          [this](QString token) { return context_.service.audit(token, page_, kPageSize); },
          parent) {}

PagerRange AuditSection::pager() const {
    const auto& data = loader_.data();
    return data ? pagerRange(data->page, data->limit, data->total) : PagerRange();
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
