#pragma once

#include <QDBusVariant>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace zefo {

// The desktop's own wish for less motion, on Linux: the desktop portal's appearance setting
// (`org.freedesktop.appearance` `reduced-motion`, else GNOME's `enable-animations`), and
// before the portal answers, or without one, the toolkits' files (GTK's
// `gtk-enable-animations`, KDE's `AnimationDurationFactor` of 0). Changes made while the
// program runs arrive through the portal's SettingChanged signal.
class DesktopMotion : public QObject {
    Q_OBJECT
public:
    using Apply = std::function<void(bool reduced)>;

    explicit DesktopMotion(Apply apply, QObject* parent = nullptr);

    // Reads the files now (applying what they say) and asks the portal without waiting.
    void start();

    // What the toolkit files under `configHome` say, if anything.
    static std::optional<bool> fromToolkitFiles(const QString& configHome);
    // What one portal setting says: reduced-motion 1, or enable-animations false.
    static std::optional<bool> fromPortalSetting(const QString& nameSpace, const QString& key,
                                                 const QVariant& value);

private Q_SLOTS:
    void onSettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);

private:
    void ask(const QString& nameSpace, const QString& key, std::function<void()> otherwise);

    Apply apply_;
};

} // namespace zefo
