#include "custom/widgets/elided_label.h"
#include "custom/widgets/sized_box.h"
#include "custom/widgets/status_pill.h"
#include "custom/widgets/table_frame.h"
#include "custom/widgets/tablerowshell.h"
#include "support/test_main.h"

#include <QCheckBox>
#include <QVBoxLayout>
#include <QtTest>

namespace tst_tablerowshell {

using namespace Qt::StringLiterals;

namespace {

constexpr int kRowWidth = 1280;

// A cell made from one letter of a pattern such as "TTZ.W...":
//   T a text, . nothing, Z SizedBox(0, 0), U SizedBox with both sides unset (holding a text),
//   W SizedBox 10 wide, H SizedBox with only a height of 20.
QWidget* cellFor(QChar kind) {
    switch (kind.toLatin1()) {
        case 'T':
            return Tablerowshell::text(QStringLiteral("cell"));
        case 'Z':
            return SizedBox::shrink();
        case 'U':
            return new SizedBox(std::nullopt, std::nullopt,
                                new ElidedLabel(QStringLiteral("held")));
        case 'W':
            return new SizedBox(10, std::nullopt);
        case 'H':
            return new SizedBox(std::nullopt, 20);
        default:
            return nullptr;
    }
}

Tablerowshell::Cells cellsFrom(const QString& pattern) {
    Tablerowshell::Cells cells;
    cells.main = Tablerowshell::text(QStringLiteral("Main"));
    for (int i = 0; i < Tablerowshell::kCellCount; ++i)
        cells.cells[size_t(i)] = cellFor(pattern.at(i));
    return cells;
}

}  // namespace

class TestTablerowshell : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void emptyCellsTakeNoRoomAndAreNotCounted_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("leadingFlex");

        QTest::newRow("three present") << "TTT....." << 50;
        QTest::newRow("four present") << "TTTT...." << 50;
        QTest::newRow("five present") << "TTTTT..." << 70;
        QTest::newRow("all eight") << "TTTTTTTT" << 70;
        QTest::newRow("none") << "........" << 50;
        QTest::newRow("zero boxes are not counted") << "TTTTZZZZ" << 50;
        QTest::newRow("unset box holding a text is empty") << "TTTTU..." << 50;
        QTest::newRow("a box 10 wide counts") << "TTTTW..." << 70;
        QTest::newRow("a box with only a height counts") << "TTTT...H" << 70;
        QTest::newRow("gaps between present cells") << "T.T.T.TT" << 70;
    }

    void emptyCellsTakeNoRoomAndAreNotCounted() {
        QFETCH(QString, pattern);
        QFETCH(int, leadingFlex);

        Tablerowshell row(cellsFrom(pattern));
        row.resize(kRowWidth, row.sizeHint().height());
        QCOMPARE(row.leadingFlex(), leadingFlex);

        // The flex blocks share everything left of the trailing block (56 + 12 at each side).
        const int shared = kRowWidth - 80;
        QCOMPARE(row.trailingBlock().left(), shared);
        int totalFlex = leadingFlex;
        for (int i = 0; i < Tablerowshell::kCellCount; ++i)
            if (pattern.at(i) == 'T' || pattern.at(i) == 'W' || pattern.at(i) == 'H')
                totalFlex += Tablerowshell::kCellFlex[size_t(i)];

        QVERIFY(qAbs(row.leadingBlock().width() - shared * leadingFlex / double(totalFlex)) <= 1);
        int edge = row.leadingBlock().right() + 1;
        for (int i = 0; i < Tablerowshell::kCellCount; ++i) {
            const QRect column = row.cellColumn(i);
            const bool present =
                pattern.at(i) == 'T' || pattern.at(i) == 'W' || pattern.at(i) == 'H';
            if (!present) {
                QVERIFY2(column.isEmpty(),
                         qPrintable(QStringLiteral("cell %1 took room").arg(i + 1)));
                continue;
            }
            QCOMPARE(column.left(), edge);  // no gap where an empty cell was left out
            const double expected =
                shared * Tablerowshell::kCellFlex[size_t(i)] / double(totalFlex);
            QVERIFY2(qAbs(column.width() - expected) <= 1,
                     qPrintable(QStringLiteral("cell %1: %2 vs %3")
                                    .arg(i + 1)
                                    .arg(column.width())
                                    .arg(expected)));
            edge = column.right() + 1;
        }
        QCOMPARE(edge, shared);
    }

    void placesCellsInsideTheirColumns() {
        auto* tick = new QCheckBox;
        tick->setFixedSize(18, 18);
        auto* pill = new StatusPill(QStringLiteral("Active"), Qt::green, Qt::darkGreen);
        auto* menu = new QWidget;
        menu->setFixedSize(40, 32);
        Tablerowshell::Cells cells;
        cells.leading = tick;
        cells.main = Tablerowshell::text(QStringLiteral("Invoice INV-0001"));
        cells.cells[0] = Tablerowshell::text(QStringLiteral("\u20A612,000"));
        cells.cells[1] = pill;
        cells.trailing = menu;
        Tablerowshell row(cells);
        row.resize(1000, row.sizeHint().height());
        row.show();

        // 12 of space above and below the tallest cell.
        QCOMPARE(row.height(), 32 + 24);
        // Leading: 52 wide after 12 of space; a fixed-size cell keeps its size at the left.
        QCOMPARE(tick->geometry(), QRect(12, (row.height() - 18) / 2, 18, 18));
        // Main: after the leading cell, its 6 and its own 12.
        QCOMPARE(cells.main->x(), 12 + 52 + 6 + 12);
        QCOMPARE(cells.main->geometry().right() + 1, row.leadingBlock().right() + 1 - 12);
        // A pill is offered its whole column less the side space.
        QCOMPARE(pill->width(), row.cellColumn(1).width() - 24);
        QCOMPARE(pill->x(), row.cellColumn(1).left() + 12);
        // Trailing: right-aligned, 12 from the right edge.
        QCOMPARE(menu->geometry().right() + 1, 1000 - 12);
        QCOMPARE(menu->y(), 12);
    }

    // The row's text style reaches its plain cells wherever the row is shown: alone, in a page
    // whose style sheet reaches the rows, or in one that gets its style sheet later.
    void textsTakeTheRowStyleAndAreCutToOneLine_data() {
        QTest::addColumn<int>("sheet");  // 0 none, 1 on the page before the row, 2 after it
        QTest::newRow("alone") << 0;
        QTest::newRow("under a style sheet") << 1;
        QTest::newRow("style sheet given later") << 2;
    }
    void textsTakeTheRowStyleAndAreCutToOneLine() {
        QFETCH(int, sheet);
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        if (sheet == 1) page.setStyleSheet(QStringLiteral("background: white;"));
        page.show();
        auto* amount =
            Tablerowshell::text(QStringLiteral("A very long customer name that cannot fit"));
        auto* styled = Tablerowshell::text(QStringLiteral("Styled"));
        styled->setColor(QColor(0xF0, 0x44, 0x38));
        Tablerowshell::Cells cells;
        cells.main = Tablerowshell::text(QStringLiteral("Main"));
        cells.cells[0] = amount;
        cells.cells[1] = styled;
        auto* row = new Tablerowshell(cells);
        column->addWidget(row);
        if (sheet == 2) page.setStyleSheet(QStringLiteral("background: white;"));
        page.resize(400, row->sizeHint().height());
        QVERIFY(QTest::qWaitForWindowExposed(&page));

        QCOMPARE(amount->palette().color(QPalette::WindowText), QColor(0x47, 0x54, 0x67));
        QCOMPARE(amount->font().pixelSize(), 12);
        QCOMPARE(amount->font().weight(), QFont::Medium);
        QCOMPARE(styled->palette().color(QPalette::WindowText), QColor(0xF0, 0x44, 0x38));
        QVERIFY(amount->shownText().endsWith(QChar(0x2026)));
        QVERIFY(amount->width() <= row->cellColumn(0).width() - 24);
    }

    void paintsItsBackground_data() {
        QTest::addColumn<QVariant>("given");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("none: white") << QVariant() << QColor(Qt::white);
        QTest::newRow("header tint")
            << QVariant(QColor(0xF0, 0xF4, 0xFF)) << QColor(0xF0, 0xF4, 0xFF);
    }

    void paintsItsBackground() {
        QFETCH(QVariant, given);
        QFETCH(QColor, expected);
        Tablerowshell::Cells cells;
        if (given.isValid()) cells.background = given.value<QColor>();
        Tablerowshell row(cells);
        row.resize(300, 48);
        const QImage image = row.grab().toImage();
        QCOMPARE(QColor(image.pixel(2, 2)), expected);
        QCOMPARE(QColor(image.pixel(298, 46)), expected);
    }

    // Floors: a column whose share by flex is under its floor takes the floor, the others share
    // the rest by flex; a row too narrow for every floor shrinks them in proportion. The columns
    // always fill the room left of the trailing block, without gaps.
    void floorsKeepColumnsAndTheOthersGiveWay_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<int>>("floors");  // leading block, then cells 1 to 8
        QTest::addColumn<bool>("fit");
        QTest::newRow("floors under the shares change nothing")
            << 1280 << QList<int>{0, 40, 40, 40, 40, 40, 40, 40, 40} << true;
        QTest::newRow("two wide columns in a narrow row")
            << 800 << QList<int>{0, 0, 0, 0, 130, 160, 0, 0, 0} << true;
        QTest::newRow("floored so that a further column falls under its floor")
            << 700 << QList<int>{0, 0, 0, 0, 60, 200, 70, 110, 0} << true;
        QTest::newRow("more floors than room") << 500 << QList<int>{100, 0, 0, 0, 120, 160, 90, 110, 100}
                                             << false;
    }
    void floorsKeepColumnsAndTheOthersGiveWay() {
        QFETCH(int, width);
        QFETCH(QList<int>, floors);
        QFETCH(bool, fit);
        Tablerowshell row(cellsFrom(u"TTTTTTTT"_s));
        row.resize(width, row.sizeHint().height());
        Tablerowshell::ColumnFloors given{};
        for (size_t i = 0; i < given.size(); ++i) given[i] = floors[qsizetype(i)];
        row.setColumnFloors(given);

        const int shared = width - 80;
        QList<QRect> columns{row.leadingBlock()};
        for (int i = 0; i < Tablerowshell::kCellCount; ++i) columns << row.cellColumn(i);
        QList<int> flex{row.leadingFlex()};
        for (const int f : Tablerowshell::kCellFlex) flex << f;
        int floorSum = 0;
        for (const int f : floors) floorSum += f;
        QCOMPARE(columns.first().left(), 0);
        for (qsizetype i = 1; i < columns.size(); ++i)
            QCOMPARE(columns[i].left(), columns[i - 1].right() + 1);
        QCOMPARE(columns.last().right() + 1, shared);

        // The leading block also keeps the leading cell and the main cell's side space.
        floors[0] = std::max(floors[0], 12 + 52 + 6 + 12 + 12);
        double giving = 0;  // the width per flex of the columns that give way
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const int w = columns[i].width();
            if (!fit) {
                QVERIFY2(qAbs(w - floors[i] * double(shared) / floorSum) <= 1,
                         qPrintable(u"column %1: %2"_s.arg(i).arg(w)));
                continue;
            }
            QVERIFY2(w >= floors[i] - 1, qPrintable(u"column %1 under its floor"_s.arg(i)));
            if (qAbs(w - floors[i]) <= 1) continue;  // floored
            const double perFlex = w / double(flex[i]);
            if (giving == 0) giving = perFlex;
            QVERIFY2(qAbs(perFlex - giving) * flex[i] <= 1.5,
                     qPrintable(u"column %1 out of proportion"_s.arg(i)));
        }
    }

    // A header and rows lined up on their widest floors share their columns: an amount kept
    // whole shows whole in every row, and a text that is not gives way.
    void linedUpRowsShareTheirColumns() {
        auto rowWith = [](const QString& amount, const QString& text) {
            Tablerowshell::Cells cells;
            cells.main = Tablerowshell::text(u"Main"_s);
            cells.cells[0] = Tablerowshell::text(text);
            cells.cells[1] = Tablerowshell::text(amount);
            Tablerowshell::keepWhole(cells.cells[1]);
            cells.cells[2] = new StatusPill(u"Partially Paid"_s, Qt::yellow, Qt::darkYellow);
            return new Tablerowshell(cells);
        };
        QWidget table;
        auto* column = new QVBoxLayout(&table);
        QList<Tablerowshell*> rows{rowWith(u"Amount"_s, u"Customer"_s),
                                   rowWith(u"\u20A6 1,234,567,890.00"_s, u"Kemi"_s),
                                   rowWith(u"\u20A6 5.00"_s, u"Wholesale "_s.repeated(400))};
        for (Tablerowshell* row : rows) column->addWidget(row);
        table.resize(640, 300);
        table.show();
        QList<Tablerowshell::ColumnFloors> floors;
        for (Tablerowshell* row : rows) floors << row->wholeColumns();
        TableFrame::lineUp(rows, floors);
        QCoreApplication::processEvents();

        for (Tablerowshell* row : rows) {
            QCOMPARE(row->width(), rows.first()->width());
            for (int i = 0; i < 3; ++i) QCOMPARE(row->cellColumn(i), rows.first()->cellColumn(i));
            auto* amount = static_cast<ElidedLabel*>(row->findChildren<ElidedLabel*>().at(2));
            QCOMPARE(amount->shownText(), amount->text());
            auto* pill = row->findChild<StatusPill*>();
            QCOMPARE(pill->geometry().shownText, pill->text());
        }
        auto* longText = rows.last()->findChildren<ElidedLabel*>().at(1);
        QVERIFY(longText->shownText().endsWith(u'\u2026'));
    }

    void relaysOutWhenACellGrows() {
        auto* text = Tablerowshell::text(QStringLiteral("x"));
        Tablerowshell::Cells cells;
        cells.main = text;
        Tablerowshell row(cells);
        row.resize(600, row.sizeHint().height());
        row.show();
        const int before = row.sizeHint().height();
        QFont big = text->font();
        big.setPixelSize(40);
        text->setFont(big);
        QVERIFY(QTest::qWaitFor([&] { return row.sizeHint().height() > before; }, 15000));
    }
};

}  // namespace tst_tablerowshell

OVRA_TEST_MAIN(tst_tablerowshell::TestTablerowshell)
#include "tst_tablerowshell.moc"
