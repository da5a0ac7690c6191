#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace zefo {

// What an item shows in the tooltip layer:
//   NavButton { Tooltip.text: I18n.t("actions.search"); Tooltip.shortcut: "Ctrl+K" }
// The layer looks for the nearest item (itself or an ancestor) with a non-empty text.
class TooltipAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString shortcut READ shortcut WRITE setShortcut NOTIFY shortcutChanged)
public:
    using QObject::QObject;
    QString text() const { return text_; }
    void setText(const QString& text);
    QString shortcut() const { return shortcut_; }
    void setShortcut(const QString& shortcut);

Q_SIGNALS:
    void textChanged();
    void shortcutChanged();

private:
    QString text_;
    QString shortcut_;
};

class Tooltip : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Tooltip is an attached property")
    QML_ATTACHED(TooltipAttached)
public:
    static TooltipAttached* qmlAttachedProperties(QObject* object) {
        return new TooltipAttached(object);
    }
};

// "Ctrl+Shift+K" → ["Ctrl", "Shift", "K"], empty parts dropped.
QStringList shortcutKeys(const QString& shortcut);

} // namespace zefo
