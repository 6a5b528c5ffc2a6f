#include "views/dashboard/widget/topproducts.h"

#include "controllers/dashboard/top_products_controller.h"
#include "custom/widgets/app_color.h"
#include "custom/widgets/elided_label.h"
#include "custom/widgets/figure_label.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/progress_circle.h"
#include "custom/widgets/status_pill.h"
#include "helpers/money_format.h"
#include "platform/widgets/tool_tip_text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int kShares[] = {4, 3, 2, 3};
constexpr int kSideSpace = 20;
const QColor kDivider = QColor::fromRgba(0xFFE9EAEB);

QFrame* divider() {
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(u"background: %1; border: none;"_s.arg(kDivider.name()));
    return line;
}

// A cell that takes exactly its share of the row, however long its content; a figure's cell (and
// its column's title) takes at least what the figure needs.
ElidedLabel* cell(const QString& text, const QFont& font, const QColor& color,
                  bool figure = false) {
    ElidedLabel* label = figure ? new FigureLabel(text) : new ElidedLabel(text);
    label->setFont(font);
    label->setColor(color);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    if (QFontMetrics(font).horizontalAdvance(text) > 80)
        label->setToolTip(ToolTipText::plain(text));
    return label;
}

QHBoxLayout* columns(QWidget* row, int vertical) {
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(kSideSpace, vertical, kSideSpace, vertical);
    layout->setSpacing(12);
    return layout;
}
}  // namespace

StockBadge StockBadge::forLevels(qint64 stockLevel, qint64 minLevel) {
    if (stockLevel <= 0)
        return {u"Out of Stock"_s, QColor::fromRgba(0xFFEA5455), QColor::fromRgba(0xFFFFECEB)};
    if (stockLevel < minLevel)
        return {u"Low Stock"_s, QColor::fromRgba(0xFFFF9F43), QColor::fromRgba(0xFFFFF4E5)};
    return {u"In-Stock"_s, QColor::fromRgba(0xFF28C76F), QColor::fromRgba(0xFFE7FAEF)};
}

TopProductRow::TopProductRow(const QString& productName, const QString& salesValue,
                             const QString& units, const StockBadge& badge, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"topProductRow"_s);
    QHBoxLayout* row = columns(this, 12);
    const QColor text = QColor::fromRgba(0xFF181D27);
    ElidedLabel* name = cell(productName, KitFont::inter(14, QFont::Medium), text);
    name->setObjectName(u"topProductName"_s);
    name->setToolTip(ToolTipText::plain(productName));
    row->addWidget(name, kShares[0]);
    ElidedLabel* value = cell(salesValue, KitFont::inter(14), QColor::fromRgba(0xFF535862), true);
    value->setObjectName(u"topProductValue"_s);
    row->addWidget(value, kShares[1]);
    ElidedLabel* sold = cell(units, KitFont::inter(14), QColor::fromRgba(0xFF535862), true);
    sold->setObjectName(u"topProductUnits"_s);
    row->addWidget(sold, kShares[2]);

    auto* badgeCell = new QWidget;
    badgeCell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* badgeRow = new QHBoxLayout(badgeCell);
    badgeRow->setContentsMargins(0, 0, 0, 0);
    badgeRow->addStretch(1);
    auto* pill = new StatusPill(badge.label, badge.background, badge.color);
    pill->setObjectName(u"topProductStock"_s);
    pill->setFont(KitFont::inter(12, QFont::Medium));
    pill->setToolTip(ToolTipText::plain(badge.label));
    badgeRow->addWidget(pill, 0, Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(badgeCell, kShares[3]);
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

    auto* header = new QWidget;
    header->setObjectName(u"topProductsHeader"_s);
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(u"#topProductsHeader { background: %1; }"_s.arg(
        AppColor::lightPrimaryColor.name(QColor::HexArgb)));
    QHBoxLayout* headerRow = columns(header, 10);
    const QFont headerFont = KitFont::inter(12, QFont::Medium);
    const QColor headerColor = QColor::fromRgba(0xFF717680);
    const QString headings[] = {u"Products"_s, u"Sales Value"_s, u"Units sold"_s, u"Stock Level"_s};
    for (int i = 0; i < 4; ++i) {
        ElidedLabel* heading = cell(headings[i], headerFont, headerColor, i == 1 || i == 2);
        m_titles.append(heading);
        if (i == 3) heading->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        headerRow->addWidget(heading, kShares[i]);
    }
    column->addWidget(header);
    column->addWidget(divider());

    m_body = new QStackedWidget;
    m_body->setObjectName(u"topProductsBody"_s);

    auto* progress = new QWidget;
    progress->setObjectName(u"progress"_s);
    auto* progressBox = new QVBoxLayout(progress);
    progressBox->addWidget(new ProgressCircle, 0, Qt::AlignCenter);
    m_body->addWidget(progress);

    m_error = new QLabel;
    m_error->setObjectName(u"error"_s);
    m_error->setAlignment(Qt::AlignCenter);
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

    auto* scroll = new QScrollArea;
    scroll->setObjectName(u"list"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    m_list = new QWidget;
    m_list->setAutoFillBackground(false);
    m_rows = new QVBoxLayout(m_list);
    m_rows->setContentsMargins(0, 0, 0, 12);
    m_rows->setSpacing(0);
    scroll->setWidget(m_list);
    m_body->addWidget(scroll);
    column->addWidget(m_body, 1);

    connect(m_controller, &TopProductsController::changed, this, &Topproducts::refresh);
    refresh();
}

QList<TopProductRow*> Topproducts::rows() const {
    return m_list->findChildren<TopProductRow*>();
}

QString Topproducts::bodyState() const {
    return m_body->currentWidget()->objectName();
}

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
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (qsizetype i = 0; i < products.size(); ++i) {
        const TopProductChartItem& p = products.at(i);
        if (i > 0) m_rows->addWidget(divider());
        m_rows->addWidget(new TopProductRow(p.productName, _formatMoney(p.salesValue),
                                            QString::number(p.unitSold),
                                            StockBadge::forLevels(p.stockLevel, p.minLevel)));
    }
    m_rows->addStretch(1);
    // The rows are laid out each on its own: the sales value and units columns as wide as
    // their widest figure in every row.
    for (const auto& [column, name] :
         {std::pair{1, u"topProductValue"_s}, {2, u"topProductUnits"_s}}) {
        QList<QWidget*> cells{m_titles.at(column)};
        for (TopProductRow* row : rows()) cells.append(row->findChild<QWidget*>(name));
        FigureLabel::lineUp(cells);
    }
    // The stock badges are shown whole too: their column, title included, as wide as the
    // widest badge; the name gives way.
    int widestBadge = 0;
    QList<StatusPill*> badges;
    for (TopProductRow* row : rows())
        if (auto* pill = row->findChild<StatusPill*>(u"topProductStock"_s)) badges.append(pill);
    for (StatusPill* pill : std::as_const(badges))
        widestBadge = std::max(widestBadge, pill->sizeHint().width());
    for (StatusPill* pill : std::as_const(badges))
        pill->parentWidget()->setMinimumWidth(widestBadge);
    m_titles.at(3)->setMinimumWidth(widestBadge);
    m_body->setCurrentIndex(3);
}

void Topproducts::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), 16, 16);
    p.fillPath(box, Qt::white);
}
