/*
 * Shows the top products as a table under a fixed header, inside a painted white card. The
 * constructor builds the header and a stack of four pages (progress, error, empty, list), then
 * connects to the controller and calls refresh. From then on each change signal leads to refresh,
 * which picks the page from the controller's state and, when there are products, rebuilds the
 * rows. Header and rows share one TableColumns object, which is given the new rows after each
 * rebuild so that the titles and cells keep common widths.
 */
#include "views/dashboard/widget/topproducts.h"

#include "controllers/dashboard/top_products_controller.h"
#include "custom/widgets/app_color.h"
#include "custom/widgets/elided_label.h"
#include "custom/widgets/figure_label.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/progress_circle.h"
#include "custom/widgets/status_pill.h"
#include "custom/widgets/table_columns.h"
#include "custom/widgets/table_rows_area.h"
#include "helpers/money_format.h"
#include "platform/widgets/tool_tip_text.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int kSideSpace = 20;
constexpr int kCellGap = 12;  // between two cells
// Where the card is short of room (a phone's width): the gaps and the ends narrow to these.
constexpr int kLeastGap = 4;
constexpr int kLeastSideSpace = 8;
const QColor kDivider = QColor::fromRgba(0xFFE9EAEB);

// The line has no parent yet; the layout it is added to gives it one, and it is then deleted with
// that parent or by refresh.
QFrame* divider() {
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(u"background: %1; border: none;"_s.arg(kDivider.name()));
    return line;
}

// The four columns by their shares: the name gives way, down to its first letters and its whole
// title; the figures and the badge show whole, their titles too while there is room.
TableColumns* columnsFor(QObject* parent) {
    using Kind = TableColumns::Kind;
    // The names are the keys that TopProductRow passes to setCell, so a renamed column must be
    // renamed there too. The shares add up to 12, which gives the name a third and the units a
    // sixth.
    const QList<TableColumns::Column> columns{
        {.name = u"name"_s, .kind = Kind::Name, .flex = 4},
        {.name = u"value"_s, .kind = Kind::Whole, .flex = 3},
        {.name = u"units"_s, .kind = Kind::Whole, .flex = 2},
        {.name = u"stock"_s, .kind = Kind::Whole, .flex = 3, .alignRight = true}};
    TableColumns::Options options;
    // Half a gap lies on each side of a cell, so two neighbours make up a whole one: 6 + 6 = 12,
    // or 2 + 2 = 4 when short of room.
    options.inset = {kCellGap / 2, kCellGap / 2, kLeastGap / 2, kLeastGap / 2};
    // The outer cells already bring half a gap, so it is taken off the side space: 14 + 6 = 20,
    // and for the narrow ends 6 + 2 = 8.
    options.left = kSideSpace - kCellGap / 2;
    options.right = kSideSpace - kCellGap / 2;
    options.leastLeft = kLeastSideSpace - kLeastGap / 2;
    options.leastRight = kLeastSideSpace - kLeastGap / 2;
    // Two figures side by side keep the whole gap.
    options.wholeGap = kCellGap;
    return new TableColumns(columns, options, parent);
}

// Returns the label it was given, so that a label can be created, styled and put into its cell in
// one expression.
ElidedLabel* styled(ElidedLabel* label, const QString& name, const QFont& font,
                    const QColor& color) {
    label->setObjectName(name);
    label->setFont(font);
    label->setColor(color);
    return label;
}
}  // namespace

// The empty case is tested first, so a stock of 0 is out of stock even when the low level is 0,
// and a negative stock counts as out too. With a low level of 5, a stock of 4 is low and 5 is in
// stock. The two colours are the text's and then the background's, in the order of the struct's
// fields.
StockBadge StockBadge::forLevels(qint64 stockLevel, qint64 minLevel) {
    if (stockLevel <= 0)
        return {u"Out of Stock"_s, QColor::fromRgba(0xFFEA5455), QColor::fromRgba(0xFFFFECEB)};
    if (stockLevel < minLevel)
        return {u"Low Stock"_s, QColor::fromRgba(0xFFFF9F43), QColor::fromRgba(0xFFFFF4E5)};
    return {u"In-Stock"_s, QColor::fromRgba(0xFF28C76F), QColor::fromRgba(0xFFE7FAEF)};
}

TopProductRow::TopProductRow(TableColumns* columns, const QString& productName,
                             const QString& salesValue, const QString& units,
                             const StockBadge& badge, QWidget* parent)
    : WeightedRow(columns, 12, parent) {
    setObjectName(u"topProductRow"_s);
    ElidedLabel* name = styled(new ElidedLabel(productName), u"topProductName"_s,
                               KitFont::inter(14, QFont::Medium), QColor::fromRgba(0xFF181D27));
    name->setToolTip(ToolTipText::plain(productName));
    setCell(u"name", name);
    const QColor figures = QColor::fromRgba(0xFF535862);
    setCell(u"value",
            styled(new FigureLabel(salesValue), u"topProductValue"_s, KitFont::inter(14), figures));
    setCell(u"units",
            styled(new FigureLabel(units), u"topProductUnits"_s, KitFont::inter(14), figures));
    // StatusPill takes the background before the text colour, the reverse of the order in
    // StockBadge.
    auto* pill = new StatusPill(badge.label, badge.background, badge.color);
    pill->setObjectName(u"topProductStock"_s);
    pill->setFont(KitFont::inter(12, QFont::Medium));
    pill->setToolTip(ToolTipText::plain(badge.label));
    setCell(u"stock", pill);
}

QString Topproducts::_formatMoney(double amount) {
    return MoneyFormat::wholeGrouped(amount);
}

Topproducts::Topproducts(QWidget* parent)
    : QWidget(parent), m_controller(TopProductsController::findOrRegister()) {
    setObjectName(u"topProducts"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 20, 0, 0);
    column->setSpacing(0);

    auto* title = new QLabel(u"Top Products"_s);
    title->setObjectName(u"topProductsTitle"_s);
    title->setFont(KitFont::plexSans(16, QFont::DemiBold));
    title->setStyleSheet(u"color: #101828;"_s);
    title->setContentsMargins(kSideSpace, 0, kSideSpace, 16);
    column->addWidget(title);

    // Has to exist before the header and any row, which are both constructed with it.
    m_columns = columnsFor(this);
    auto* header = new WeightedRow(m_columns, 10);
    header->setObjectName(u"topProductsHeader"_s);
    header->setTitles(0, {u"Products"_s, u"Sales Value"_s, u"Units sold"_s, u"Stock Level"_s},
                      KitFont::inter(12, QFont::Medium), QColor::fromRgba(0xFF717680));
    m_columns->setHeader(header);
    m_body = new QStackedWidget;
    m_body->setObjectName(u"topProductsBody"_s);

    auto* progress = new QWidget;
    progress->setObjectName(u"progress"_s);
    auto* progressBox = new QVBoxLayout(progress);
    progressBox->addWidget(new ProgressCircle, 0, Qt::AlignCenter);
    // The order in which pages are added gives the indexes that refresh switches to: progress 0,
    // error 1, empty 2, list 3. A page put in between would shift them.
    m_body->addWidget(progress);

    m_error = new QLabel;
    m_error->setObjectName(u"error"_s);
    m_error->setAlignment(Qt::AlignCenter);
    // Lets a long error message run over several lines instead of widening the card.
    m_error->setWordWrap(true);
    m_error->setContentsMargins(kSideSpace, 8, kSideSpace, 8);
    m_error->setFont(KitFont::inter(12));
    m_error->setStyleSheet(u"color: #D32F2F;"_s);
    m_body->addWidget(m_error);

    auto* empty = new QLabel(u"No top products data"_s);
    empty->setObjectName(u"empty"_s);
    empty->setAlignment(Qt::AlignCenter);
    empty->setFont(KitFont::inter(14));
    empty->setStyleSheet(u"color: #535862;"_s);
    m_body->addWidget(empty);

    // The rows scroll under the header, which leaves the room of their scroll bar at its right
    // while they need one: header and rows are laid out at one width, so the titles stand over
    // their cells. The card shows through (its rounded corners included).
    auto* rowsArea = new TableRowsArea(u"list"_s);
    rowsArea->showBarAsNeeded();
    rowsArea->viewport()->setAutoFillBackground(false);
    m_list = rowsArea->widget();
    m_list->setAutoFillBackground(false);
    m_rows = rowsArea->rowsColumn();
    m_rows->setContentsMargins(0, 0, 0, 12);
    m_body->addWidget(rowsArea);
    // The tint runs under the header and the room it leaves.
    QWidget* headerBand = rowsArea->holdHeader(header);
    QPalette tint = headerBand->palette();
    // The tint needs both steps: the palette names the colour, and the automatic background fill
    // below paints it.
    tint.setColor(QPalette::Window, AppColor::lightPrimaryColor);
    headerBand->setPalette(tint);
    headerBand->setAutoFillBackground(true);
    column->addWidget(headerBand);
    column->addWidget(divider());
    // The stretch factor gives the body the height left under the title, header and line.
    column->addWidget(m_body, 1);

    connect(m_controller, &TopProductsController::changed, this, &Topproducts::refresh);
    // Sets the first page from the state the controller is in now, as the connection just reports
    // later changes.
    refresh();
}

// Searches the children of the list widget, so it relies on refresh deleting old rows at once.
// Rows of an earlier list are still returned while another page is showing.
QList<TopProductRow*> Topproducts::rows() const {
    return m_list->findChildren<TopProductRow*>();
}

// The page's object name is the answer, so those names are part of what callers rely on.
QString Topproducts::bodyState() const {
    return m_body->currentWidget()->objectName();
}

// The states are tested in order: loading comes before a failure, and a failure before an empty
// list, so an error is not shown as "no data". Each of these returns early and leaves the old rows
// in place behind the page shown. With the controller gone, the body stays as it was.
void Topproducts::refresh() {
    if (!m_controller) return;
    if (m_controller->isLoading()) {
        m_body->setCurrentIndex(0);
        return;
    }
    if (m_controller->loadState() == LoadState::Failed) {
        m_error->setText(m_controller->errorMessage());
        m_body->setCurrentIndex(1);
        return;
    }
    const QList<TopProductChartItem>& products = m_controller->topProducts();
    if (products.isEmpty()) {
        m_body->setCurrentIndex(2);
        return;
    }
    // Taking an item out of the layout passes it to the caller, and deleting it does not delete
    // its widget, hence two deletes. The stretch at the end has no widget, and deleting null does
    // nothing. The widgets go at once rather than by deleteLater, as rows() below would otherwise
    // still find the old ones.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (qsizetype i = 0; i < products.size(); ++i) {
        const TopProductChartItem& p = products.at(i);
        // Lines stand between rows, not before the first or after the last: three products give
        // two lines.
        if (i > 0) m_rows->addWidget(divider());
        m_rows->addWidget(new TopProductRow(m_columns, p.productName, _formatMoney(p.salesValue),
                                            QString::number(p.unitSold),
                                            StockBadge::forLevels(p.stockLevel, p.minLevel)));
    }
    // Keeps a few rows together at the top when the list is taller than they are.
    m_rows->addStretch(1);
    // The columns take what the figures and badges of these rows need (see TableColumns).
    QList<const WeightedRow*> lines;
    for (TopProductRow* row : rows()) lines.append(row);
    m_columns->lineUp(lines);
    // The page is switched after the rows are in place and lined up, so the list does not appear
    // half built.
    m_body->setCurrentIndex(3);
}

// Paints just the white rounded ground; the child widgets draw themselves over it.
void Topproducts::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), 16, 16);
    p.fillPath(box, Qt::white);
}
