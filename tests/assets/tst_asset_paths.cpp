/*
 * Loads each listed picture from the compiled-in resources and checks that it exists, is large
 * enough and has visible content. Qt Test runs loads once for every row added by loads_data, and
 * QFETCH picks up the row's values by column name. A separate test compares the two spellings of
 * the logo path.
 */
#include "support/test_main.h"

#include <QPixmap>
#include <QtTest>

namespace tst_asset_paths {

// Every picture the pages name is compiled in under exactly that name, and is drawn large
// enough to stay sharp at the size the pages show it.
class TestAssetPaths : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs this with loads through the "_data" suffix, so the two must be renamed
    // together. For a picture shown at 24 by 24 at most, the row asks for 48 by 48.
    void loads_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("atLeast");  // twice the largest size it is shown at

        QTest::newRow("logo") << "assets/logo.png" << QSize(180, 90);
        // Resource paths are case-sensitive, so this spelling needs an entry of its own.
        QTest::newRow("Logo") << "assets/Logo.png" << QSize(180, 90);
        QTest::newRow("ovra") << "assets/ovra.png" << QSize(48, 48);
        QTest::newRow("ovralo") << "assets/ovralo.png" << QSize(74, 74);
        QTest::newRow("no_permission") << "assets/no_permission.png" << QSize(756, 450);
        QTest::newRow("default") << "assets/default.png" << QSize(240, 240);
        QTest::newRow("profile") << "assets/profile.png" << QSize(96, 96);
        QTest::newRow("check1") << "assets/check1.png" << QSize(112, 112);
        QTest::newRow("tick") << "assets/tick.png" << QSize(142, 142);
        QTest::newRow("call") << "assets/call.png" << QSize(48, 48);
        QTest::newRow("email") << "assets/email.png" << QSize(48, 48);
        QTest::newRow("support_call") << "assets/support_call.png" << QSize(240, 240);
        QTest::newRow("question_mark") << "assets/question_mark.png" << QSize(48, 48);
        QTest::newRow("message") << "assets/lucide_message-square-text.png" << QSize(48, 48);
        QTest::newRow("alert") << "assets/icons/alert.png" << QSize(48, 48);
        QTest::newRow("analytics-up") << "assets/icons/analytics-up.png" << QSize(48, 48);
        QTest::newRow("calendar") << "assets/icons/calendar.png" << QSize(48, 48);
        QTest::newRow("package") << "assets/icons/package.png" << QSize(48, 48);
        QTest::newRow("wallet-add") << "assets/icons/wallet-add.png" << QSize(48, 48);
    }

    void loads() {
        QFETCH(QString, path);
        QFETCH(QSize, atLeast);
        const QPixmap pixmap(QStringLiteral(":/") + path);
        // Checked before the size, so that a missing picture is reported by its path and not as
        // "only 0x0".
        QVERIFY2(!pixmap.isNull(), qPrintable(path));
        QVERIFY2(pixmap.width() >= atLeast.width() && pixmap.height() >= atLeast.height(),
                 qPrintable(QStringLiteral("%1 is only %2x%3")
                                .arg(path)
                                .arg(pixmap.width())
                                .arg(pixmap.height())));
        // Not a blank canvas.
        const QImage image = pixmap.toImage();
        // Samples every fourth pixel both ways: a 48 by 48 picture gives 12 x 12 = 144 samples, of
        // which at least 21 must not be fully transparent.
        int painted = 0;
        for (int y = 0; y < image.height(); y += 4)
            for (int x = 0; x < image.width(); x += 4)
                if (qAlpha(image.pixel(x, y)) > 0) ++painted;
        QVERIFY(painted > 20);
    }

    // Two null images also compare equal, so it is the "logo" and "Logo" rows of loads that prove
    // both exist.
    void theTwoLogoNamesShowTheSamePicture() {
        QCOMPARE(QImage(QStringLiteral(":/assets/logo.png")),
                 QImage(QStringLiteral(":/assets/Logo.png")));
    }
};

}  // namespace tst_asset_paths

// The class with Q_OBJECT is declared in a source file, so its moc output has to be included
// below.
OVRA_TEST_MAIN(tst_asset_paths::TestAssetPaths)
#include "tst_asset_paths.moc"
