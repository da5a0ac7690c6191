// Which key presses on the main window reach the client's shortcuts: the focused control
// first, the shortcuts only with what it leaves.
#include "host/WindowKeyFilter.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <memory>

using zefo::host::WindowKeyFilter;

namespace {

// A slider that uses the arrows, a button that uses Space, a row that uses neither, a text
// field. Each control writes down the keys it took.
const QByteArray kScene = R"(
import QtQuick
import QtQuick.Window
Window {
    width: 300; height: 200; visible: true
    property string taken: ""
    Item {
        objectName: "slider"; width: 100; height: 20
        Keys.onPressed: (event) => {
            if (event.key === Qt.Key_Left || event.key === Qt.Key_Right) {
                event.accepted = true
                taken = "slider"
            }
        }
    }
    Item {
        objectName: "button"; y: 40; width: 100; height: 20
        Keys.onPressed: (event) => {
            if (event.key === Qt.Key_Space) {
                event.accepted = true
                taken = "button"
            }
        }
    }
    Item { objectName: "row"; y: 80; width: 100; height: 20 }
    TextInput { objectName: "field"; y: 120; width: 100; text: "abc"; cursorPosition: 3 }
}
)";

} // namespace

class TestWindowKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theFocusedControlComesFirst_data() {
        QTest::addColumn<QString>("focus"); // empty: the window's root
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("taker"); // a control, "shortcut", or empty for nobody
        QTest::addRow("arrow on a slider") << "slider" << int(Qt::Key_Right) << "slider";
        QTest::addRow("space on a slider") << "slider" << int(Qt::Key_Space) << "shortcut";
        QTest::addRow("space on a button") << "button" << int(Qt::Key_Space) << "button";
        QTest::addRow("arrow on a button") << "button" << int(Qt::Key_Left) << "shortcut";
        QTest::addRow("space on a plain row") << "row" << int(Qt::Key_Space) << "shortcut";
        QTest::addRow("space on nothing") << "" << int(Qt::Key_Space) << "shortcut";
        // The field leaves the arrow at its end, but the shortcuts hold back for it.
        QTest::addRow("arrow at a field's end") << "field" << int(Qt::Key_Right) << "";
    }
    void theFocusedControlComesFirst() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(QString, taker);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(kScene, QUrl());
        std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
        QVERIFY2(window, qPrintable(component.errorString()));
        bool shortcutTaken = false;
        new WindowKeyFilter(
            [&](int pressed, Qt::KeyboardModifiers, bool editable) {
                if (editable || pressed != key)
                    return false;
                shortcutTaken = true;
                return true;
            },
            window.get());
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QQuickItem* focused =
            focus.isEmpty() ? window->contentItem() : window->findChild<QQuickItem*>(focus);
        QVERIFY(focused);
        focused->forceActiveFocus();
        QCOMPARE(window->activeFocusItem(), focused);

        QTest::keyClick(window.get(), Qt::Key(key));
        const QString controlTaker = window->property("taken").toString();
        QCOMPARE(shortcutTaken ? QStringLiteral("shortcut") : controlTaker, taker);
        QVERIFY(!(shortcutTaken && !controlTaker.isEmpty())); // never both
    }

    // The mouse's back and forward buttons reach the client as the keys Back and Forward,
    // wherever the pointer is; the other buttons stay with the controls.
    void extraMouseButtonsBecomeNavigationKeys() {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(kScene, QUrl());
        std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
        QVERIFY2(window, qPrintable(component.errorString()));
        QList<int> keys;
        new WindowKeyFilter(
            [&](int pressed, Qt::KeyboardModifiers, bool) {
                keys << pressed;
                return pressed == Qt::Key_Back || pressed == Qt::Key_Forward;
            },
            window.get());
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTest::mousePress(window.get(), Qt::BackButton, {}, QPoint(50, 130)); // over the field
        QTest::mouseRelease(window.get(), Qt::BackButton, {}, QPoint(50, 130));
        QTest::mousePress(window.get(), Qt::ForwardButton, {}, QPoint(250, 10));
        QTest::mouseRelease(window.get(), Qt::ForwardButton, {}, QPoint(250, 10));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(50, 130));
        QCOMPARE(keys, (QList<int>{Qt::Key_Back, Qt::Key_Forward}));
    }
};

QTEST_MAIN(TestWindowKeys)
#include "tst_window_keys.moc"
