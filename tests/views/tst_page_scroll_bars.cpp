// Pages that scroll as a whole and the lists inside them show one scroll bar look, in the program's
// own theme: slim, without arrow buttons, its handle darker than the groove it runs in, standing
// where the view is and following the wheel.
#include "my_app.h"
#include "support/app_client.h"
#include "support/scroll_bar_parts.h"
#include "support/test_main.h"
#include "support/window_input.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QtTest>

namespace tst_page_scroll_bars {

using namespace Qt::Literals::StringLiterals;

namespace {
using ScrollBarParts::optionOf;
using ScrollBarParts::partOf;

// The scroll bars that show something to scroll.
QList<QScrollBar*> shownBars(QWidget* window) {
    QList<QScrollBar*> bars;
    for (QScrollBar* bar : window->findChildren<QScrollBar*>())
        if (bar->isVisible() && bar->maximum() > bar->minimum()) bars.append(bar);
    return bars;
}

// The bar of the page's own scroll area: the longest vertical one.
QScrollBar* pageBar(QWidget* window) {
    QScrollBar* longest = nullptr;
    for (QScrollBar* bar : shownBars(window))
        if (bar->orientation() == Qt::Vertical && (!longest || bar->height() > longest->height()))
            longest = bar;
    return longest;
}

int thickness(const QScrollBar* bar) {
    return bar->orientation() == Qt::Vertical ? bar->width() : bar->height();
}

// The colour the window shows at the middle of `part` of `bar`.
QColor shownAt(QWidget* window, const QScrollBar* bar, QStyle::SubControl part) {
    const QRect r = partOf(bar, part);
    const QImage shot = window->grab().toImage();
    const QPoint at = bar->mapTo(window, r.center());
    return shot.pixelColor(at * shot.devicePixelRatio());
}
}  // namespace

class TestPageScrollBars : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { MyApp::applyTheme(); }
    void cleanup() { Snackbar::clearAll(); }

    void oneLookOnPagesThatScrollWhole_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QSize>("window");
        QTest::newRow("dashboard 1100x800") << u"/dashboard"_s << QSize(1100, 800);
        QTest::newRow("dashboard 1366x768") << u"/dashboard"_s << QSize(1366, 768);
        QTest::newRow("dashboard 360x640") << u"/dashboard"_s << QSize(360, 640);
        QTest::newRow("add product 360x640") << u"/inventory/add_product"_s << QSize(360, 640);
    }
    void oneLookOnPagesThatScrollWhole() {
        QFETCH(QString, route);
        QFETCH(QSize, window);
        AppClient::Client client(window.width(), window.height());
        client.signedInAs(DemoState::kAdminEmail, route);
        QWidget* w = client.env.window();
        QScrollBar* page = nullptr;
        QVERIFY(waitUntil([&] {
            AppClient::settle();
            return (page = pageBar(w)) != nullptr;
        }));

        const QList<QScrollBar*> bars = shownBars(w);
        for (QScrollBar* bar : bars) {
            const QString name =
                bar->parentWidget() ? bar->parentWidget()->objectName() : QString();
            QVERIFY2(thickness(bar) == thickness(page), qPrintable(name));
            QVERIFY2(partOf(bar, QStyle::SC_ScrollBarAddLine).isEmpty(), qPrintable(name));
            QVERIFY2(partOf(bar, QStyle::SC_ScrollBarSubLine).isEmpty(), qPrintable(name));
        }
        QVERIFY2(thickness(page) <= 8, qPrintable(QString::number(thickness(page))));

        // At the top of the page the handle stands at the top, darker than the groove below it.
        QCOMPARE(page->value(), page->minimum());
        QCOMPARE(partOf(page, QStyle::SC_ScrollBarSlider).top(), 0);
        const QColor handle = shownAt(w, page, QStyle::SC_ScrollBarSlider);
        QVERIFY2(handle.lightness() < shownAt(w, page, QStyle::SC_ScrollBarAddPage).lightness(),
                 qPrintable(handle.name()));

        // The wheel over the page moves the view and the handle with it; the handle keeps its look.
        auto* area = qobject_cast<QAbstractScrollArea*>(page->parentWidget()->parentWidget());
        QVERIFY(area);
        WindowInput::turnWheelAt(
            w, area->viewport()->mapTo(w, QPoint(area->viewport()->width() / 2, 40)),
            QPoint(0, -120 * 3));
        QVERIFY(page->value() > page->minimum());
        QVERIFY(partOf(page, QStyle::SC_ScrollBarSlider).top() > 0);
        QCOMPARE(shownAt(w, page, QStyle::SC_ScrollBarSlider), handle);
        QVERIFY(handle.lightness() < shownAt(w, page, QStyle::SC_ScrollBarSubPage).lightness());
    }

    // The inventory's filter buttons scroll sideways in a phone-wide window: their bar has the
    // look of the table's bar under them, slim, without arrows, the same handle darker than the
    // groove it runs in, in view and moved by a drag of its handle.
    void filterRowOnAPhone_data() {
        QTest::addColumn<int>("width");
        for (const int width : {360, 380}) QTest::addRow("%d", width) << width;
    }
    void filterRowOnAPhone() {
        QFETCH(int, width);
        AppClient::Client client(width, 640);
        client.signedInAs(DemoState::kAdminEmail, u"/inventory"_s);
        QWidget* w = client.env.window();
        QScrollBar* filters = nullptr;
        QScrollBar* table = nullptr;
        QVERIFY(waitUntil([&] {
            AppClient::settle();
            filters = table = nullptr;
            for (QScrollBar* bar : shownBars(w)) {
                if (bar->orientation() != Qt::Horizontal) continue;
                for (QWidget* at = bar; at; at = at->parentWidget()) {
                    if (at->objectName() == u"inventoryFilterScroll"_s) filters = bar;
                    if (at->objectName() == u"inventorySideways"_s) table = bar;
                }
            }
            return filters && table;
        }));
        QVERIFY(w->rect().contains(QRect(filters->mapTo(w, QPoint(0, 0)), filters->size())));
        QCOMPARE(thickness(filters), thickness(table));
        QVERIFY(partOf(filters, QStyle::SC_ScrollBarAddLine).isEmpty());
        QVERIFY(partOf(filters, QStyle::SC_ScrollBarSubLine).isEmpty());
        QCOMPARE(partOf(filters, QStyle::SC_ScrollBarSlider).left(), 0);
        const QColor handle = shownAt(w, filters, QStyle::SC_ScrollBarSlider);
        QCOMPARE(handle, shownAt(w, table, QStyle::SC_ScrollBarSlider));
        QVERIFY2(handle.lightness() < shownAt(w, filters, QStyle::SC_ScrollBarAddPage).lightness(),
                 qPrintable(handle.name()));
        QVERIFY(WindowInput::dragScrollBar(filters, filters->width()));
        QCOMPARE(filters->value(), filters->maximum());
    }
};

}  // namespace tst_page_scroll_bars

OVRA_TEST_MAIN(tst_page_scroll_bars::TestPageScrollBars)
#include "tst_page_scroll_bars.moc"
