#include "custom/widgets/table_frame.h"
#include "support/test_main.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>
#include "support/window_input.h"

namespace tst_table_frame {

using namespace Qt::Literals::StringLiterals;

namespace {
// A window 400 wide whose page scrolls up and down; in it a frame holding a table 1000 wide (a
// row of labels with a button at each end) and a pager below it.
struct Page {
    explicit Page(TableFrame::Width width = TableFrame::Width::AtLeast) {
        window.resize(400, 300);
        auto* outer = new QVBoxLayout(&window);
        outer->setContentsMargins(0, 0, 0, 0);
        scroller = new QScrollArea;
        scroller->setWidgetResizable(true);
        scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        outer->addWidget(scroller);
        auto* body = new QWidget;
        auto* column = new QVBoxLayout(body);
        auto* table = new QWidget;
        auto* row = new QHBoxLayout(table);
        first = new QPushButton(QStringLiteral("First"));
        row->addWidget(first);
        for (int i = 0; i < 8; ++i) row->addWidget(new QLabel(QStringLiteral("Cell %1").arg(i)), 1);
        last = new QPushButton(QStringLiteral("Last"));
        row->addWidget(last);
        QObject::connect(last, &QPushButton::clicked, last, [this] { ++lastClicks; });
        pager = new QLabel(QStringLiteral("Page 1 of 3"));
        TableFrame::Options options;
        options.width = width;
        options.minimumTableWidth = 1000;
        options.pager = pager;
        frame = new TableFrame(table, options);
        column->addWidget(frame);
        column->addSpacing(900);  // the page is taller than the window
        scroller->setWidget(body);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    QScrollBar* sideways() const { return frame->strip()->horizontalScrollBar(); }
    // A point on the table's middle, in the window's coordinates.
    QPoint onTable() const {
        return frame->strip()->viewport()->mapTo(&window,
                                                 frame->strip()->viewport()->rect().center());
    }
    void wheel(QPoint angle, Qt::KeyboardModifiers modifiers) {
        WindowInput::turnWheelAt(&window, onTable(), angle, modifiers);
    }

    QWidget window;
    QScrollArea* scroller;
    TableFrame* frame;
    QPushButton* first;
    QPushButton* last;
    QLabel* pager;
    int lastClicks = 0;
};
}  // namespace

class TestTableFrame : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The table keeps its least width and moves sideways, its scroll bar showing under it: the
    // whole table above the bar, the pager below the bar, in view wherever the table has moved
    // to. A card as wide as the table shows no bar.
    void narrowCardMovesTheTable() {
        Page page;
        SidewaysStrip* strip = page.frame->strip();
        QCOMPARE(strip->widget()->width(), 1000);
        QVERIFY(page.sideways()->maximum() > 0);
        QTRY_VERIFY(page.sideways()->isVisible());
        const QRect bar(page.sideways()->mapTo(page.frame, QPoint()), page.sideways()->size());
        QVERIFY(bar.height() > 0);
        QVERIFY(strip->viewport()->height() >= strip->widget()->sizeHint().height());
        QVERIFY(strip->viewport()->mapTo(page.frame, QPoint(0, strip->viewport()->height())).y() <=
                bar.top());
        QVERIFY(!strip->isAncestorOf(page.pager));
        QVERIFY(page.pager->mapTo(page.frame, QPoint()).y() > bar.bottom());
        const QPoint pager = page.pager->mapTo(&page.window, QPoint());
        page.sideways()->setValue(page.sideways()->maximum());
        QCOMPARE(page.pager->mapTo(&page.window, QPoint()), pager);
        // A wider card lays the table out at its own width.
        page.window.resize(1200, 300);
        QTRY_VERIFY(strip->widget()->width() > 1000);
        QCOMPARE(page.sideways()->maximum(), 0);
        QTRY_VERIFY(!page.sideways()->isVisible());
    }

    // How a person moves the strip: the wheel with Shift, a sideways wheel, or a drag. A plain
    // wheel scrolls the page instead.
    void wheelAndDrag_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("sideways");
        QTest::newRow("shift and wheel") << u"shift"_s << true;
        QTest::newRow("sideways wheel") << u"horizontal"_s << true;
        QTest::newRow("drag") << u"drag"_s << true;
        QTest::newRow("the bar dragged") << u"bar"_s << true;
        QTest::newRow("plain wheel") << u"plain"_s << false;
    }
    void wheelAndDrag() {
        QFETCH(QString, how);
        QFETCH(bool, sideways);
        Page page;
        if (how == u"shift"_s) {
            page.wheel(QPoint(0, -120), Qt::ShiftModifier);
        } else if (how == u"horizontal"_s) {
            page.wheel(QPoint(-120, 0), Qt::NoModifier);
        } else if (how == u"plain"_s) {
            page.wheel(QPoint(0, -120), Qt::NoModifier);
        } else if (how == u"bar"_s) {
            QVERIFY(WindowInput::dragScrollBar(page.sideways(), 400));
            QCOMPARE(page.sideways()->value(), page.sideways()->maximum());
        } else {
            const QPoint from = page.onTable();
            QTest::mousePress(page.window.windowHandle(), Qt::LeftButton, {}, from);
            QTest::mouseMove(page.window.windowHandle(), from - QPoint(100, 0));
            QTest::mouseMove(page.window.windowHandle(), from - QPoint(250, 2));
            QTest::mouseRelease(page.window.windowHandle(), Qt::LeftButton, {},
                                from - QPoint(250, 2));
            QCOMPARE(page.sideways()->value(), 250);
        }
        QCOMPARE(page.sideways()->value() > 0, sideways);
        QCOMPARE(page.scroller->verticalScrollBar()->value() > 0, !sideways);
        // Back the other way, up to the start and no further.
        if (how == u"shift"_s) {
            for (int i = 0; i < 40; ++i) page.wheel(QPoint(0, 120), Qt::ShiftModifier);
            QCOMPARE(page.sideways()->value(), 0);
        }
    }

    // A drag that starts on a button moves the table and does not press the button; a click
    // still does.
    void dragFromAButtonDoesNotClickIt() {
        Page page;
        page.sideways()->setValue(page.sideways()->maximum());
        const QPoint on = page.last->mapTo(&page.window, page.last->rect().center());
        QTest::mousePress(page.window.windowHandle(), Qt::LeftButton, {}, on);
        QTest::mouseMove(page.window.windowHandle(), on + QPoint(60, 0));
        QTest::mouseMove(page.window.windowHandle(), on + QPoint(120, 0));
        QTest::mouseRelease(page.window.windowHandle(), Qt::LeftButton, {}, on + QPoint(120, 0));
        QCOMPARE(page.sideways()->value(), page.sideways()->maximum() - 120);
        QCOMPARE(page.lastClicks, 0);
        QVERIFY(!page.last->isDown());
        // Back in view, a click still presses it.
        page.sideways()->setValue(page.sideways()->maximum());
        const QPoint now = page.last->mapTo(&page.window, page.last->rect().center());
        QTest::mouseClick(page.window.windowHandle(), Qt::LeftButton, {}, now);
        QCOMPARE(page.lastClicks, 1);
    }

    // A table as wide as its card is laid out at the card's width even when its cells would like
    // more, and nothing moves it sideways.
    void cardWideTableNeverMoves() {
        Page page(TableFrame::Width::Card);
        QVERIFY(page.frame->strip()->widget()->minimumSizeHint().width() > 400);
        QCOMPARE(page.frame->strip()->widget()->width(), page.frame->strip()->viewport()->width());
        QCOMPARE(page.sideways()->maximum(), 0);
        page.wheel(QPoint(0, -120), Qt::ShiftModifier);
        const QPoint from = page.onTable();
        QTest::mousePress(page.window.windowHandle(), Qt::LeftButton, {}, from);
        QTest::mouseMove(page.window.windowHandle(), from - QPoint(100, 0));
        QTest::mouseRelease(page.window.windowHandle(), Qt::LeftButton, {}, from - QPoint(100, 0));
        QCOMPARE(page.sideways()->value(), 0);
        QVERIFY(page.last->mapTo(page.frame, QPoint()).x() + page.last->width() <=
                page.frame->width());
    }

    // The keyboard: a control that takes the focus is brought into view.
    void focusedCellComesIntoView() {
        Page page;
        page.first->setFocus();
        QCOMPARE(page.sideways()->value(), 0);
        QTest::keyClick(page.window.windowHandle(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(page.last));
        const QRect shown = page.frame->strip()->viewport()->rect();
        const QRect button(page.last->mapTo(page.frame->strip()->viewport(), QPoint()),
                           page.last->size());
        QVERIFY2(shown.contains(button),
                 qPrintable(QStringLiteral("%1 not in %2").arg(button.x()).arg(shown.width())));
        QTest::keyClick(page.window.windowHandle(), Qt::Key_Backtab);
        QTRY_COMPARE(page.sideways()->value(), 0);
    }
};

}  // namespace tst_table_frame

OVRA_TEST_MAIN(tst_table_frame::TestTableFrame)
#include "tst_table_frame.moc"
