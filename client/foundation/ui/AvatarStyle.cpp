#include "AvatarStyle.h"

#include "Oklch.h"

#include <cstdint>

namespace zefo {

namespace {

QString nameOrQuestionMark(const QString& name) {
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("?") : trimmed;
}

} // namespace

int avatarHue(const QString& name) {
    std::uint32_t h = 0;
    for (const char32_t c : nameOrQuestionMark(name).toUcs4())
        h = h * 31u + std::uint32_t(c); // unsigned arithmetic wraps modulo 2^32
    return int(h % 360u);
}

QString avatarInitial(const QString& name) {
    const auto points = nameOrQuestionMark(name).toUcs4();
    // Upper-casing one code point can give several (ß → SS); QString handles that.
    return QString::fromUcs4(&points.front(), 1).toUpper();
}

QColor AvatarStyle::background(const QString& name) const {
    return oklch(0.46, 0.11, avatarHue(name));
}

QColor AvatarStyle::foreground(const QString& name) const {
    return oklch(0.96, 0.03, avatarHue(name));
}

} // namespace zefo
