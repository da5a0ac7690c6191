#include "ScreenDriver.h"

#include <QProcessEnvironment>
#include <cstdlib>

ScreenDriver::~ScreenDriver() {
    if (xvfb_.state() != QProcess::NotRunning) {
        xvfb_.terminate();
        xvfb_.waitForFinished(3000);
    }
}

bool ScreenDriver::start() {
    display_ = qEnvironmentVariable("DISPLAY");
    if (!display_.isEmpty())
        return true;
    xvfb_.start(QStringLiteral("Xvfb"),
                {"-displayfd", "1", "-screen", "0", "1400x900x24", "-nolisten", "tcp"});
    if (!xvfb_.waitForStarted(5000))
        return false;
    while (!xvfb_.canReadLine()) {
        if (!xvfb_.waitForReadyRead(10000))
            return false;
    }
    display_ = QStringLiteral(":") + QString::fromLatin1(xvfb_.readLine().trimmed());
    qputenv("DISPLAY", display_.toLatin1());
    return true;
}

QImage ScreenDriver::capture() const {
    QProcess shot;
    shot.start(QStringLiteral("import"), {"-display", display_, "-window", "root", "png:-"});
    shot.waitForFinished(15000);
    return QImage::fromData(shot.readAllStandardOutput(), "PNG");
}

bool ScreenDriver::save(const QString& path) const {
    return capture().save(path);
}

void ScreenDriver::click(QPoint at) const {
    QProcess::execute(QStringLiteral("xdotool"), {"mousemove", QString::number(at.x()),
                                                  QString::number(at.y()), "click", "1"});
}

void ScreenDriver::key(const QString& name) const {
    QProcess::execute(QStringLiteral("xdotool"), {"key", name});
}

QRect ScreenDriver::findBand(const QImage& image, QColor colour, int minWidth, int tolerance) {
    const auto close = [&](QRgb p) {
        return std::abs(qRed(p) - colour.red()) <= tolerance &&
               std::abs(qGreen(p) - colour.green()) <= tolerance &&
               std::abs(qBlue(p) - colour.blue()) <= tolerance;
    };
    QRect band;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        int bestStart = 0;
        int bestRun = 0;
        for (int x = 0; x < image.width(); ++x) {
            run = close(image.pixel(x, y)) ? run + 1 : 0;
            if (run > bestRun) {
                bestRun = run;
                bestStart = x - run + 1;
            }
        }
        if (bestRun >= minWidth) {
            const QRect row(bestStart, y, bestRun, 1);
            band = band.isNull() ? row : band.united(row);
        } else if (!band.isNull()) {
            break; // the first band from the top
        }
    }
    return band;
}
