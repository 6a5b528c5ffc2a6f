#include "platform/widgets/shared_palette_style.h"
#include "support/test_main.h"

#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QtTest>

namespace tst_shared_palette_style {

namespace {
// What Fusion was handed for one scroll bar.
struct Drawn {
    qint64 paletteKey = 0;
    QPalette::ColorGroup group = QPalette::Active;
    QColor button;
};

// Fusion underneath the style under test, noting the palette of every scroll bar it draws.
class RecordingFusion : public QProxyStyle {
public:
    RecordingFusion() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        if (control == CC_ScrollBar)
            drawn.append({option->palette.cacheKey(), option->palette.currentColorGroup(),
                          option->palette.color(QPalette::Button)});
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
    mutable QList<Drawn> drawn;
};

// A page as the program builds one: a palette of its own, and a list's scroll bar inside, which
// inherits it; drawn once. The page goes afterwards, as a page left does.
Drawn drawPage(SharedPaletteStyle& style, RecordingFusion& fusion, const QColor& button,
               bool enabled) {
    QWidget page;
    QPalette palette = page.palette();
    palette.setColor(QPalette::Button, button);
    page.setPalette(palette);
    auto* bar = new QScrollBar(Qt::Vertical, &page);
    bar->setStyle(&style);
    bar->setRange(0, 100);
    bar->setEnabled(enabled);
    bar->resize(14, 300);
    fusion.drawn.clear();
    bar->grab();
    return fusion.drawn.isEmpty() ? Drawn{} : fusion.drawn.constLast();
}
}  // namespace

class TestSharedPaletteStyle : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Fusion keeps the pictures of a scroll bar under keys naming the palette object it was
    // given: scroll bars of pages built one after another, in the same colours, must hand it the
    // same object, or every page shown leaves new pictures and keys behind. Colours and the state
    // a bar is drawn in stay its own.
    void scrollBarsOfLaterPagesShareThePalette_data() {
        QTest::addColumn<QColor>("secondButton");
        QTest::addColumn<bool>("secondEnabled");
        QTest::addColumn<bool>("samePalette");
        QTest::newRow("the same colours") << QColor(0xE4E7EC) << true << true;
        QTest::newRow("the same colours, disabled") << QColor(0xE4E7EC) << false << true;
        QTest::newRow("other colours") << QColor(0x0635D1) << true << false;
    }
    void scrollBarsOfLaterPagesShareThePalette() {
        QFETCH(QColor, secondButton);
        QFETCH(bool, secondEnabled);
        QFETCH(bool, samePalette);
        auto* fusion = new RecordingFusion;  // owned by the style under test
        SharedPaletteStyle style(fusion);
        const Drawn first = drawPage(style, *fusion, QColor(0xE4E7EC), true);
        const Drawn second = drawPage(style, *fusion, secondButton, secondEnabled);
        QVERIFY(first.paletteKey != 0 && second.paletteKey != 0);
        QCOMPARE(second.paletteKey == first.paletteKey, samePalette);
        QCOMPARE(second.group, secondEnabled ? QPalette::Active : QPalette::Disabled);
        if (secondEnabled) QCOMPARE(second.button, secondButton);
    }
};

}  // namespace tst_shared_palette_style

OVRA_TEST_MAIN(tst_shared_palette_style::TestSharedPaletteStyle)
#include "tst_shared_palette_style.moc"
