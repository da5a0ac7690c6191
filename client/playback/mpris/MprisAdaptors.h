/*
 * Presents the player to the desktop over D-Bus through two adaptors, whose properties, slots and
 * signals QtDBus serves under the interface names in Q_CLASSINFO. The root adaptor answers with
 * constants and ignores calls. The player adaptor works on the MprisControls it is given, while
 * its rate, volume and capability flags are fixed. Both must be children of the object registered
 * on the bus, since QtDBus finds adaptors through their parent.
 */
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QStringList>
#include <QVariantMap>

namespace zefo {

class MprisControls;

// org.mpris.MediaPlayer2: who the player is. It cannot be raised or quit from outside.
class MprisRootAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ canQuit)
    Q_PROPERTY(bool CanRaise READ canRaise)
    Q_PROPERTY(bool HasTrackList READ hasTrackList)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes)
public:
    explicit MprisRootAdaptor(QObject* parent);
    bool canQuit() const { return false; }
    bool canRaise() const { return false; }
    bool hasTrackList() const { return false; }
    QString identity() const { return QStringLiteral("Zefo"); }
    QString desktopEntry() const { return QStringLiteral("zefo"); }
    QStringList supportedUriSchemes() const { return {}; }
    QStringList supportedMimeTypes() const { return {}; }

public slots:
    // Empty because canRaise() and canQuit() already tell clients that neither call has an effect.
    void Raise() {}
    void Quit() {}
};

// org.mpris.MediaPlayer2.Player: state, metadata and position, and the transport actions.
class MprisPlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ rate WRITE setRate)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(double MinimumRate READ rate)
    Q_PROPERTY(double MaximumRate READ rate)
    Q_PROPERTY(bool CanGoNext READ canControl)
    Q_PROPERTY(bool CanGoPrevious READ canControl)
    Q_PROPERTY(bool CanPlay READ canControl)
    Q_PROPERTY(bool CanPause READ canControl)
    Q_PROPERTY(bool CanSeek READ canControl)
    Q_PROPERTY(bool CanControl READ canControl)
public:
    MprisPlayerAdaptor(MprisControls& controls, QObject* parent);

    QString playbackStatus() const;
    // MinimumRate and MaximumRate read this too, so the advertised range is exactly 1 to 1.
    double rate() const { return 1; }
    void setRate(double) {}
    QVariantMap metadata() const;
    // Constant, and writes end in the empty setter, so the player's own volume is not reflected
    // here.
    double volume() const { return 1; }
    void setVolume(double) {}
    qlonglong position() const;
    // Backs all six Can* properties; being constant, they never need a change announcement.
    bool canControl() const { return true; }

public slots:
    void Next();
    void Previous();
    void Pause();
    void PlayPause();
    void Stop();
    void Play();
    void Seek(qlonglong Offset);
    void SetPosition(const QDBusObjectPath& TrackId, qlonglong Position);
    void OpenUri(const QString&) {}

signals:
    // MprisControls emits this with the new position in microseconds.
    void Seeked(qlonglong Position);

private:
    // Not owned. The adaptor is a child of root_, a member of these controls, so it is destroyed
    // along with them.
    MprisControls& controls_;
};

} // namespace zefo
