#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace zefo {

// The behaviour of a select: which options its panel lists (every option but the current
// one), whether it may open, the active option and the keyboard rules. The QML Select draws
// it and forwards keys and pointer events.
class SelectState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList values READ values WRITE setValues NOTIFY optionsChanged)
    Q_PROPERTY(QStringList labels READ labels WRITE setLabels NOTIFY optionsChanged)
    Q_PROPERTY(QString value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(QString currentLabel READ currentLabel NOTIFY listChanged)
    Q_PROPERTY(QStringList listedValues READ listedValues NOTIFY listChanged)
    Q_PROPERTY(QStringList listedLabels READ listedLabels NOTIFY listChanged)
    Q_PROPERTY(bool canOpen READ canOpen NOTIFY listChanged)
    Q_PROPERTY(bool open READ isOpen NOTIFY openChanged)
    Q_PROPERTY(int activeIndex READ activeIndex WRITE setActiveIndex NOTIFY activeIndexChanged)
public:
    using QObject::QObject;

    QStringList values() const { return values_; }
    void setValues(const QStringList& values);
    QStringList labels() const { return labels_; }
    void setLabels(const QStringList& labels);
    QString value() const { return value_; }
    void setValue(const QString& value);
    QString currentLabel() const;
    QStringList listedValues() const;
    QStringList listedLabels() const;
    bool canOpen() const { return listedValues().size() > 0; }
    bool isOpen() const { return open_; }
    int activeIndex() const { return active_; }
    void setActiveIndex(int index);

    // Opens with the first listed option active; a select with nothing to list stays shut.
    Q_INVOKABLE bool openPanel();
    Q_INVOKABLE void toggle();
    Q_INVOKABLE void close();
    // Picks a listed option: announces its value and closes, focus back on the trigger.
    Q_INVOKABLE void pick(int listedIndex);
    // The keyboard rules; true when the key was used (its default action is then cancelled).
    Q_INVOKABLE bool handleKey(int key);

Q_SIGNALS:
    void optionsChanged();
    void valueChanged();
    void listChanged();
    void openChanged();
    void activeIndexChanged();
    void picked(const QString& value);
    // Focus should return to the trigger (after Escape or a pick).
    void focusTriggerRequested();

private:
    void setOpen(bool open);
    QStringList values_;
    QStringList labels_;
    QString value_;
    bool open_ = false;
    int active_ = -1;
};

} // namespace zefo
