// What assistive technology reads of the kit's slider through its value interface.
#include "ShellTestSupport.h"

#include <QAccessible>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <memory>

// Loads a slider in a small QML window and reads it back through Qt's accessibility interfaces, as
// a screen reader would. The shared setup registers the singletons and the import path on the
// engine before the scene is compiled. The test then goes from the item to its accessible
// interface and on to the value interface, and checks both against the properties written in the
// scene.
Q_IMPORT_QML_PLUGIN(Zefo_FoundationPlugin)

class SliderAccessibilityTest : public QObject {
    Q_OBJECT
    zefo::ShellTestSetup setup_;

private Q_SLOTS:
    void boundsValueAndStep() {
        QQmlEngine engine;
        setup_.qmlEngineAvailable(&engine);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import Zefo.Foundation
            Window {
                width: 200; height: 50; visible: true
                Slider { objectName: "volume"; width: 100; label: "Volume"; value: 0.4; step: 0.02 }
            }
        )",
                          QUrl());
        // Declared after the engine, so the window is destroyed first and its bindings never
        // outlive the engine they run in.
        std::unique_ptr<QObject> window(component.create());
        QVERIFY2(window, qPrintable(component.errorString()));
        auto* slider = window->findChild<QQuickItem*>("volume");
        QVERIFY(slider);

        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(slider);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::Slider);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Volume"));
        QAccessibleValueInterface* value = accessible->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->minimumValue().toDouble(), 0.0);
        QCOMPARE(value->maximumValue().toDouble(), 1.0);
        QCOMPARE(value->currentValue().toDouble(), 0.4);
        QCOMPARE(value->minimumStepSize().toDouble(), 0.02);
        // The value interface fetched earlier is kept on purpose: it has to report the new value
        // live, not a copy from when it was queried.
        slider->setProperty("value", 0.7);
        QCOMPARE(value->currentValue().toDouble(), 0.7);
    }
};

// Qt Quick windows need a GUI application, which this main creates.
QTEST_MAIN(SliderAccessibilityTest)
#include "SliderAccessibilityTest.moc"
