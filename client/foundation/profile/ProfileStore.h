#pragma once

#include "ProfileErrors.h"
#include "ProfileRecords.h"
#include "store/Store.h"

#include <QCoro/QCoroTask>
#include <QFuture>
#include <optional>

class QNetworkAccessManager;

namespace zefo {

class ApiClient;

struct ProfileState {
    std::optional<Profile> profile;
    std::optional<ListeningStats> stats;
    bool isLoading = false;
    std::optional<ShownError> error; // why the profile could not be loaded
    bool isSavingAvatar = false;
    std::optional<QString> avatarErrorKey; // why the last photo change failed
    bool operator==(const ProfileState&) const = default;
};

// The signed-in listener's own profile and listening statistics, and the changes of their
// photo. It also feeds the top bar's avatar once loaded.
class ProfileStore : public Store<ProfileState> {
public:
    explicit ProfileStore(ApiClient& api);

    // Asks for the profile and the statistics together; one load in flight is shared by
    // every caller. Only a failed profile is an error: the statistics are a bonus.
    QFuture<void> load(const QString& token);
    // Uploads the image file; on success the profile is the reply.
    QCoro::Task<> changeAvatar(QString token, QString filePath);
    QCoro::Task<> removeAvatar(QString token);
    // Forgets everything (sign-out). A load still in flight finds its answers dropped.
    void clear();

private:
    QCoro::Task<> runLoad(QString token);
    QCoro::Task<> saveAvatar(QCoro::Task<QJsonValue> call, QString fallbackKey);

    ApiClient& api_;
    std::optional<QFuture<void>> running_;
    quint64 generation_ = 0; // bumped by clear(): answers of an older generation are dropped
    quint64 runningGeneration_ = 0;
};

} // namespace zefo
