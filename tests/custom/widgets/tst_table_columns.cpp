#include "custom/widgets/column_share.h"
#include "custom/widgets/elided_label.h"
#include "custom/widgets/status_pill.h"
#include "custom/widgets/table_columns.h"
#include "custom/widgets/tablerowshell.h"
#include "custom/widgets/weighted_row.h"
#include "support/table_ink.h"
#include "support/test_main.h"

#include <QProcess>
#include <QVBoxLayout>
#include <QtTest>

#include <optional>

namespace tst_table_columns {

using namespace Qt::Literals::StringLiterals;
using Kind = TableColumns::Kind;

namespace {
const QString kLongText(32767, u'W');

// A header and one row of a table in a card, every text of the row `text` (or the row's own
// short texts when it is empty).
struct Table {
    void show(int width) {
        card.resize(width, 120);
        if (!card.isVisible()) {
            card.show();
            QVERIFY(QTest::qWaitForWindowExposed(&card));
        }
        QTRY_COMPARE(row->width(), width);
    }
    void lineUp() {
        auto* column = new QVBoxLayout(&card);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(head);
        column->addWidget(row);
        columns->setHeader(head);
        columns->lineUp({row});
    }
    ElidedLabel* label(WeightedRow* line, const QString& column) const {
        return qobject_cast<ElidedLabel*>(line->cell(column));
    }
    // A column's flex share of the row: its flex of all the flex, of what the fixed columns, the
    // row's ends and the name's lead and side space leave. The name's share has on top its side
    // space and its lead as it stands (a tick box's block narrows to the box beside a cut text).
    double share(int index) const {
        int flex = 0;
        int nameRoom = 0;
        const TableColumns::Inset& inset = columns->options().inset;
        for (int i = 0; i < columns->count(); ++i) {
            const TableColumns::Column& c = columns->column(i);
            flex += c.flex;
            if (c.kind == Kind::Name) nameRoom = c.lead + inset.before + inset.after;
        }
        const TableColumns::Column& c = columns->column(index);
        const double share = double(row->width() - fixedRoom - nameRoom) * c.flex / flex;
        if (c.kind != Kind::Name) return share;
        return share + columns->leadIn(index, row->columnRect(index).width()) + inset.before +
               inset.after;
    }

    QWidget card;
    TableColumns* columns = nullptr;
    WeightedRow* head = nullptr;
    WeightedRow* row = nullptr;
    int fixedRoom = 0;
};

// The inventory's shape: a row shell with all eight cells. The trailing cell takes 80. The
// vendor is `text` too unless given.
struct InventoryLike : Table {
    explicit InventoryLike(const QString& text, std::optional<QString> vendor = std::nullopt) {
        fixedRoom = 80;
        Tablerowshell::Shape shape;
        shape.main = {u"product"_s, Kind::Name};
        shape.cells = {{1, {u"vendor"_s, Kind::Text}},     {2, {u"sku"_s, Kind::Text}},
                       {3, {u"category"_s, Kind::Text}},   {4, {u"quantity"_s, Kind::Whole}},
                       {5, {u"stock"_s, Kind::Whole}},     {6, {u"price"_s, Kind::Whole}},
                       {7, {u"dateAdded"_s, Kind::Whole}}, {8, {u"status"_s, Kind::Whole}}};
        shape.leading = 18;  // a tick box
        columns = Tablerowshell::columnsFor(shape, &card);

        auto line = [&](bool header) {
            Tablerowshell::NamedCells c;
            c.leading = new QWidget;
            c.leading->setObjectName(u"tick"_s);
            c.leading->setFixedSize(18, 18);
            auto cell = [&](const QString& column, const QString& title, const QString& value) {
                c.cells.append({column, Tablerowshell::text(header ? title : value)});
            };
            auto pill = [&](const QString& column, const QString& title, const QString& value) {
                if (header)
                    cell(column, title, {});
                else
                    c.cells.append({column, new StatusPill(value, Qt::white, Qt::red)});
            };
            cell(u"product"_s, u"Product"_s, text.isEmpty() ? u"Basmati Rice 5kg"_s : text);
            cell(u"vendor"_s, u"Vendor"_s,
                 vendor           ? *vendor
                 : text.isEmpty() ? u"Mama Gold"_s
                                  : text);
            cell(u"sku"_s, u"Product SKU"_s, text.isEmpty() ? u"6154000123"_s : text);
            cell(u"category"_s, u"Category"_s, text.isEmpty() ? u"Groceries"_s : text);
            cell(u"quantity"_s, u"Quantity"_s, u"49"_s);
            pill(u"stock"_s, u"Stock"_s, u"Out of Stock"_s);
            cell(u"price"_s, u"Price"_s, u"₦14500"_s);
            cell(u"dateAdded"_s, u"Date Added"_s, u"2026-12-16"_s);
            pill(u"status"_s, u"Status"_s, u"Disabled"_s);
            cell(u"action"_s, u"Action"_s, u"..."_s);
            return new Tablerowshell(columns, c);
        };
        head = line(true);
        row = line(false);
        lineUp();
    }
};

// The category list's shape: a tick box and a gap of 12, then the name, the description, the
// product count, the status pill, the date and the action by 3 : 4 : 2 : 2 : 2 : 1, inside 16
// at each end.
struct CategoryLike : Table {
    explicit CategoryLike(const QString& text) {
        fixedRoom = 16 + 18 + 12 + 16;
        TableColumns::Options options;
        options.inset = {0, 12, 0, 4};
        options.left = 16;
        options.right = 16;
        TableColumns::Column tick{u"tick"_s, Kind::Fixed};
        tick.width = 18;
        TableColumns::Column action{u"action"_s, Kind::Whole, 1};
        action.alignRight = true;
        columns = new TableColumns({tick,
                                    {u"name"_s, Kind::Name, 3},
                                    {u"description"_s, Kind::Text, 4},
                                    {u"products"_s, Kind::Whole, 2},
                                    {u"status"_s, Kind::Whole, 2},
                                    {u"dateCreated"_s, Kind::Whole, 2},
                                    action},
                                   options, &card);
        auto line = [&](const QStringList& texts) {
            auto* line = new WeightedRow(columns);
            auto* box = new QWidget;
            box->setFixedSize(18, 18);
            line->setCell(u"tick", box);
            const QStringList names{u"name"_s,   u"description"_s, u"products"_s,
                                    u"status"_s, u"dateCreated"_s, u"action"_s};
            for (int i = 0; i < names.size(); ++i) {
                auto* label = new ElidedLabel(texts.at(i));
                label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
                line->setCell(names.at(i), label);
            }
            return line;
        };
        head = line({u"Name"_s, u"Description"_s, u"Products"_s, u"Status"_s, u"Date Created"_s,
                     u"Action"_s});
        row = line({text.isEmpty() ? u"Groceries"_s : text,
                    text.isEmpty() ? u"Rice, pasta, flour and other staples"_s : text, u"12"_s,
                    u"Active"_s, u"03/05/2024"_s, u"..."_s});
        lineUp();
    }
};

// The lead a column keeps where it gives room away: a tick box's block narrowed to the box.
int leastLead(const TableColumns::Column& c) {
    return c.leastLead >= 0 ? std::min(c.leastLead, c.lead) : c.lead;
}
// What a cell of column `index` needs to show whole: the widest of its header title and its
// cell, with the column's lead and its least side space.
int wholeNeed(const Table& table, int index) {
    int need = 0;
    for (const WeightedRow* line : {table.head, table.row})
        if (const QWidget* cell = line->cell(index))
            need = std::max(need, std::min(cell->sizeHint().width(), ColumnShare::kWholeMost));
    const TableColumns::Options& options = table.columns->options();
    return leastLead(table.columns->column(index)) + need + options.inset.leastBefore +
           options.inset.leastAfter;
}
// The most a whole column may need on top, beside another whole column: the rest of the gap
// between two figures.
int gapRoom(const Table& table, int index) {
    const TableColumns* columns = table.columns;
    const TableColumns::Options& options = columns->options();
    if (columns->column(index).kind != Kind::Whole || index + 1 >= columns->count() ||
        columns->column(index + 1).kind != Kind::Whole)
        return 0;
    return std::max(0, options.wholeGap - options.inset.leastBefore - options.inset.leastAfter);
}
// What a whole column of `index` uses when it gives room away: the widest of its header title
// and its cell, with the column's lead and its whole side space.
int wholeUse(const Table& table, int index) {
    const TableColumns::Options& options = table.columns->options();
    return wholeNeed(table, index) - options.inset.leastBefore - options.inset.leastAfter +
           options.inset.before + options.inset.after;
}
// The width of the header title of column `index` (as much as a column ever gives a title).
int titleOf(const Table& table, int index) {
    const QWidget* title = table.head->cell(index);
    return title ? std::min(title->sizeHint().width(), ColumnShare::kWholeMost) : 0;
}
// What a text column of `index` needs to show its cell and its title whole, with its lead and
// whole side space (and a pixel for the rounding of the edges).
int textWant(const Table& table, int index) {
    const TableColumns::Options& options = table.columns->options();
    return leastLead(table.columns->column(index)) +
           std::max(table.row->cell(index)->sizeHint().width(), titleOf(table, index)) +
           options.inset.before + options.inset.after + 1;
}
// The least a text column of `index` keeps with room: its first letters, with what its cells
// hold besides the text, and its title, with the whole side space.
int firstLetters(const Table& table, int index) {
    const TableColumns::Column& c = table.columns->column(index);
    const TableColumns::Options& options = table.columns->options();
    return leastLead(c) + std::max(c.textExtra + ColumnShare::kTextFloor, titleOf(table, index)) +
           options.inset.before + options.inset.after;
}
}  // namespace

class TestTableColumns : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // With room, every column starts at its flex share of the row. A whole column whose cells
    // need more than its share takes what they need (and no more), and a text what its first
    // letters and title need; that room comes from the other texts: the name keeps its share.
    // Beside a text cut short, a column keeps only what its cells (and title) need, and the rest
    // goes to the cut texts.
    void columnsTakeTheirShares_data() {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("longTexts");
        // Long texts beside an empty vendor, which gives its room to them.
        for (const int width : {1400, 1100})
            QTest::addRow("inventory %d, long texts, no vendor", width)
                << u"inventory without vendor"_s << width << true;
        for (const char* shape : {"inventory", "categories"})
            for (const int width : {1400, 1100, 900})
                for (const bool longTexts : {false, true})
                    QTest::addRow("%s %d%s", shape, width, longTexts ? ", long texts" : "")
                        << QString::fromLatin1(shape) << width << longTexts;
        // Narrow enough for the whole cells to need more than their shares.
        QTest::addRow("categories 560, long texts") << u"categories"_s << 560 << true;
    }
    void columnsTakeTheirShares() {
        QFETCH(QString, shape);
        QFETCH(int, width);
        QFETCH(bool, longTexts);
        const QString text = longTexts ? kLongText : QString();
        std::unique_ptr<Table> table;
        if (shape == u"inventory"_s)
            table = std::make_unique<InventoryLike>(text);
        else if (shape == u"inventory without vendor"_s)
            table = std::make_unique<InventoryLike>(text, QString());
        else
            table = std::make_unique<CategoryLike>(text);
        table->show(width);
        const TableColumns* columns = table->columns;

        bool wholeNeedsMore = false;
        bool textShort = false;  // a text that its share would cut
        bool textCut = false;    // a text cut as laid out
        QStringList widths;
        for (int i = 0; i < columns->count(); ++i) {
            const TableColumns::Column& c = columns->column(i);
            QCOMPARE(table->head->columnRect(i), table->row->columnRect(i));
            widths << u"%1 %2 (share %3)"_s.arg(c.name)
                          .arg(table->row->columnRect(i).width())
                          .arg(c.flex ? table->share(i) : 0.0, 0, 'f', 1);
            if (c.kind == Kind::Whole &&
                wholeNeed(*table, i) + gapRoom(*table, i) > table->share(i) + 1)
                wholeNeedsMore = true;
            if (c.kind == Kind::Text || c.kind == Kind::Name) {
                textShort = textShort || textWant(*table, i) > table->share(i) + 1;
                const auto* label = qobject_cast<ElidedLabel*>(table->row->cell(i));
                textCut = textCut || label->shownText() != label->text();
            }
        }
        const QString seen = widths.join(u", "_s);
        for (int i = 0; i < columns->count(); ++i) {
            const TableColumns::Column& c = columns->column(i);
            if (c.kind == Kind::Fixed) continue;
            const int w = table->row->columnRect(i).width();
            const double share = table->share(i);
            // Wider than its share: only a whole column, for its cells, or a text for its first
            // letters or, short of its share, up to what it needs from room the whole columns
            // do not use.
            if (w > share + 1)
                QVERIFY2(c.kind == Kind::Whole
                             ? w <= wholeNeed(*table, i) + gapRoom(*table, i) + 1
                             : w <= std::max(firstLetters(*table, i),
                                             textShort ? textWant(*table, i) : 0) +
                                        1,
                         qPrintable(u"%1 wider than its share: %2"_s.arg(c.name, seen)));
            // The name under its share only where it shows whole (giving what it does not use to
            // a text cut beside it).
            if (c.kind == Kind::Name && w < share - 1)
                QVERIFY2(w >= textWant(*table, i) - 1,
                         qPrintable(u"the name under its share: "_s + seen));
            if (!wholeNeedsMore && !textShort)
                QVERIFY2(qAbs(w - share) <= 1,
                         qPrintable(u"%1 is off its share: %2"_s.arg(c.name, seen)));
            // Narrower: a text other than the name, when a whole column needs the room, or one
            // that shows whole beside a cut text; a whole column beside a cut text, down to what
            // its cells need.
            if (w < share - 1)
                QVERIFY2(
                    c.kind == Kind::Whole
                        ? textShort && w >= wholeNeed(*table, i) - 1
                        : c.kind == Kind::Name ||
                              (c.kind == Kind::Text &&
                               (wholeNeedsMore || (textShort && w >= textWant(*table, i) - 1))),
                    qPrintable(u"%1 narrower than its share: %2"_s.arg(c.name, seen)));
            // Beside a cut text no text keeps room it does not use.
            if (textCut && c.kind == Kind::Text)
                QVERIFY2(w <= std::max(textWant(*table, i), firstLetters(*table, i)) + 1,
                         qPrintable(u"%1 keeps room beside a cut text: %2"_s.arg(c.name, seen)));
            // Beside a cut text no whole column keeps room its cells do not use.
            if (textCut && c.kind == Kind::Whole)
                QVERIFY2(
                    w <= std::max(wholeUse(*table, i), wholeNeed(*table, i) + gapRoom(*table, i)) +
                             1,
                    qPrintable(u"%1 keeps room beside a cut text: %2"_s.arg(c.name, seen)));
        }
        // The room the other columns left goes to the texts cut short by flex: each past its
        // share by its flex's part of all they were given.
        const auto cutText = [&](int i) {
            const Kind kind = columns->column(i).kind;
            const auto* label = qobject_cast<ElidedLabel*>(table->row->cell(i));
            return (kind == Kind::Text || kind == Kind::Name) && label &&
                   label->shownText() != label->text();
        };
        if (longTexts && !wholeNeedsMore) {
            double given = 0;
            int flex = 0;
            for (int i = 0; i < columns->count(); ++i) {
                if (!cutText(i)) continue;
                given += table->row->columnRect(i).width() - table->share(i);
                flex += columns->column(i).flex;
            }
            QVERIFY2(given > 10, qPrintable(u"no room given to the cut texts: "_s + seen));
            for (int i = 0; i < columns->count(); ++i) {
                const TableColumns::Column& c = columns->column(i);
                if (!cutText(i)) continue;
                const double more = table->row->columnRect(i).width() - table->share(i);
                QVERIFY2(qAbs(more - given * c.flex / flex) <= 1.5,
                         qPrintable(u"the room left is not shared by flex: "_s + seen));
            }
        }
        // The cells kept whole show whole; every text keeps its first letters.
        for (int i = 0; i < columns->count(); ++i) {
            const Kind kind = columns->column(i).kind;
            if (auto* label = qobject_cast<ElidedLabel*>(table->row->cell(i))) {
                if (kind == Kind::Whole) {
                    QCOMPARE(label->shownText(), label->text());
                } else if (kind != Kind::Fixed) {
                    QVERIFY2(
                        label->width() >= ColumnShare::kTextFloor - 1,
                        qPrintable(u"%1 pixels for a text: %2"_s.arg(label->width()).arg(seen)));
                    QVERIFY(label->text().isEmpty() ||
                            label->shownText().startsWith(label->text().front()));
                }
            }
        }
        for (auto* pill : table->row->findChildren<StatusPill*>())
            QCOMPARE(pill->geometry().shownText, pill->text());
    }

    // Cards from roomy to narrow: the header and the row share their columns; the product keeps
    // its share of the row while any other text has more than its first letters; the quantity,
    // price, date and pills show whole, two side by side at least the cell gap apart; every text
    // that gives way keeps its first letters; a title is cut only once the product is down to its
    // first letters, and none to an ellipsis alone; beside the cut texts the tick box's block is
    // no wider than the box and its gap.
    void givesWayInOrder_data() {
        QTest::addColumn<int>("width");
        for (const int width : {1400, 1100, 900, 800, 700}) QTest::addRow("%d", width) << width;
    }
    void givesWayInOrder() {
        QFETCH(int, width);
        InventoryLike table(kLongText);
        table.show(width);

        for (int i = 0; i < table.columns->count(); ++i)
            QCOMPARE(table.head->columnRect(i), table.row->columnRect(i));
        auto* row = static_cast<Tablerowshell*>(table.row);
        const int block = row->leadingBlock().width();
        const double share = table.share(0);
        // The product keeps its share; on a line too short for that, it gives way only after
        // every other text is down to its first letters and title with the least side space.
        if (block < share - 1) {
            const TableColumns::Inset& inset = table.columns->options().inset;
            for (int i = 1; i < table.columns->count(); ++i) {
                const TableColumns::Column& c = table.columns->column(i);
                if (c.kind != Kind::Text) continue;
                QVERIFY2(
                    row->columnRect(i).width() <=
                        c.lead +
                            std::max(c.textExtra + ColumnShare::kTextFloor, titleOf(table, i)) +
                            inset.leastBefore + inset.leastAfter + 1,
                    qPrintable(u"product %1 of a share of %2 beside %3 %4"_s.arg(block)
                                   .arg(share)
                                   .arg(c.name)
                                   .arg(row->columnRect(i).width())));
            }
        }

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
        const TableColumns::Inset& inset = table.columns->options().inset;
        const TableColumns::Column& product = table.columns->column(0);
        const int productLeast =
            leastLead(product) +
            std::max(product.textExtra + ColumnShare::kTextFloor, titleOf(table, 0)) +
            inset.leastBefore + inset.leastAfter;
        for (auto* title : table.head->findChildren<ElidedLabel*>()) {
            const QString shown = title->shownText();
            QVERIFY2(!shown.isEmpty() && shown.front() == title->text().front(),
                     qPrintable(u"\"%1\" shows \"%2\""_s.arg(title->text(), shown)));
            if (shown != title->text())
                QVERIFY2(block <= productLeast + 1,
                         qPrintable(u"\"%1\" shows \"%2\" beside a product %3 wide"_s.arg(
                             title->text(), shown, QString::number(block))));
        }
        const QStringList close = TableInk::tooClose(table.row, table.columns->options().wholeGap);
        QVERIFY2(close.isEmpty(), qPrintable(close.join(u", "_s)));
        for (WeightedRow* line : {table.head, table.row}) {
            auto* box = line->findChild<QWidget*>(u"tick"_s, Qt::FindDirectChildrenOnly);
            QWidget* cell = line->cell(0);
            QVERIFY(box && cell);
            QVERIFY2(cell->x() - box->geometry().right() - 1 <= inset.before + inset.after,
                     qPrintable(u"the product %1 px after the tick box"_s.arg(
                         cell->x() - box->geometry().right() - 1)));
        }
        QVERIFY(row->trailingBlock().right() < width);
    }

    // A column widened for the cells of one page stays so while the table lives: a later page
    // of narrower cells leaves the columns where they are.
    void widenedColumnsStay() {
        InventoryLike table(kLongText);
        table.show(900);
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

    // A line places its cells again when it shows, for what they hold then: a cell given a new
    // text, or shown again, while the table was hidden (a list refilled under another page) is
    // as wide as its text, not as the one it showed before.
    void hiddenChangesArePlacedOnShow_data() {
        QTest::addColumn<bool>("hideTheCell");
        QTest::addRow("new text") << false;
        QTest::addRow("shown again") << true;
    }
    void hiddenChangesArePlacedOnShow() {
        QFETCH(bool, hideTheCell);
        InventoryLike table({});
        // A cell that keeps its own width, as the users' role pill does.
        ElidedLabel* price = table.label(table.row, u"price"_s);
        price->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        price->setText(u"₦1"_s);
        table.show(1400);
        QTRY_COMPARE(price->width(), price->sizeHint().width());
        if (hideTheCell) price->hide();
        QCoreApplication::processEvents();
        table.card.hide();
        price->setText(u"₦14500"_s);
        if (hideTheCell) price->show();
        QCoreApplication::processEvents();
        table.card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table.card));
        QCOMPARE(price->width(), price->sizeHint().width());
        QCOMPARE(price->shownText(), u"₦14500"_s);
    }

    // A cell put under a name that no column has is a fault of the table's code: the program
    // stops and says so, rather than leaving the cell out unseen.
    void unknownColumnStops() {
        if (qEnvironmentVariableIsSet("OVRA_UNKNOWN_COLUMN")) {
            CategoryLike table({});
            table.row->setCell(u"descripton", new QWidget);
            return;  // not reached
        }
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"OVRA_UNKNOWN_COLUMN"_s, u"1"_s);
        environment.insert(u"QTEST_DISABLE_STACK_DUMP"_s, u"1"_s);
        environment.insert(u"QTEST_DISABLE_CORE_DUMP"_s, u"1"_s);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {u"custom_widgets_table_columns"_s, u"unknownColumnStops"_s});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        const QString said = QString::fromUtf8(child.readAll());
        QVERIFY2(said.contains(u"no column \"descripton\""_s), qPrintable(said));
    }
};

}  // namespace tst_table_columns

OVRA_TEST_MAIN(tst_table_columns::TestTableColumns)
#include "tst_table_columns.moc"
