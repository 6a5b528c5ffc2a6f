#include "custom/widgets/column_share.h"
#include "custom/widgets/elided_label.h"
#include "custom/widgets/status_pill.h"
#include "custom/widgets/tablerowshell.h"
#include "support/test_main.h"

#include <QVBoxLayout>
#include <QtTest>

#include <numeric>

namespace tst_column_share {

using namespace Qt::Literals::StringLiterals;

using Widths = QList<double>;
using Columns = QList<ColumnShare::Column>;

class TestColumnShare : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // How columns of flex and floors share a line: the widths add up to the room, by flex as long
    // as every share is above its floor; a column under its floor takes it and the others share
    // the rest; too little room for the floors shrinks every one of them alike, never one to 0.
    void widths_data() {
        QTest::addColumn<double>("room");
        QTest::addColumn<Columns>("columns");
        QTest::addColumn<Widths>("expected");
        QTest::newRow("by flex") << 300.0 << Columns{{1, 0}, {2, 0}} << Widths{100, 200};
        QTest::newRow("floors below the shares")
            << 300.0 << Columns{{1, 50}, {2, 50}} << Widths{100, 200};
        QTest::newRow("a floor above its share")
            << 300.0 << Columns{{1, 150}, {2, 0}, {1, 0}} << Widths{150, 100, 50};
        QTest::newRow("a floor taken pushes another under its own")
            << 300.0 << Columns{{1, 200}, {1, 60}, {2, 0}} << Widths{200, 60, 40};
        QTest::newRow("texts keep their floor beside wide amounts")
            << 400.0 << Columns{{4, 48}, {1, 150}, {1, 150}, {4, 48}} << Widths{50, 150, 150, 50};
        QTest::newRow("floors over the room shrink alike")
            << 300.0 << Columns{{1, 48}, {1, 300}, {1, 252}} << Widths{24, 150, 126};
        QTest::newRow("no room") << 0.0 << Columns{{1, 48}, {1, 48}} << Widths{0, 0};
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

    // A row of the inventory's shape in a card 800 wide: the header and the row
    // share their columns; the price, date and pills show whole and every text that gives way
    // keeps room for some of its letters, however long it is.
    void narrowRowKeepsEveryColumn() {
        const QString longName(32767, u'W');
        auto row = [&](bool header) {
            Tablerowshell::Cells cells;
            cells.leading = new QWidget;
            cells.leading->setFixedSize(18, 18);
            auto text = [&](const QString& heading, const QString& value, bool whole) {
                ElidedLabel* label = Tablerowshell::text(header ? heading : value);
                if (header || whole) ColumnShare::keepWhole(label);
                return label;
            };
            cells.main = text(u"Product"_s, longName, false);
            cells.cells[0] = text(u"Vendor"_s, longName, false);
            cells.cells[1] = text(u"Product SKU"_s, longName, false);
            cells.cells[2] = text(u"Category"_s, longName, false);
            cells.cells[3] = text(u"Quantity"_s, u"49"_s, true);
            cells.cells[4] = header ? static_cast<QWidget*>(text(u"Stock"_s, {}, true))
                                    : new StatusPill(u"Out of Stock"_s, Qt::white, Qt::red);
            cells.cells[5] = text(u"Price"_s, u"₦14500"_s, true);
            cells.cells[6] = text(u"Date Added"_s, u"2026-12-16"_s, true);
            cells.cells[7] = header ? static_cast<QWidget*>(text(u"Status"_s, {}, true))
                                    : new StatusPill(u"Disabled"_s, Qt::white, Qt::gray);
            cells.trailing = text(u"Action"_s, u"..."_s, true);
            return new Tablerowshell(cells);
        };
        QWidget card;
        auto* column = new QVBoxLayout(&card);
        column->setContentsMargins(0, 0, 0, 0);
        Tablerowshell* head = row(true);
        Tablerowshell* line = row(false);
        column->addWidget(head);
        column->addWidget(line);
        Tablerowshell::lineUp({head, line}, {line}, head->wholeColumns());
        card.resize(800, 120);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QCOMPARE(line->width(), 800);

        for (int i = 0; i < Tablerowshell::kCellCount; ++i)
            QCOMPARE(head->cellColumn(i), line->cellColumn(i).translated(0, 0));
        for (auto* label : line->findChildren<ElidedLabel*>()) {
            if (ColumnShare::isKeptWhole(label)) {
                QCOMPARE(label->shownText(), label->text());
            } else {
                QVERIFY2(
                    label->width() >= ColumnShare::kTextFloor,
                    qPrintable(
                        u"%1 pixels for \"%2\""_s.arg(label->width()).arg(label->text().left(20))));
                QVERIFY(label->shownText().startsWith(u"W"_s));
            }
        }
        for (auto* pill : line->findChildren<StatusPill*>())
            QCOMPARE(pill->geometry().shownText, pill->text());
        QVERIFY(line->trailingBlock().right() < 800);
    }
};

}  // namespace tst_column_share

OVRA_TEST_MAIN(tst_column_share::TestColumnShare)
#include "tst_column_share.moc"
