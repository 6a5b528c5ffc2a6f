/*
 * Builds table rows from different cells and checks the geometry, text style and background they
 * end up with. A test fills a Tablerowshell::Cells, hands it to a row, sizes the row and then
 * reads back its blocks, its columns or the cells' own geometry. Sizing comes before reading,
 * because the expected numbers are worked out from the row's width. The pattern-driven test turns
 * a string of letters into cells and derives from the same letters which columns must exist.
 */
#include "custom/widgets/elided_label.h"
#include "custom/widgets/sized_box.h"
#include "custom/widgets/status_pill.h"
#include "custom/widgets/tablerowshell.h"
#include "support/test_main.h"

#include <QCheckBox>
#include <QVBoxLayout>
#include <QtTest>

namespace tst_tablerowshell {

namespace {

constexpr int kRowWidth = 1280;

// A cell made from one letter of a pattern such as "TTZ.W...":
//   T a text, . nothing, Z SizedBox(0, 0), U SizedBox with both sides unset (holding a text),
//   W SizedBox 10 wide, H SizedBox with only a height of 20.
QWidget* cellFor(QChar kind) {
    // The same letters are read again by the test below, which takes T, W and H as present. A new
    // letter that counts as present has to be added there too, or its column is expected to be
    // empty.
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
    // Reads one letter per cell, so a pattern needs at least kCellCount letters; a shorter one
    // would be indexed past its end.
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

        // The fifth present cell is the turning point: the leading block weighs 50 below it and 70
        // from there on. "TTTTZZZZ" has four that count and stays at 50, while "TTTTW..." has five
        // and goes to 70.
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
        // Only present cells add their weight. An empty cell's share thus goes to the leading
        // block and the other columns instead of staying blank.
        int totalFlex = leadingFlex;
        for (int i = 0; i < Tablerowshell::kCellCount; ++i)
            if (pattern.at(i) == 'T' || pattern.at(i) == 'W' || pattern.at(i) == 'H')
                totalFlex += Tablerowshell::kCellFlex[size_t(i)];

        // Pixels are whole, so a share may be off by one. With no cells present totalFlex is 50,
        // and the leading block must take 1200 * 50 / 50 = 1200, the full shared width.
        QVERIFY(qAbs(row.leadingBlock().width() - shared * leadingFlex / double(totalFlex)) <= 1);
        // QRect::right() is the last pixel inside, so one is added to get the next free x: a block
        // at 0 with a width of 600 has right() 599, and the next column starts at 600.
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
        // Each column may be rounded by a pixel, but together they must end exactly where the
        // trailing block starts, so rounding errors can't add up.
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
        // A colour set on the cell itself has to win over the row's, under each of the three sheet
        // settings.
        styled->setColor(QColor(0xF0, 0x44, 0x38));
        Tablerowshell::Cells cells;
        cells.main = Tablerowshell::text(QStringLiteral("Main"));
        cells.cells[0] = amount;
        cells.cells[1] = styled;
        auto* row = new Tablerowshell(cells);
        column->addWidget(row);
        if (sheet == 2) page.setStyleSheet(QStringLiteral("background: white;"));
        // The page is narrow so that the long name can't fit its column and has to end in an
        // ellipsis, U+2026.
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
        // An invalid QVariant stands for no colour given: the field keeps its default and the row
        // must come out white.
        if (given.isValid()) cells.background = given.value<QColor>();
        Tablerowshell row(cells);
        row.resize(300, 48);
        const QImage image = row.grab().toImage();
        // In a 300 by 48 image the last pixel is (299, 47), so the two samples lie near opposite
        // corners and show that the colour reaches across the row.
        QCOMPARE(QColor(image.pixel(2, 2)), expected);
        QCOMPARE(QColor(image.pixel(298, 46)), expected);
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
        // The hint is polled because Qt passes on layout changes through posted events, so the new
        // height may not be there right after setFont. The wait ends as soon as it is, or after 15
        // seconds.
        QVERIFY(QTest::qWaitFor([&] { return row.sizeHint().height() > before; }, 15000));
    }
};

}  // namespace tst_tablerowshell

// The test class uses Q_OBJECT in a source file, so its generated meta-object code is included
// below; without it the program wouldn't link.
OVRA_TEST_MAIN(tst_tablerowshell::TestTablerowshell)
#include "tst_tablerowshell.moc"
