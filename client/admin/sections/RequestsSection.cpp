#include "RequestsSection.h"

#include "UsersSection.h"

namespace zefo {

RequestsSection::RequestsSection(AdminContext& context, QObject* parent)
    : LoadedSection(
          context,
          [&context](QString token) {
              return context.service.users(
                  token, {QString(), QStringLiteral("pending"), QString(), 1, kLimit});
          },
          parent) {}

void RequestsSection::loaderChanged() {
    const auto& data = loader_.data();
    rows_.setRecords(data ? markSelf(data->items, context_.selfId()) : QList<AdminUser>());
    emit changed();
}

QCoro::Task<> RequestsSection::decide(QString id, bool approve) {
    const QString token = loader_.token();
    if (token.isEmpty())
        co_return;
    QPointer self(this);
    const QString status = approve ? QStringLiteral("active") : QStringLiteral("banned");
    // Started outside the awaited expression: g++ 12 destroys the temporaries of an awaited
    // call (here the std::function) wrongly across the suspension.
    QCoro::Task<bool> action = actOn(id, [this, token, id, status]() {
        return context_.service.changeUser(token, id, QStringLiteral("status"), status);
    });
    const bool done = co_await action;
    if (!self || !done)
        co_return;
    if (!inApproveAll_)
        actionError_.clear();
    if (loader_.data() && token == loader_.token()) {
        Paged<AdminUser> page = *loader_.data();
        const auto removed =
            page.items.removeIf([&](const AdminUser& user) { return user.id == id; });
        page.total = qMax(0, page.total - int(removed));
        loader_.setData(std::move(page));
    } else {
        emit changed();
    }
    context_.reportChange();
}

QCoro::Task<> RequestsSection::approveEach() {
    if (!busyIds_.isEmpty() || !loader_.data())
        co_return;
    QStringList ids;
    for (const AdminUser& user : loader_.data()->items)
        ids.append(user.id);
    QPointer self(this);
    // A failure stays shown while the rest are approved: the admin must see which one did
    // not go through, not only the last outcome.
    actionError_.clear();
    inApproveAll_ = true;
    for (const QString& id : ids) {
        co_await decide(id, true);
        if (!self)
            co_return;
    }
    inApproveAll_ = false;
}

} // namespace zefo
