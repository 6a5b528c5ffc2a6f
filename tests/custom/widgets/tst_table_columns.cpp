#include "custom/widgets/column_share.h"
#include "custom/widgets/elided_label.h"
#include "custom/widgets/status_pill.h"
#include "custom/widgets/table_columns.h"
#include "custom/widgets/tablerowshell.h"
#include "custom/widgets/weighted_row.h"
#include "support/test_main.h"

#include <QVBoxLayout>
#include <QtTest>

namespace tst_table_columns {

using namespace Qt::Literals::StringLiterals;
using Kind = TableColumns::Kind;

namespace {
constexpr QChar kEllipsis(0x2026);

// A table of the inventory's shape in a card: the header and one row, every text of the row
// 32,767 characters long.
struct InventoryLike {
    InventoryLike() {
        Tablerowshell::Shape shape;
        shape.main = {u"product"_s, Kind::Name};
        const QList<QPair<QString, Kind>> cells{
            {u"vendor"_s, Kind::Text},     {u"sku"_s, Kind::Text},    {u"category"_s, Kind::Text},
            {u"quantity"_s, Kind::Whole},  {u"stock"_s, Kind::Whole}, {u"price"_s, Kind::Whole},
            {u"dateAdded"_s, Kind::Whole}, {u"status"_s, Kind::Whole}};
        for (int i = 0; i < Tablerowshell::kCellCount; ++i)
            shape.cells[size_t(i)] = Tablerowshell::Column{cells[i].first, cells[i].second};
        columns = Tablerowshell::columnsFor(shape, &card);

        const QString longText(32767, u'W');
        auto line = [&](bool header) {
            Tablerowshell::Cells c;
            c.leading = new QWidget;
            c.leading->setFixedSize(18, 18);
            auto text = [&](const QString& title, const QString& value) {
                return Tablerowshell::text(header ? title : value);
            };
            c.main = text(u"Product"_s, longText);
            c.cells[0] = text(u"Vendor"_s, longText);
            c.cells[1] = text(u"Product SKU"_s, longText);
            c.cells[2] = text(u"Category"_s, longText);
            c.cells[3] = text(u"Quantity"_s, u"49"_s);
            c.cells[4] = header ? static_cast<QWidget*>(text(u"Stock"_s, {}))
                                : new StatusPill(u"Out of Stock"_s, Qt::white, Qt::red);
            c.cells[5] = text(u"Price"_s, u"₦14500"_s);
            c.cells[6] = text(u"Date Added"_s, u"2026-12-16"_s);
            c.cells[7] = header ? static_cast<QWidget*>(text(u"Status"_s, {}))
                                : new StatusPill(u"Disabled"_s, Qt::white, Qt::gray);
            c.trailing = text(u"Action"_s, u"..."_s);
            return new Tablerowshell(columns, c);
        };
        auto* column = new QVBoxLayout(&card);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        head = line(true);
        row = line(false);
        column->addWidget(head);
        column->addWidget(row);
        columns->setHeader(head);
        columns->lineUp({row});
    }
    void show(int width) {
        card.resize(width, 120);
        if (!card.isVisible()) {
            card.show();
            QVERIFY(QTest::qWaitForWindowExposed(&card));
        }
        QTRY_COMPARE(row->width(), width);
    }
    // The flex share of the product's block: what is left of the row beside the trailing cell,
    // by 70 of all the flex.
    double nameShare() const { return (row->width() - 80) * 70.0 / 370.0; }
    ElidedLabel* label(WeightedRow* line, const QString& column) const {
        return qobject_cast<ElidedLabel*>(line->cell(column));
    }

    QWidget card;
    TableColumns* columns = nullptr;
    Tablerowshell* head = nullptr;
    Tablerowshell* row = nullptr;
};
}  // namespace

class TestTableColumns : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Cards from roomy to narrow: the header and the row share their columns; the product keeps
    // its share of the row; the quantity, price, date and pills show whole; every text that
    // gives way keeps its first letters; no header is an ellipsis alone. At 700 the others have
    // given all they can and the product's name gives too, down towards its first letters.
    void givesWayInOrder_data() {
        QTest::addColumn<int>("width");
        for (const int width : {1400, 1100, 900, 800, 700}) QTest::addRow("%d", width) << width;
    }
    void givesWayInOrder() {
        QFETCH(int, width);
        InventoryLike table;
        table.show(width);

        for (int i = 0; i < table.columns->count(); ++i)
            QCOMPARE(table.head->columnRect(i), table.row->columnRect(i));
        const int block = table.row->leadingBlock().width();
        QVERIFY2(block >= table.nameShare() - 1,
                 qPrintable(u"product %1 of a share of %2"_s.arg(block).arg(table.nameShare())));
        const int name = table.label(table.row, u"product"_s)->width();
        if (width <= 700)
            QVERIFY2(name < ColumnShare::kNameFloor, qPrintable(QString::number(name)));
        else
            QVERIFY2(name >= ColumnShare::kNameFloor - 1, qPrintable(QString::number(name)));

        for (auto* label : table.row->findChildren<ElidedLabel*>()) {
            if (label->text().size() < 100) {
                QCOMPARE(label->shownText(), label->text());
                continue;
            }
            QVERIFY2(label->width() >= ColumnShare::kTextFloor - 1,
                     qPrintable(u"%1 pixels for a text"_s.arg(label->width())));
            QVERIFY(label->shownText().startsWith(u"W"_s));
        }
        for (auto* pill : table.row->findChildren<StatusPill*>())
            QCOMPARE(pill->geometry().shownText, pill->text());
        for (auto* title : table.head->findChildren<ElidedLabel*>()) {
            const QString shown = title->shownText();
            QVERIFY2(!shown.isEmpty() && shown.front() == title->text().front(),
                     qPrintable(u"\"%1\" shows \"%2\""_s.arg(title->text(), shown)));
        }
        QVERIFY(table.row->trailingBlock().right() < width);
    }

    // The texts that give way (vendor, SKU, category) pay for the room the whole cells need
    // before the name does, and none of them shows more of its text than the name.
    void otherTextsGiveFirst_data() {
        QTest::addColumn<int>("width");
        for (const int width : {1400, 1000}) QTest::addRow("%d", width) << width;
    }
    void otherTextsGiveFirst() {
        QFETCH(int, width);
        InventoryLike table;
        table.show(width);
        const int name = table.label(table.row, u"product"_s)->width();
        for (const QString& text : {u"vendor"_s, u"sku"_s, u"category"_s})
            QVERIFY2(table.label(table.row, text)->width() <= name,
                     qPrintable(u"%1 %2 beside a name of %3"_s.arg(text)
                                    .arg(table.label(table.row, text)->width())
                                    .arg(name)));
    }

    // A column widened for the cells of one page stays so while the table lives: a later page
    // of narrower cells leaves the columns where they are.
    void widenedColumnsStay() {
        InventoryLike table;
        table.show(1280);
        const int price = table.columns->indexOf(u"price");
        const QRect before = table.row->columnRect(price);
        table.label(table.row, u"price"_s)->setText(u"₦1"_s);
        table.columns->lineUp({table.row});
        QCOMPARE(table.row->columnRect(price), before);
        table.label(table.row, u"price"_s)->setText(u"₦123,456,789,012"_s);
        QSignalSpy changed(table.columns, &TableColumns::changed);
        table.columns->lineUp({table.row});
        QCOMPARE(changed.count(), 1);
        QVERIFY(table.row->columnRect(price).width() > before.width());
        QCOMPARE(table.head->columnRect(price), table.row->columnRect(price));
    }
};

}  // namespace tst_table_columns

OVRA_TEST_MAIN(tst_table_columns::TestTableColumns)
#include "tst_table_columns.moc"
