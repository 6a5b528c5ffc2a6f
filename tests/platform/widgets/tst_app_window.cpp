#include "platform/widgets/app_window.h"
#include "support/screen_size.h"
#include "support/test_main.h"

#include <QScreen>
#include <QtTest>

namespace tst_app_window {

// The window opens within the available area of its screen, its frame included: at its own
// 1280x800 where that fits (centred), else as large as the area allows in each direction.
class TestAppWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensWithinTheScreen_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("fullWidth");
        QTest::addColumn<bool>("fullHeight");
        QTest::newRow("1920x1080: its own size") << QSize(1920, 1080) << true << true;
        QTest::newRow("1366x768: lower") << QSize(1366, 768) << true << false;
        QTest::newRow("1280x720: lower and narrower") << QSize(1280, 720) << false << false;
        QTest::newRow("1024x768: narrower and lower") << QSize(1024, 768) << false << false;
    }
    void opensWithinTheScreen() {
        QFETCH(QSize, screen);
        QFETCH(bool, fullWidth);
        QFETCH(bool, fullHeight);
        ScreenSize size(screen);
        QVERIFY(size.ok());

        AppWindow window;
        window.showWithinScreen();
        QVERIFY(QTest::qWaitForWindowExposed(&window, 15000));
        const QRect area = window.screen()->availableGeometry();
        const QRect frame = window.frameGeometry();
        QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                                                      .arg(frame.x())
                                                      .arg(frame.y())
                                                      .arg(frame.width())
                                                      .arg(frame.height())));
        // Its own size where that fits; else the frame takes the area's whole width or height.
        if (fullWidth)
            QCOMPARE(window.width(), 1280);
        else
            QCOMPARE(frame.width(), area.width());
        if (fullHeight)
            QCOMPARE(window.height(), 800);
        else
            QCOMPARE(frame.height(), area.height());
        // Centred.
        QVERIFY(qAbs((frame.left() - area.left()) - (area.right() - frame.right())) <= 1);
        QVERIFY(qAbs((frame.top() - area.top()) - (area.bottom() - frame.bottom())) <= 1);
    }
};

}  // namespace tst_app_window

OVRA_TEST_MAIN(tst_app_window::TestAppWindow)
#include "tst_app_window.moc"
