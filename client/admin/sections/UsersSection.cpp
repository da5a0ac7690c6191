/*
 * Turns search, filters and page number into one user request. Typed text waits in searchText_
 * until the timer fires; applySearch() then trims it into appliedSearch_, the value the fetch
 * sends. Search, status and role changes meet in refilter(), which returns to page 1 and reloads,
 * while setPage() keeps the filters.
 */
#include "UsersSection.h"

namespace zefo {

namespace {

QString filterValue(const QString& choice) {
    return choice == QLatin1String("all") ? QString() : choice;
}

} // namespace

QList<AdminUser> markSelf(QList<AdminUser> users, const QString& selfId) {
    // An empty selfId marks nobody, not even a record whose id is empty too.
    for (AdminUser& user : users)
        user.isSelf = !selfId.isEmpty() && user.id == selfId;
    return users;
}

UsersSection::UsersSection(AdminContext& context, QObject* parent)
    : LoadedSection(
          context,
          [this](QString token) {
              return context_.service.users(token, {appliedSearch_, filterValue(status_),
                                                    filterValue(role_), page_, kPageSize});
          },
          parent) {
    searchDelay_.setSingleShot(true);
    searchDelay_.setInterval(kSearchDelayMs);
    connect(&searchDelay_, &QTimer::timeout, this, &UsersSection::applySearch);
}

PagerRange UsersSection::pager() const {
    return pagerOf(loader_.data());
}

void UsersSection::setSearchText(const QString& text) {
    if (text == searchText_)
        return;
    searchText_ = text;
    emit filtersChanged();
    // start() restarts a running timer: keystrokes at 0, 200 and 400 ms lead to one search at 700
    // ms.
    searchDelay_.start();
}

void UsersSection::applySearch() {
    const QString applied = searchText_.trimmed();
    // Typing a space after "ann" trims to the same search, so the page stays and no request goes
    // out.
    if (applied == appliedSearch_)
        return;
    appliedSearch_ = applied;
    refilter();
}

void UsersSection::setStatus(const QString& status) {
    if (status == status_)
        return;
    status_ = status;
    refilter();
}

void UsersSection::setRole(const QString& role) {
    if (role == role_)
        return;
    role_ = role;
    refilter();
}

void UsersSection::setPage(int page) {
    page = qMax(1, page);
    if (page == page_)
        return;
    page_ = page;
    emit filtersChanged();
    reload();
}

void UsersSection::refilter() {
    page_ = 1;
    emit filtersChanged();
    reload();
}

void UsersSection::loaderChanged() {
    const auto& data = loader_.data();
    rows_.setRecords(data ? markSelf(data->items, context_.selfId()) : QList<AdminUser>());
    emit changed();
}

} // namespace zefo
