#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace zefo::host {

// What a later launch hands the running program over the single-instance socket:
// {"args": [...], "cwd": "..."} as compact JSON.
struct LaunchMessage {
    QStringList arguments;
    QString workingDirectory;
    bool operator==(const LaunchMessage&) const = default;
};

QByteArray launchMessageText(const LaunchMessage& message);

// Nullopt unless the text is a JSON object whose `args` is an array; arguments that are not
// texts read as "", a missing or non-text `cwd` as "".
std::optional<LaunchMessage> readLaunchMessage(const QByteArray& text);

} // namespace zefo::host
