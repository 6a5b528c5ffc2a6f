/*
 * Checks that KitFont turns a weight into the family that holds its face, for both Inter and IBM
 * Plex Sans.
 */
#include "custom/widgets/kit_font.h"
#include "platform/widgets/font_loader.h"
#include "support/test_main.h"

#include <QFontInfo>
#include <QtTest>

namespace tst_kit_font {

// The bundled fonts register each weight as a family of its own; asking the base family for a
// medium weight would silently give the regular face.
class TestKitFont : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs this before the tests, and a skip here skips them all; without the fonts
    // QFontInfo would report a substitute family.
    void initTestCase() {
        if (!FontLoader::loadAll().contains(FontLoader::kInter))
            QSKIP("the bundled fonts are not installed");
    }

    void eachWeightGetsItsOwnFace_data() {
        QTest::addColumn<int>("weight");
        QTest::addColumn<QString>("inter");
        QTest::addColumn<QString>("plex");
        QTest::newRow("regular") << int(QFont::Normal) << "Inter"
                                 << "IBM Plex Sans";
        QTest::newRow("medium") << int(QFont::Medium) << "Inter Medium"
                                << "IBM Plex Sans Medium";
        QTest::newRow("semi-bold") << int(QFont::DemiBold) << "Inter SemiBold"
                                   << "IBM Plex Sans SemiBold";
        // Bold, like regular, is found in the base family; medium and semi-bold have family names
        // of their own.
        QTest::newRow("bold") << int(QFont::Bold) << "Inter"
                              << "IBM Plex Sans";
    }

    void eachWeightGetsItsOwnFace() {
        QFETCH(int, weight);
        QFETCH(QString, inter);
        QFETCH(QString, plex);
        // QFontInfo tells the family that was matched, not the one asked for, so a silent fallback
        // shows.
        QCOMPARE(QFontInfo(KitFont::inter(14, QFont::Weight(weight))).family(), inter);
        QCOMPARE(QFontInfo(KitFont::plexSans(12.91, QFont::Weight(weight))).family(), plex);
        // 12.91 has to be rounded to 13; cutting off the fraction would give 12.
        QCOMPARE(KitFont::plexSans(12.91, QFont::Weight(weight)).pixelSize(), 13);
    }
};

}  // namespace tst_kit_font

OVRA_TEST_MAIN(tst_kit_font::TestKitFont)
#include "tst_kit_font.moc"
