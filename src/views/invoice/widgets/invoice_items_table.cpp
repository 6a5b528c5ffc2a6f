/*
 * Lays an invoice's lines out as a header band and one band per line, all driven by a single list
 * of columns. The constructor picks the columns for the layout, builds the cells in the same order
 * and hands both to `band`, which gives each cell its column's share of the width. Because every
 * band has a layout of its own, the cells are also collected by column and lined up at the end.
 * The table is built once and does not follow later changes to the lines.
 */
#include "views/invoice/widgets/invoice_items_table.h"

#include "controllers/invoice/invoice_controller.h"
#include "custom/widgets/elided_label.h"
#include "custom/widgets/figure_label.h"
#include "custom/widgets/kit_font.h"
#include "platform/widgets/tool_tip_text.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
QFrame* rule() {
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(u"background: #EAECF0; border: none;"_s);
    return line;
}

// A cell's text: the product's name gives way (cut with an ellipsis, whole on hover); the
// quantities, the figures and the titles are whole.
ElidedLabel* cellText(const QString& text, Qt::Alignment align, bool header, bool bold = false,
                      QColor color = QColor::fromRgba(0xFF344054), bool whole = true) {
    // `FigureLabel` is used as an `ElidedLabel` here, so both choices share the styling below.
    ElidedLabel* label = whole ? new FigureLabel(text) : new ElidedLabel(text);
    label->setFont(header ? KitFont::inter(12, QFont::Medium) : KitFont::inter(13, bold ? QFont::DemiBold : QFont::Normal));
    label->setColor(header ? QColor::fromRgba(0xFF475467) : color);
    // Columns give only the horizontal part of the alignment; the vertical centre is added here
    // for all cells.
    label->setAlignment(align | Qt::AlignVCenter);
    label->setToolTip(ToolTipText::plain(text));
    return label;
}

// `share` is a stretch factor, not a width: with 4, 2, 2 and 2 the product column is offered 4 of
// 10 parts of the free width.
struct Column {
    QString title;
    int share;
    Qt::Alignment align;
};

// `columns` and `cells` run in parallel: `cells` needs an entry for each column, in the same
// order, since the index is not checked. The row's layout takes over the cells.
QWidget* band(const QList<Column>& columns, const QList<QWidget*>& cells, bool header) {
    auto* row = new QWidget;
    row->setObjectName(header ? u"itemsHeader"_s : u"itemsRow"_s);
    if (header) {
        row->setAttribute(Qt::WA_StyledBackground);
        row->setStyleSheet(u"#itemsHeader { background: #F0F4FF; }"_s);
    }
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(10, header ? 10 : 12, 10, header ? 10 : 12);
    layout->setSpacing(8);
    for (int i = 0; i < columns.size(); ++i) layout->addWidget(cells[i], columns[i].share);
    return row;
}
}  // namespace

// Only exactly 1 is singular, so 0 reads "0 Units".
QString InvoiceItemsTable::_qtyText(qint64 quantity) {
    return quantity == 1 ? u"1 Unit"_s : QString::number(quantity) + u" Units"_s;
}

InvoiceItemsTable::InvoiceItemsTable(const QList<ItemModel>& lines, Kind kind, QWidget* parent) : QWidget(parent) {
    setObjectName(kind == Kind::Tablet ? u"invoiceItemsTable"_s : u"invoiceItemsTableDesktop"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Only the desktop stops here. A tablet table without lines goes on, draws its header band and
    // skips the row loop.
    if (kind == Kind::Desktop && lines.isEmpty()) {
        auto* none = new QLabel(u"No items found"_s);
        none->setObjectName(u"noItems"_s);
        none->setFont(KitFont::inter(13));
        none->setStyleSheet(u"color: #667085;"_s);
        none->setAlignment(Qt::AlignCenter);
        column->addWidget(none);
        return;
    }
    const Qt::Alignment left = Qt::AlignLeft, centre = Qt::AlignHCenter, right = Qt::AlignRight;
    QList<Column> columns{{u"Product"_s, 4, left}, {u"Qty"_s, 2, centre}, {u"Price"_s, 2, right}};
    // The discount goes in before "Total", and the row loop adds its cell at the same place under
    // the same condition. Changing one without the other would put figures under the wrong titles.
    if (kind == Kind::Tablet) columns.append({u"Dsc."_s, 1, right});
    columns.append({u"Total"_s, 2, right});

    QList<QWidget*> titles;
    for (const Column& c : columns) titles.append(cellText(c.title, c.align, true));
    column->addWidget(band(columns, titles, true));
    column->addWidget(rule());
    // The titles go in first, so a heading wider than its figures counts towards the column's
    // width too.
    QList<QList<QWidget*>> byColumn(columns.size());
    for (int c = 0; c < columns.size(); ++c) byColumn[c].append(titles.at(c));
    for (const ItemModel& line : lines) {
        QList<QWidget*> cells;
        cells.append(cellText(line.product.itemName, left, false, false,
                              QColor::fromRgba(0xFF344054), false));
        cells.append(cellText(kind == Kind::Tablet ? _qtyText(line.quantity) : QString::number(line.quantity), centre, false));
        cells.append(cellText(InvoiceController::formatMoney(line.unitPrice), right, false));
        if (kind == Kind::Tablet) cells.append(cellText(_plain0orNumber(), right, false, false, QColor::fromRgba(0xFF98A2B3)));
        cells.append(cellText(InvoiceController::formatMoney(line.total()), right, false, true,
                              kind == Kind::Tablet ? QColor::fromRgba(0xFF101828) : QColor::fromRgba(0xFF344054)));
        column->addWidget(band(columns, cells, false));
        column->addWidget(rule());
        // Relies on the line having produced exactly one cell per column.
        for (int c = 0; c < columns.size(); ++c) byColumn[c].append(cells.at(c));
    }
    // Each row is laid out on its own: a column as wide as its widest figure in every row.
    for (const QList<QWidget*>& cells : std::as_const(byColumn)) FigureLabel::lineUp(cells);
}
