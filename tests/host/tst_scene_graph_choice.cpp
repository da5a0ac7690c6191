/*
 * Checks how a renderer's name leads to a scene graph, first by calling the rule functions
 * directly, then by starting the real program and reading its log. In the program tests the choice
 * comes from an environment variable, from a fresh probe or from an answer kept in a cache file,
 * and the log says which. Starts that share one ZefoProcess also share that file, so in the last
 * test each start depends on what was left there before it.
 */
#include "ZefoProcess.h"
#include "render/RendererProbe.h"
#include "render/SceneGraphChoice.h"

#include <QFile>
#include <QTest>

using namespace zefo::host;

// Which scene graph the program draws with: the rules on their own, then the real program on
// the test's X server, whose OpenGL is Mesa's CPU rasterizer.
class TestSceneGraphChoice : public QObject {
    Q_OBJECT

    // Starts the program, waits for its first frame and returns what it logged meanwhile.
    static QString startUntilFirstFrame(ZefoProcess& zefo, const QProcessEnvironment& environment) {
        // Must come before start(): a process gets its environment when it is launched.
        zefo.process().setProcessEnvironment(environment);
        zefo.start();
        // The log line is awaited separately, as it need not be there when the first frame is. If
        // either wait fails, the returned text lacks what the callers look for, and their QVERIFY2
        // prints it.
        if (!zefo.waitForFirstFrame(30000) ||
            !zefo.waitForOutput(QStringLiteral("drawing with"), 5000))
            return QStringLiteral("no first frame:\n") + zefo.output();
        // Taken before the program is told to stop, so nothing logged during shutdown gets in.
        const QString log = zefo.output();
        zefo.process().terminate();
        // A QProcess cannot be started again while it runs, and the last test reuses the same one
        // several times.
        zefo.process().waitForFinished(10000);
        return log;
    }

    static QString cacheFile(ZefoProcess& zefo) {
        return zefo.environment().value(QStringLiteral("XDG_CACHE_HOME")) +
               QStringLiteral("/zefo/renderer");
    }

private Q_SLOTS:
    // Names are tricky in both directions: the AMD row mentions LLVM, as llvmpipe does, yet is a
    // real chip, and virgl is virtual but draws on the host's GPU.
    void rasterizersAreToldFromGraphicsChips_data() {
        QTest::addColumn<QString>("renderer");
        QTest::addColumn<bool>("software");
        QTest::addRow("llvmpipe") << "llvmpipe (LLVM 15.0.6, 256 bits)" << true;
        QTest::addRow("softpipe") << "softpipe" << true;
        QTest::addRow("swrast") << "Mesa DRI Swrast" << true;
        QTest::addRow("SwiftShader") << "Google SwiftShader" << true;
        QTest::addRow("WARP") << "D3D12 (Microsoft Basic Render Driver)" << true;
        QTest::addRow("Intel") << "Mesa Intel(R) UHD Graphics 620 (KBL GT2)" << false;
        QTest::addRow("AMD") << "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)" << false;
        QTest::addRow("NVIDIA") << "NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2" << false;
        QTest::addRow("virtual GPU") << "virgl (Intel(R) Xe Graphics)" << false;
    }
    void rasterizersAreToldFromGraphicsChips() {
        QFETCH(QString, renderer);
        QFETCH(bool, software);
        QCOMPARE(isSoftwareRasterizer(renderer), software);
        // With OpenGL available, the name alone decides.
        QCOMPARE(sceneGraphFor({true, renderer}) == SceneGraph::Software, software);
    }

    void missingOrBrokenOpenGlDrawsInSoftware() {
        QCOMPARE(sceneGraphFor({false, {}}), SceneGraph::Software);
        // The probe's answer: a crash in the driver means as much as no OpenGL at all, and
        // an unreadable answer means nothing (Qt's own choice stands).
        const auto crashed = parseProbeOutput("renderer: Mesa Intel", false);
        // The second argument says whether the probe ended properly. Here it did not, so the
        // renderer it had already named is ignored.
        QVERIFY(crashed && !crashed->available);
        const auto none = parseProbeOutput("no OpenGL\n", true);
        QVERIFY(none && !none->available);
        const auto chip = parseProbeOutput("renderer: NVIDIA GeForce\n", true);
        QVERIFY(chip && chip->available);
        QCOMPARE(chip->renderer, QStringLiteral("NVIDIA GeForce"));
        QVERIFY(!parseProbeOutput("", true));
        // The answer has to begin with "renderer:"; a match on a later line is not enough. An
        // empty result differs from "not available", which would force software.
        QVERIFY(!parseProbeOutput("Segmentation fault\nrenderer: x", true));
    }

    void theEnvironmentsChoiceWins_data() {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("drawing");
        QTest::addRow("RHI backend") << "QSG_RHI_BACKEND"
                                     << "opengl"
                                     << "drawing with OpenGL";
        QTest::addRow("Quick backend") << "QT_QUICK_BACKEND"
                                       << "software"
                                       << "drawing with software";
    }
    // A choice made in the environment must skip both the probe and the cache, and show in the
    // backend really used.
    void theEnvironmentsChoiceWins() {
        QFETCH(QString, variable);
        QFETCH(QString, value);
        QFETCH(QString, drawing);
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs the test's X server");
        ZefoProcess zefo(QStringLiteral("xcb"));
        auto environment = zefo.environment();
        // Changes a copy, which reaches the program through startUntilFirstFrame().
        environment.insert(variable, value);
        const QString log = startUntilFirstFrame(zefo, environment);
        QVERIFY2(log.contains(QStringLiteral("(the environment's choice)")), qPrintable(log));
        QVERIFY2(log.contains(drawing), qPrintable(log));
        // Nothing was asked, so nothing was kept.
        QVERIFY(!QFile::exists(cacheFile(zefo)));
    }

    void aCpuRasterizerGetsTheSoftwareSceneGraphFromTheFirstStart() {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs the test's X server");
        ZefoProcess zefo(QStringLiteral("xcb"));
        const QString first = startUntilFirstFrame(zefo, zefo.environment());
        // The text stops after "llvmpipe", so the version that follows in the name does not
        // matter.
        QVERIFY2(first.contains(QStringLiteral("software scene graph (probed: llvmpipe")),
                 qPrintable(first));
        QVERIFY2(first.contains(QStringLiteral("drawing with software")), qPrintable(first));

        // The next start takes the kept answer without asking first.
        const QString second = startUntilFirstFrame(zefo, zefo.environment());
        QVERIFY2(second.contains(QStringLiteral("software scene graph (kept answer: llvmpipe")),
                 qPrintable(second));
        QVERIFY2(second.contains(QStringLiteral("drawing with software")), qPrintable(second));

        // A kept answer for another display, or a damaged one, is asked again.
        for (const QByteArray& kept : {QByteArray("xcb :99\nrenderer: NVIDIA GeForce\n"),
                                       QByteArray("\0\xff garbage", 10)}) {
            // The first content is well formed but names display :99; believing it would skip the
            // probe and log a kept answer. The second is ten bytes with its length given, because
            // QByteArray would otherwise stop at the leading zero and be empty.
            QFile file(cacheFile(zefo));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(kept);
            // Closing writes out the buffered bytes; the program started next would otherwise find
            // an empty file.
            file.close();
            const QString again = startUntilFirstFrame(zefo, zefo.environment());
            QVERIFY2(again.contains(QStringLiteral("software scene graph (probed: llvmpipe")),
                     qPrintable(again));
        }
    }
};

// No GUI application is needed here, since the windows belong to the started program.
QTEST_GUILESS_MAIN(TestSceneGraphChoice)
#include "tst_scene_graph_choice.moc"
