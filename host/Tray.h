#pragma once

#include <QObject>
#include <QSystemTrayIcon>
#include <memory>

class QMenu;

namespace zefo::host {

// The tray icon: a left click (button released) shows the window; the context menu has
// exactly "Открыть ZEFO" and "Выйти". Menu texts are fixed and do not follow the language.
class Tray : public QObject {
    Q_OBJECT
public:
    explicit Tray(const QIcon& icon, QObject* parent = nullptr);
    ~Tray() override;

    bool isShown() const;

Q_SIGNALS:
    void showRequested();
    void quitRequested();

private:
    std::unique_ptr<QMenu> menu_;
    QSystemTrayIcon icon_;
};

} // namespace zefo::host
