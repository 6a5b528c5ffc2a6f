/*
 * Checks a row of page-number buttons by building it for a current page and a total, then
 * comparing what it displays with an expected string. The helpers read the widget tree: one walks
 * the layout in order, the others find buttons by object name so that a test can check marks or
 * click a page. Data-driven tests take their cases from the slot with the same name plus "_data".
 * Taps are observed through the pageSelected signal, and pages change on an existing row only
 * through setPages.
 */
#include "custom/widgets/pager_numbers.h"
#include "support/test_main.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace tst_pager_numbers {

namespace {

// The row as a reader sees it, left to right: "1 2 3 ... 8 9 10".
QString shown(const PagerNumbers& pager) {
    // Visits the layout items in order, skipping hidden widgets and items that hold no widget. It
    // asks isHidden rather than isVisible because some pagers here are never shown, and isVisible
    // would be false for all their children.
    QStringList items;
    QLayout* row = pager.layout();
    for (int i = 0; i < row->count(); ++i) {
        QWidget* w = row->itemAt(i)->widget();
        if (!w || w->isHidden()) continue;
        if (auto* button = qobject_cast<QPushButton*>(w)) items << button->text();
        if (auto* label = qobject_cast<QLabel*>(w)) items << label->text();
    }
    return items.join(QLatin1Char(' '));
}

// Finds buttons by object name, so hidden ones are returned too, unlike in shown.
QList<QPushButton*> numbers(const PagerNumbers& pager) {
    return pager.findChildren<QPushButton*>(QStringLiteral("pagerNumber"));
}

// Matches on the button's text and gives null when the page has no button. The clicks below use
// the result unchecked, so they must name a page that is in the row.
QPushButton* number(const PagerNumbers& pager, int page) {
    for (QPushButton* button : numbers(pager))
        if (button->text() == QString::number(page)) return button;
    return nullptr;
}

}  // namespace

class TestPagerNumbers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsNumbersAndMarksTheCurrentOne_data() {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("marked");  // 0: none

        // A total of zero or less gives an empty row, and the button checks then have nothing to
        // loop over.
        QTest::newRow("no pages") << 1 << 0 << "" << 0;
        QTest::newRow("negative total") << 1 << -3 << "" << 0;
        QTest::newRow("one page") << 1 << 1 << "1" << 1;
        QTest::newRow("six pages") << 4 << 6 << "1 2 3 4 5 6" << 4;
        // Seven is the first total with an ellipsis, even though it stands for page 4 alone. When
        // the current page is the hidden one, no button is marked.
        QTest::newRow("seven, current hidden") << 4 << 7 << "1 2 3 ... 5 6 7" << 0;
        QTest::newRow("seven, current first") << 1 << 7 << "1 2 3 ... 5 6 7" << 1;
        QTest::newRow("ten, current near end") << 9 << 10 << "1 2 3 ... 8 9 10" << 9;
        QTest::newRow("ten, current in the gap") << 5 << 10 << "1 2 3 ... 8 9 10" << 0;
        // Page 9 of 3 is not pulled back to 3: the row lists all three pages and marks none.
        QTest::newRow("current beyond total") << 9 << 3 << "1 2 3" << 0;
    }

    void showsNumbersAndMarksTheCurrentOne() {
        QFETCH(int, current);
        QFETCH(int, total);
        QFETCH(QString, expected);
        QFETCH(int, marked);

        PagerNumbers pager(current, total);
        QCOMPARE(shown(pager), expected);
        for (QPushButton* button : numbers(pager)) {
            // No button reads 0, so a case with marked 0 requires every button to be unmarked.
            const bool isMarked = button->text().toInt() == marked;
            QCOMPARE(button->property("current").toBool(), isMarked);
            QCOMPARE(button->font().weight(), isMarked ? QFont::DemiBold : QFont::Medium);
            QCOMPARE(button->size(), QSize(40, 40));
        }
        QVERIFY(pager.findChildren<QLabel*>(QStringLiteral("pagerEllipsis")).size() <= 1);
    }

    // A pager that is given new pages shows exactly what a new one would, and its numbers report
    // what they show now.
    void newPagesShowAsOnANewPager_data() {
        QTest::addColumn<int>("fromCurrent");
        QTest::addColumn<int>("fromTotal");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("expected");

        QTest::newRow("long list narrowed") << 1 << 2500 << 1 << 584 << "1 2 3 ... 582 583 584";
        // Both states show the same numbers, "1 2 3 ... 18 19 20", so only the mark has to move,
        // from 1 to 19. The next case takes the mark from 19 to nowhere, as 5 falls in the gap.
        QTest::newRow("marked page moves into the tail")
            << 1 << 20 << 19 << 20 << "1 2 3 ... 18 19 20";
        QTest::newRow("marked page leaves the row") << 19 << 20 << 5 << 20 << "1 2 3 ... 18 19 20";
        QTest::newRow("seven to six: the ellipsis goes") << 1 << 7 << 1 << 6 << "1 2 3 4 5 6";
        QTest::newRow("six to seven: the ellipsis comes") << 1 << 6 << 1 << 7 << "1 2 3 ... 5 6 7";
        QTest::newRow("fewer pages") << 2 << 9 << 1 << 2 << "1 2";
        QTest::newRow("none") << 1 << 9 << 1 << 0 << "";
    }

    void newPagesShowAsOnANewPager() {
        QFETCH(int, fromCurrent);
        QFETCH(int, fromTotal);
        QFETCH(int, current);
        QFETCH(int, total);
        QFETCH(QString, expected);

        PagerNumbers pager(fromCurrent, fromTotal);
        // Shown first, so that setPages has to update a row that is already on screen.
        pager.show();
        pager.setPages(current, total);
        QCOMPARE(shown(pager), expected);
        const PagerNumbers fresh(current, total);
        for (QPushButton* button : numbers(pager)) {
            // The new pager is the reference for mark, weight and style. A button left over from
            // the old pages, even a hidden one, is caught here when its number has no match in the
            // new pager.
            QPushButton* same = number(fresh, button->text().toInt());
            QVERIFY(same);
            QCOMPARE(button->property("current").toBool(), same->property("current").toBool());
            QCOMPARE(button->font().weight(), same->font().weight());
            QCOMPARE(button->styleSheet(), same->styleSheet());
        }
        // Hidden labels are counted too, so this is stricter than comparing the shown text.
        QCOMPARE(pager.findChildren<QLabel*>(QStringLiteral("pagerEllipsis")).size(),
                 fresh.findChildren<QLabel*>(QStringLiteral("pagerEllipsis")).size());
        // With no pages there is no last button to click.
        if (total < 1) return;
        QSignalSpy spy(&pager, &PagerNumbers::pageSelected);
        // The last page is in every row that is not empty. Its button may have stood for another
        // page before: after going from 7 pages to 6, the click must report 6.
        QTest::mouseClick(number(pager, total), Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), total);
    }

    void tapsReportTheirNumberEvenForTheCurrentPage() {
        PagerNumbers pager(2, 9);
        pager.show();
        QSignalSpy spy(&pager, &PagerNumbers::pageSelected);

        QTest::mouseClick(number(pager, 8), Qt::LeftButton);
        // Page 2 is already current, yet its tap must still emit the signal.
        QTest::mouseClick(number(pager, 2), Qt::LeftButton);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toInt(), 8);
        QCOMPARE(spy.at(1).at(0).toInt(), 2);
        // The pager keeps no page of its own: the caller moves it.
        QCOMPARE(pager.currentPage(), 2);
    }

    // The slot runs directly inside the tapped button's click, so setPages rebuilds the row while
    // that button is still handling the mouse. Tapping 9 of 10 calls setPages(9, 3), which leaves
    // "1 2 3" with nothing marked. Tapping 2 then calls setPages(2, 3), which marks 2.
    void followsTheCallerWhenRebuiltFromItsOwnTap() {
        PagerNumbers pager(1, 10);
        pager.show();
        connect(&pager, &PagerNumbers::pageSelected, &pager,
                [&pager](int page) { pager.setPages(page, 3); });

        QTest::mouseClick(number(pager, 9), Qt::LeftButton);
        QCOMPARE(shown(pager), QStringLiteral("1 2 3"));
        // Counts hidden buttons as well, so the surplus ones must no longer be children of the
        // pager by the time the click returns.
        QCOMPARE(numbers(pager).size(), 3);
        QTest::mouseClick(number(pager, 2), Qt::LeftButton);
        QVERIFY(number(pager, 2)->property("current").toBool());
        QVERIFY(!number(pager, 3)->property("current").toBool());
    }

    void takesOnlyTheWidthItNeeds() {
        PagerNumbers few(1, 3);
        PagerNumbers many(1, 50);
        // Three buttons of 40 with no spacing or margins make exactly 120. Fifty pages show six
        // buttons and an ellipsis, hence more than 240.
        QCOMPARE(few.sizeHint().width(), 3 * 40);
        QVERIFY(many.sizeHint().width() > 6 * 40);
        QCOMPARE(few.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    }
};

}  // namespace tst_pager_numbers

OVRA_TEST_MAIN(tst_pager_numbers::TestPagerNumbers)
#include "tst_pager_numbers.moc"
