/*
 * Loads the listener's profile and statistics, saves or removes their photo, and publishes the
 * results as state. Requests pass through settled(), which turns exceptions into values, and then
 * recordOf(), which adds parsing failures to the same pair. Each run remembers the generation it
 * began with and drops its answer if clear() has moved it on meanwhile. Callers of load() within
 * one generation share the running request.
 */
#include "ProfileStore.h"

#include "AvatarUpload.h"
#include "api/ApiClient.h"
#include "store/SharedResult.h"

#include <QPointer>

namespace zefo {

namespace {

// Waits for a request whatever its outcome: the value, or the failure.
QCoro::Task<std::pair<QJsonValue, std::exception_ptr>> settled(QCoro::Task<QJsonValue> call) {
    // Holding the exception as a value lets runLoad() await both answers in turn without the first
    // failure cutting off the second.
    try {
        co_return {co_await std::move(call), nullptr};
    } catch (...) {
        co_return {QJsonValue(), std::current_exception()};
    }
}

// Exactly one half of the result is set: the record, or the failure of the request or of reading
// its reply. Callers can therefore test either half.
template <class Record, class Read>
std::pair<std::optional<Record>, std::exception_ptr>
recordOf(const std::pair<QJsonValue, std::exception_ptr>& answer, Read read) {
    if (answer.second)
        return {std::nullopt, answer.second};
    try {
        return {read(answer.first), nullptr};
    } catch (...) {
        return {std::nullopt, std::current_exception()};
    }
}

} // namespace

ProfileStore::ProfileStore(ApiClient& api)
    : api_(api) {}

// While a load is shared, the token of a later caller is not used. After clear() moves the
// generation from 0 to 1, a load begun at 0 no longer matches and a new one starts.
QFuture<void> ProfileStore::load(const QString& token) {
    // A load started before the last clear() belongs to the account that left.
    if (running_ && runningGeneration_ == generation_)
        return *running_;
    runningGeneration_ = generation_;
    QFuture<void> future = shareTask(runLoad(token));
    // A run that ended without suspending has already passed its own running_.reset(). Storing its
    // finished future here would hand it to later callers instead of loading again.
    if (!future.isFinished())
        running_ = future;
    return future;
}

QCoro::Task<> ProfileStore::runLoad(QString token) {
    const quint64 generation = generation_;
    update([](ProfileState& s) {
        s.isLoading = true;
        s.error.reset();
    });
    // Both requests leave at once; each answer is awaited whatever the other's outcome.
    auto profileCall = settled(api_.apiRequest(QStringLiteral("/user/profile"), {.token = token}));
    // QCoro tasks start when they are called, so this request is under way before the first answer
    // is awaited.
    auto statsCall = settled(api_.apiRequest(QStringLiteral("/user/stats"), {.token = token}));
    const auto profileAnswer = co_await std::move(profileCall);
    const auto statsAnswer = co_await std::move(statsCall);
    // Must come before running_.reset(): after a clear(), running_ may already hold the load of
    // the next account.
    if (generation != generation_)
        co_return;
    running_.reset();
    const auto [profile, profileFailure] = recordOf<Profile>(profileAnswer, readProfile);
    const auto [stats, statsFailure] = recordOf<ListeningStats>(statsAnswer, readListeningStats);
    // Structured bindings captured by name: clang 14 cannot capture them.
    update([&profile = profile, &stats = stats, &profileFailure = profileFailure](ProfileState& s) {
        // A failed load also empties what an earlier one had filled in. Failed statistics only
        // leave stats empty and set no error.
        s.profile = profile;
        s.stats = stats;
        s.isLoading = false;
        if (profileFailure)
            s.error = loadFailure(profileFailure, ProfileTexts::kLoadFailed);
    });
}

// The calls are made into locals before they are awaited: GCC 12 destroys temporaries of a
// full-expression that suspends more than once.
QCoro::Task<> ProfileStore::changeAvatar(QString token, QString filePath) {
    QCoro::Task<QJsonValue> upload =
        uploadAvatar(*api_.network(), api_.addresses(), token, filePath);
    co_await saveAvatar(std::move(upload), ProfileTexts::kUploadFailed);
}

// The reply to the removal must be a profile too; any other reply counts as a failed removal.
QCoro::Task<> ProfileStore::removeAvatar(QString token) {
    const QString path = QStringLiteral("/user/avatar");
    RequestOptions options{.method = QStringLiteral("DELETE"), .token = token};
    QCoro::Task<QJsonValue> removal = api_.apiRequest(path, std::move(options));
    co_await saveAvatar(std::move(removal), ProfileTexts::kRemoveFailed);
}

// Shared end of both photo changes. Unlike a failed load, a failed save keeps the present profile
// and only sets the error key.
QCoro::Task<> ProfileStore::saveAvatar(QCoro::Task<QJsonValue> call, QString fallbackKey) {
    const quint64 generation = generation_;
    update([](ProfileState& s) {
        s.isSavingAvatar = true;
        s.avatarErrorKey.reset();
    });
    QCoro::Task<std::pair<QJsonValue, std::exception_ptr>> settling = settled(std::move(call));
    const auto answer = co_await std::move(settling);
    if (generation != generation_)
        co_return;
    const auto [profile, failure] = recordOf<Profile>(answer, readProfile);
    update([&profile = profile, &failure = failure, &fallbackKey](ProfileState& s) {
        s.isSavingAvatar = false;
        if (profile)
            s.profile = profile;
        else
            s.avatarErrorKey = avatarFailureKey(failure, fallbackKey);
    });
}

void ProfileStore::clear() {
    // Runs still waiting now see another generation and return early. They will not reset their
    // flags, so isLoading and isSavingAvatar are lowered here.
    ++generation_;
    update([](ProfileState& s) {
        s.profile.reset();
        s.stats.reset();
        s.error.reset();
        s.avatarErrorKey.reset();
        s.isLoading = false;
        s.isSavingAvatar = false;
    });
}

} // namespace zefo
