#include "platform/widgets/app_style.h"
#include "support/scroll_bar_parts.h"
#include "support/test_main.h"
#include "support/window_input.h"

#include <qpa/qwindowsysteminterface.h>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QVBoxLayout>
#include <QtTest>

namespace tst_app_style {

namespace {
// Fusion underneath the style under test, counting the scroll bars handed to it: each one drawn
// there leaves pictures and keys in Qt's pixmap cache for good.
class RecordingFusion : public QProxyStyle {
public:
    RecordingFusion() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        if (control == CC_ScrollBar) ++scrollBarsDrawn;
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
    mutable int scrollBarsDrawn = 0;
};

using ScrollBarParts::optionOf;
using ScrollBarParts::partOf;

// The pointer moved to `at` of `page`, as the window system moves it.
void pointTo(QWidget* page, QPoint at) {
    QWindow* window = page->windowHandle();
    QWindowSystemInterface::handleMouseEvent(window, QPointF(at), QPointF(page->mapToGlobal(at)),
                                             Qt::NoButton, Qt::NoButton, QEvent::MouseMove);
    QCoreApplication::processEvents();
}

// The colour drawn at `at` of `bar`, on the page's ground.
QColor drawnAt(QWidget* page, const QScrollBar* bar, QPoint at) {
    const QImage shot = page->grab().toImage();
    return shot.pixelColor(bar->mapTo(page, at) * shot.devicePixelRatio());
}
}  // namespace

class TestAppStyle : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A scroll bar of any direction, on any ground, at either end: slim, no arrow buttons, the
    // handle where the view is and darker than the ground it runs on, darker still under the
    // pointer; a click on the ground beyond the handle pages towards it. Fusion never draws it.
    void slimBarDarkerHandleWhereTheViewIs_data() {
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::addColumn<QColor>("ground");
        QTest::addColumn<bool>("atEnd");
        QTest::newRow("down a grey page, at its top") << Qt::Vertical << QColor(0xF5F7FA) << false;
        QTest::newRow("down a white card, at its end") << Qt::Vertical << QColor(Qt::white) << true;
        QTest::newRow("across a white list, at its start")
            << Qt::Horizontal << QColor(Qt::white) << false;
        QTest::newRow("across a grey page, at its end")
            << Qt::Horizontal << QColor(0xF5F7FA) << true;
    }
    void slimBarDarkerHandleWhereTheViewIs() {
        QFETCH(Qt::Orientation, orientation);
        QFETCH(QColor, ground);
        QFETCH(bool, atEnd);
        auto* fusion = new RecordingFusion;  // owned by the style under test
        AppStyle style(fusion);
        QWidget page;
        page.setStyle(&style);
        QPalette palette = page.palette();
        palette.setColor(QPalette::Window, ground);
        page.setPalette(palette);
        page.setAutoFillBackground(true);
        auto* column = new QVBoxLayout(&page);
        auto* bar = new QScrollBar(orientation);
        bar->setStyle(&style);
        bar->setRange(0, 1000);
        bar->setPageStep(250);
        column->addWidget(bar, 0, Qt::AlignCenter);
        page.resize(400, 400);
        if (orientation == Qt::Vertical)
            bar->setFixedHeight(300);
        else
            bar->setFixedWidth(300);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        bar->setValue(atEnd ? bar->maximum() : bar->minimum());

        const bool down = orientation == Qt::Vertical;
        QCOMPARE(down ? bar->sizeHint().width() : bar->sizeHint().height(),
                 AppStyle::kBarThickness);
        QVERIFY(partOf(bar, QStyle::SC_ScrollBarAddLine).isEmpty());
        QVERIFY(partOf(bar, QStyle::SC_ScrollBarSubLine).isEmpty());
        const QRect handle = partOf(bar, QStyle::SC_ScrollBarSlider);
        const int along = down ? bar->height() : bar->width();
        QCOMPARE(down ? handle.height() : handle.width(), along * 250 / 1250);
        QCOMPARE(down ? handle.top() : handle.left(), atEnd ? along - along * 250 / 1250 : 0);

        const QPoint onHandle = handle.center();
        const QPoint beyond = down ? QPoint(onHandle.x(), atEnd ? 10 : along - 10)
                                   : QPoint(atEnd ? 10 : along - 10, onHandle.y());
        pointTo(&page, QPoint(2, 2));  // the pointer away from the bar
        QTRY_COMPARE(drawnAt(&page, bar, onHandle), AppStyle::kHandle);
        const QColor drawn = drawnAt(&page, bar, onHandle);
        QCOMPARE(drawnAt(&page, bar, beyond), ground);
        QVERIFY(drawn.lightness() < ground.lightness());
        QCOMPARE(fusion->scrollBarsDrawn, 0);

        // Under the pointer the handle darkens; a click beyond it pages towards the click.
        pointTo(&page, bar->mapTo(&page, onHandle));
        QTRY_COMPARE(drawnAt(&page, bar, onHandle), AppStyle::kHandleActive);
        WindowInput::click(bar, beyond);
        QCOMPARE(bar->value(), atEnd ? bar->maximum() - bar->pageStep() : bar->pageStep());
    }
};

}  // namespace tst_app_style

OVRA_TEST_MAIN(tst_app_style::TestAppStyle)
#include "tst_app_style.moc"
