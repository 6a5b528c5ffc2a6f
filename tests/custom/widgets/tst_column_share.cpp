#include "custom/widgets/column_share.h"
#include "support/test_main.h"

#include <QtTest>

#include <numeric>

namespace tst_column_share {

using namespace Qt::Literals::StringLiterals;

using Widths = QList<double>;
using Columns = QList<ColumnShare::Column>;

class TestColumnShare : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // How columns of flex and steps share a line: the widths add up to the room, by flex as long
    // as every share is above its first step; a column under it takes it and the others share
    // the rest; short of room the columns give way one step at a time, in the order of the
    // steps, and below every last step all of them shrink alike, never one to 0.
    void widths_data() {
        QTest::addColumn<double>("room");
        QTest::addColumn<Columns>("columns");
        QTest::addColumn<Widths>("expected");
        QTest::newRow("by flex") << 300.0 << Columns{{1, {}}, {2, {}}} << Widths{100, 200};
        QTest::newRow("floors below the shares")
            << 300.0 << Columns{{1, {50}}, {2, {50}}} << Widths{100, 200};
        QTest::newRow("a floor above its share")
            << 300.0 << Columns{{1, {150}}, {2, {}}, {1, {}}} << Widths{150, 100, 50};
        QTest::newRow("a floor taken pushes another under its own")
            << 300.0 << Columns{{1, {200}}, {1, {60}}, {2, {}}} << Widths{200, 60, 40};
        QTest::newRow("texts keep their floor beside wide amounts")
            << 400.0 << Columns{{4, {48}}, {1, {150}}, {1, {150}}, {4, {48}}}
            << Widths{50, 150, 150, 50};
        QTest::newRow("the first step gives way alone")
            << 200.0 << Columns{{1, {100, 50}}, {1, {150, 150}}} << Widths{50, 150};
        QTest::newRow("part of the way to the next step")
            << 225.0 << Columns{{1, {100, 50}}, {1, {150, 150}}} << Widths{75, 150};
        QTest::newRow("a later step waits for the earlier ones")
            << 190.0 << Columns{{1, {100, 50, 50}}, {1, {150, 150, 100}}} << Widths{50, 140};
        QTest::newRow("fewer steps keep their last")
            << 190.0 << Columns{{1, {100, 50}}, {1, {150, 150, 100}}} << Widths{50, 140};
        QTest::newRow("below every last step, in proportion")
            << 100.0 << Columns{{1, {100, 50}}, {1, {150, 100}}} << Widths{100.0 / 3, 200.0 / 3};
        QTest::newRow("no room") << 0.0 << Columns{{1, {48}}, {1, {48}}} << Widths{0, 0};
    }
    void widths() {
        QFETCH(double, room);
        QFETCH(Columns, columns);
        QFETCH(Widths, expected);
        const Widths widths = ColumnShare::widths(room, columns);
        QCOMPARE(widths.size(), expected.size());
        for (qsizetype i = 0; i < widths.size(); ++i)
            QVERIFY2(qAbs(widths[i] - expected[i]) < 0.01,
                     qPrintable(u"column %1: %2, not %3"_s.arg(i).arg(widths[i]).arg(expected[i])));
        QVERIFY(qAbs(std::accumulate(widths.begin(), widths.end(), 0.0) - room) < 0.01);
    }

    // Room a column does not use goes to the columns that want more, and comes back when nobody
    // does. A column short of what it wants gives what it holds but never uses all the same (a
    // lead wider than its tick box) and gets its part of the room back with the others.
    void spread_data() {
        using Room = ColumnShare::Room;
        QTest::addColumn<Widths>("widths");
        QTest::addColumn<QList<Room>>("rooms");
        QTest::addColumn<Widths>("expected");
        QTest::newRow("to a cut text, the rest kept")
            << Widths{100, 50} << QList<Room>{{0, 60, -1, 0}, {1, -1, 80, 0}} << Widths{70, 80};
        QTest::newRow("nobody wants it")
            << Widths{100, 50} << QList<Room>{{0, 60, -1, 0}, {1, -1, 40, 0}} << Widths{100, 50};
        QTest::newRow("a cut text gives its lead and gets its part back")
            << Widths{100, 50} << QList<Room>{{1, 100, 300, 30}, {1, -1, 200, 0}} << Widths{85, 65};
        QTest::newRow("a text shown whole gives only what it does not use")
            << Widths{100, 50} << QList<Room>{{1, 60, 60, 30}, {1, -1, 80, 0}} << Widths{70, 80};
    }
    void spread() {
        QFETCH(Widths, widths);
        QFETCH(QList<ColumnShare::Room>, rooms);
        QFETCH(Widths, expected);
        const double sum = std::accumulate(widths.begin(), widths.end(), 0.0);
        ColumnShare::spread(widths, rooms);
        for (qsizetype i = 0; i < widths.size(); ++i)
            QVERIFY2(qAbs(widths[i] - expected[i]) < 0.01,
                     qPrintable(u"column %1: %2, not %3"_s.arg(i).arg(widths[i]).arg(expected[i])));
        QVERIFY(qAbs(std::accumulate(widths.begin(), widths.end(), 0.0) - sum) < 0.01);
    }
};

}  // namespace tst_column_share

OVRA_TEST_MAIN(tst_column_share::TestColumnShare)
#include "tst_column_share.moc"
