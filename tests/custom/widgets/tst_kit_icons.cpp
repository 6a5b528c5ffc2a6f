#include "custom/widgets/kit_icons.h"
#include "custom/widgets/material_glyph.h"
#include "support/test_main.h"

#include <QImage>
#include <QtTest>

namespace tst_kit_icons {

// The colour of the most opaque pixel of a glyph's picture: the colour it is drawn in.
QRgb inkOf(const QPixmap& pixmap) {
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    QRgb best = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > qAlpha(best)) best = image.pixel(x, y);
    return qRgb(qRed(best), qGreen(best), qBlue(best));
}

// Glyph and painted icons are asked for in every paint: the same one comes back as the same icon
// (so Qt scales and caches its picture once), and any change of glyph, colour or size draws what
// was asked.
class TestKitIcons : public QObject {
    Q_OBJECT

private slots:
    void askedAgainGivesTheSameIcon() {
        const QIcon first = KitIcons::material(KitIcons::Glyph::edit, Qt::red, 20);
        QCOMPARE(KitIcons::material(KitIcons::Glyph::edit, Qt::red, 20).cacheKey(),
                 first.cacheKey());
        const QIcon chip = MaterialGlyph::icon(MaterialGlyph::radioUnchecked, Qt::red, 18);
        QCOMPARE(MaterialGlyph::icon(MaterialGlyph::radioUnchecked, Qt::red, 18).cacheKey(),
                 chip.cacheKey());
        const QIcon chevron = KitIcons::painted(KitIcons::Shape::ChevronDown, Qt::red, 12);
        QCOMPARE(KitIcons::painted(KitIcons::Shape::ChevronDown, Qt::red, 12).cacheKey(),
                 chevron.cacheKey());
    }

    void eachRequestIsDrawnAsAsked_data() {
        QTest::addColumn<uint>("glyph");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<int>("size");
        // Each row follows one that differs in a single thing from it.
        QTest::newRow("first") << uint(KitIcons::Glyph::edit) << QColor(Qt::red) << 20;
        QTest::newRow("other colour") << uint(KitIcons::Glyph::edit) << QColor(Qt::blue) << 20;
        QTest::newRow("other size") << uint(KitIcons::Glyph::edit) << QColor(Qt::blue) << 32;
        QTest::newRow("other glyph") << uint(KitIcons::Glyph::upload) << QColor(Qt::blue) << 32;
        QTest::newRow("back to red") << uint(KitIcons::Glyph::upload) << QColor(Qt::red) << 32;
    }
    void eachRequestIsDrawnAsAsked() {
        QFETCH(uint, glyph);
        QFETCH(QColor, color);
        QFETCH(int, size);
        const QPixmap pixmap =
            KitIcons::material(glyph, color, size).pixmap(QSize(size, size), 2.0);
        QCOMPARE(pixmap.deviceIndependentSize().toSize(), QSize(size, size));
        QCOMPARE(inkOf(pixmap), color.rgb());
        const QPixmap outlined =
            MaterialGlyph::icon(char16_t(glyph), color, size).pixmap(QSize(size, size), 2.0);
        QCOMPARE(outlined.deviceIndependentSize().toSize(), QSize(size, size));
        QCOMPARE(inkOf(outlined), color.rgb());
        const QPixmap plus =
            KitIcons::painted(KitIcons::Shape::Plus, color, size).pixmap(QSize(size, size), 2.0);
        QCOMPARE(plus.deviceIndependentSize().toSize(), QSize(size, size));
        QCOMPARE(inkOf(plus), color.rgb());
    }
};

}  // namespace tst_kit_icons

OVRA_TEST_MAIN(tst_kit_icons::TestKitIcons)
#include "tst_kit_icons.moc"
