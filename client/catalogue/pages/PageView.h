#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace zefo {

// What an album, artist or playlist page shows, in the order it is decided: the sign-in
// text, the load failure, the page proper, or else its placeholders (loading, or nothing to
// load yet).
namespace PageView {
Q_NAMESPACE
QML_ELEMENT
enum Value { SignedOut, Failed, Ready, Loading };
Q_ENUM_NS(Value)
} // namespace PageView

} // namespace zefo
