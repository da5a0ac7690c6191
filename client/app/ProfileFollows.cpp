/*
 * Keeps profile and session in step through two subscriptions, one in each direction. The avatar
 * write leaves the token alone, so it cannot set off the clearing of the profile.
 */
#include "ProfileFollows.h"

#include "profile/ProfileStore.h"
#include "session/SessionStore.h"

#include <memory>

namespace zefo {

Subscription followProfile(SessionStore& session, ProfileStore& profile) {
    auto signOut = std::make_shared<Subscription>(
        session.subscribe([&profile](const SessionState& now, const SessionState& prev) {
            // Going from token "a" to none or to "b" clears the profile; a first sign-in from none
            // to "a" does not.
            if (prev.token && now.token != prev.token)
                profile.clear();
        }));
    auto avatar = std::make_shared<Subscription>(
        profile.subscribe([&session](const ProfileState& now, const ProfileState& prev) {
            if (!now.profile || now.profile == prev.profile)
                return;
            // A profile that belongs to another user must not change this account's avatar.
            if (signedInUserId(session.state()) != now.profile->id)
                return;
            // A removed photo is stored as JSON null, overwriting the old address.
            const QJsonValue url =
                now.profile->avatarUrl ? QJsonValue(*now.profile->avatarUrl) : QJsonValue();
            session.update([&url](SessionState& s) {
                if (s.user)
                    s.user->insert(QStringLiteral("avatar_url"), url);
            });
        }));
    return Subscription([signOut, avatar] {
        signOut->reset();
        avatar->reset();
    });
}

} // namespace zefo
