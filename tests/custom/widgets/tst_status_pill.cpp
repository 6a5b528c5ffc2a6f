/*
 * Checks how a status pill arranges its dot and text within the width it is offered. Each test
 * resizes a pill that is never shown, then reads the rectangles and the possibly shortened text
 * from geometry. The cases cover the switch to narrow spacing, a pill with room to spare and a
 * text that must be cut.
 */
#include "custom/widgets/status_pill.h"
#include "support/test_main.h"

#include <QtTest>

namespace tst_status_pill {

class TestStatusPill : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void spacingFollowsTheOfferedWidth_data() {
        QTest::addColumn<int>("offered");
        QTest::addColumn<bool>("narrow");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("gap");

        // The spacing switches between 89 and 90: below 90 the side is 6 and the gap 4, from 90 on
        // they are 8 and 6.
        QTest::newRow("89 is narrow") << 89 << true << 6 << 4;
        QTest::newRow("90 is not") << 90 << false << 8 << 6;
        QTest::newRow("tiny") << 10 << true << 6 << 4;
        QTest::newRow("wide") << 400 << false << 8 << 6;
    }

    void spacingFollowsTheOfferedWidth() {
        QFETCH(int, offered);
        QFETCH(bool, narrow);
        QFETCH(int, side);
        QFETCH(int, gap);

        StatusPill pill(QStringLiteral("Partially paid"), Qt::yellow, Qt::darkYellow);
        pill.resize(offered, pill.sizeHint().height());
        const StatusPill::Geometry g = pill.geometry();
        QCOMPARE(g.narrow, narrow);
        QCOMPARE(g.dot.left() - g.pill.left(), qreal(side));
        QCOMPARE(g.dot.width(), qreal(StatusPill::kDot));
        QCOMPARE(g.textRect.left() - g.dot.right(), qreal(gap));
        // The text never takes more than what is left of the offered width, nor less than 0.
        QVERIFY(g.textRect.width() - 1 <= std::max(0, offered - 2 * side - StatusPill::kDot - gap));
        // The sides, dot and gap are never squeezed. At an offered width of 10 they need 2 * 6 + 4
        // = 16 plus the dot, so the pill may exceed the offer there and the text is left with no
        // room.
        QVERIFY(g.pill.width() <= std::max<qreal>(offered, 2 * side + StatusPill::kDot + gap));
        QVERIFY(g.textRect.width() >= 0);
    }

    void isOnlyAsWideAsItsContent() {
        StatusPill pill(QStringLiteral("Paid"), Qt::green, Qt::darkGreen);
        pill.resize(300, pill.sizeHint().height());
        const StatusPill::Geometry g = pill.geometry();
        QCOMPARE(g.shownText, QStringLiteral("Paid"));
        QCOMPARE(g.pill.left(), 0.0);
        QVERIFY(g.pill.width() < 80);
        // The size hint is the content's width, with up to 1 allowed for rounding.
        QVERIFY(qAbs(g.pill.width() - pill.sizeHint().width()) <= 1);
    }

    void cutsALongTextWithAnEllipsis() {
        StatusPill pill(QStringLiteral("Awaiting confirmation from the bank"), Qt::blue, Qt::white);
        pill.resize(90, pill.sizeHint().height());
        const StatusPill::Geometry g = pill.geometry();
        // The ellipsis is the single character U+2026, not three dots.
        QVERIFY(g.shownText.endsWith(QChar(0x2026)));
        QVERIFY(g.pill.right() <= 90.5);
        // Made wider, the whole text shows.
        pill.resize(pill.sizeHint().width(), pill.height());
        // The size hint must be measured from the full text. Were it taken from the shortened one,
        // the pill could not grow back to show everything.
        QCOMPARE(pill.geometry().shownText, pill.text());
    }
};

}  // namespace tst_status_pill

OVRA_TEST_MAIN(tst_status_pill::TestStatusPill)
#include "tst_status_pill.moc"
