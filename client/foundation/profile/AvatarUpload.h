#pragma once

#include <QCoro/QCoroTask>
#include <QJsonValue>
#include <QString>

class QNetworkAccessManager;

namespace zefo {

class ApiAddresses;

// Sends the image file at `filePath` to `/user/avatar` as a multipart form with one part
// named "file". Only the authorisation header is set (the form sets its own content type);
// the reply is read as the service's other replies are: the JSON value (null for an empty
// body), ApiError for a refusal, TransportError when no reply came. Unlike apiRequest it never
// reports the account as refused: a refused photo is not a refused sign-in.
QCoro::Task<QJsonValue> uploadAvatar(QNetworkAccessManager& network, const ApiAddresses& addresses,
                                     QString token, QString filePath);

} // namespace zefo
