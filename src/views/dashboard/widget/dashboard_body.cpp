#include "views/dashboard/widget/dashboard_body.h"

#include "controllers/dashboard/statistics_controller.h"
#include "custom/widgets/app_color.h"
#include "custom/widgets/app_padding.h"
#include "custom/widgets/kit_font.h"
#include "views/dashboard/widget/charts/period_chart_card.h"
#include "views/dashboard/widget/charts/topsellingcategory.h"
#include "views/dashboard/widget/stat_cards_row.h"
#include "views/dashboard/widget/topproducts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int kGap = 18;
constexpr int kLowerRowHeight = 380;
}  // namespace

DashboardBody::DashboardBody(bool stacked, QWidget* parent) : QWidget(parent) {
    setObjectName(u"dashboardBody"_s);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, AppColor::bgcolor);
    setPalette(pal);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(u"dashboardScroll"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* inner = new QWidget;
    inner->setAutoFillBackground(false);
    scroll->setWidget(inner);
    outer->addWidget(scroll);

    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(AppPadding::pagePadding);
    column->setSpacing(kGap);

    auto* heading = new QLabel(u"Dashboard"_s);
    heading->setObjectName(u"dashboardHeading"_s);
    heading->setFont(KitFont::plexSans(24, QFont::DemiBold));
    heading->setStyleSheet(u"color: #101828;"_s);
    column->addWidget(heading);

    m_cards = new StatCardsRow(StatisticsController::findOrRegister());
    column->addWidget(m_cards);

    m_revenue = new Revenuechart;
    m_sales = new Saleschart;
    m_categories = new Topsellingcategory;
    m_products = new Topproducts;

    if (stacked) {
        column->addWidget(m_revenue);
        column->addWidget(m_sales);
        m_categories->setFixedHeight(kLowerRowHeight);
        m_products->setFixedHeight(kLowerRowHeight);
        column->addWidget(m_categories);
        column->addWidget(m_products);
    } else {
        auto* charts = new QHBoxLayout;
        charts->setSpacing(kGap);
        m_revenue->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        m_sales->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        charts->addWidget(m_revenue, 1);
        charts->addWidget(m_sales, 1);
        column->addLayout(charts);

        auto* lower = new QWidget;
        lower->setObjectName(u"dashboardLowerRow"_s);
        lower->setFixedHeight(kLowerRowHeight);
        auto* row = new QHBoxLayout(lower);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(kGap);
        m_categories->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
        m_products->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
        row->addWidget(m_categories, 1);
        row->addWidget(m_products, 1);
        column->addWidget(lower);
    }
    column->addStretch(1);
}
