/*
 * Shows one user at a time and runs the admin's changes to that user. The fetch reads userId_ when
 * called, so setUserId() comes first and reload() after it; setting the id clears the page but
 * starts no load. Role, status and delete all pass through act(), which admits one request at a
 * time, tells the console about a success, and then reloads the page or leaves it.
 */
#include "UserPageSection.h"

namespace zefo {

UserPageSection::UserPageSection(AdminContext& context, QObject* parent)
    : LoadedSection(
          context, [this](QString token) { return context_.service.details(token, userId_); },
          parent) {}

AdminUser UserPageSection::user() const {
    if (!loader_.data())
        return {};
    AdminUser user = loader_.data()->user;
    // Set on the returned copy at each read, so the mark follows the current sign-in and the
    // loader's record stays as it came.
    user.isSelf = user.id == context_.selfId();
    return user;
}

UserActivity UserPageSection::activity() const {
    return loader_.data() ? loader_.data()->activity : UserActivity{};
}

QList<TopTrack> UserPageSection::topTracks() const {
    return loader_.data() ? loader_.data()->topTracks : QList<TopTrack>();
}

QList<AdminDevice> UserPageSection::devices() const {
    return loader_.data() ? loader_.data()->devices : QList<AdminDevice>();
}

void UserPageSection::setUserId(const QString& id) {
    if (id == userId_)
        return;
    userId_ = id;
    actionError_.clear();
    // Without this the former user's details would stand under the new id.
    loader_.reset();
}

void UserPageSection::reload() {
    if (!userId_.isEmpty())
        loader_.load();
}

void UserPageSection::changeRole(const QString& role) {
    // Copied so that the request names the user shown at the click, whatever userId_ holds later.
    const QString id = userId_;
    act(
        [this, id, role](QString token) {
            return context_.service.changeUser(token, id, QStringLiteral("role"), role);
        },
        false);
}

void UserPageSection::changeStatus(const QString& status) {
    const QString id = userId_;
    act(
        [this, id, status](QString token) {
            return context_.service.changeUser(token, id, QStringLiteral("status"), status);
        },
        false);
}

void UserPageSection::deleteUser() {
    const QString id = userId_;
    act([this, id](QString token) { return context_.service.deleteUser(token, id); }, true);
}

QCoro::Task<> UserPageSection::act(std::function<QCoro::Task<>(QString token)> send, bool deletes) {
    const QString token = loader_.token();
    // The busy flag belongs to the page, not the user: opening another user does not free it while
    // a request runs.
    if (busy_ || token.isEmpty() || userId_.isEmpty())
        co_return;
    QPointer self(this);
    const QString id = userId_;
    busy_ = true;
    actionError_.clear();
    emit changed();
    std::optional<QString> failure;
    try {
        co_await send(token);
    } catch (...) {
        failure = errorText(std::current_exception(), QString());
    }
    if (!self)
        co_return;
    // Cleared on success and failure alike, even if another user is open by now; otherwise the
    // page would refuse further actions.
    busy_ = false;
    if (failure) {
        actionError_ = *failure;
        emit changed();
        co_return;
    }
    emit changed();
    // The change holds on the service whichever user is open now, so the console hears of it
    // before the id is compared.
    context_.reportChange();
    if (id != userId_)
        co_return; // another user was opened meanwhile
    // A deleted user has no details left to fetch.
    if (deletes)
        context_.closeUser();
    else
        reload();
}

} // namespace zefo
