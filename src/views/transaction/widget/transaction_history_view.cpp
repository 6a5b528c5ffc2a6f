/*
 * Builds the wide history page once, in the constructor: the path line on top and the white card
 * below it. The filter bar and the table get the same controller and meet through it, so this view
 * passes nothing between them. Its one piece of behaviour of its own is the click on "POS", which
 * takes the user to the "/pos" route.
 */
#include "views/transaction/widget/transaction_history_view.h"

#include "custom/widgets/app_color.h"
#include "custom/widgets/app_padding.h"
#include "custom/widgets/common_pieces.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "platform/widgets/navigator.h"
#include "views/transaction/widget/transaction_filter_bar.h"
#include "views/transaction/widget/transaction_table.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TransactionHistoryView::TransactionHistoryView(TransactionController* controller, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"transactionHistoryView"_s);
    CommonPieces::paintBackground(this, AppColor::bgcolor);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(AppPadding::pagePadding);
    column->setSpacing(16);

    auto* path = new QHBoxLayout;
    path->setSpacing(6);
    m_pos = new QLabel(u"POS"_s);
    m_pos->setObjectName(u"transactionPosLink"_s);
    m_pos->setFont(KitFont::inter(14, QFont::Medium));
    m_pos->setStyleSheet(u"color: #667085;"_s);
    m_pos->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so its mouse events are caught in eventFilter() instead.
    m_pos->installEventFilter(this);
    auto* arrow = new QLabel;
    arrow->setPixmap(KitIcons::material(0xE315, QColor::fromRgba(0xFF98A2B3), 16).pixmap(16, 16));  // chevron
    auto* here = new QLabel(u"History"_s);
    here->setObjectName(u"transactionPathCurrent"_s);
    here->setFont(KitFont::inter(14, QFont::DemiBold));
    here->setStyleSheet(u"color: %1;"_s.arg(AppColor::primaryColor.name()));
    path->addWidget(m_pos);
    path->addWidget(arrow);
    path->addWidget(here);
    path->addStretch(1);
    column->addLayout(path);

    auto* card = new QWidget;
    card->setObjectName(u"transactionCard"_s);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(u"#transactionCard { background: white; border-radius: 16px; }"_s);
    auto* inside = new QVBoxLayout(card);
    inside->setContentsMargins(16, 16, 16, 8);
    inside->setSpacing(16);
    m_filters = new TransactionFilterBar(controller);
    inside->addWidget(m_filters);
    m_table = new TransactionTable(controller);
    // The stretch of 1 gives the table the card's spare height, while the filter bar keeps its
    // own.
    inside->addWidget(m_table, 1);
    column->addWidget(card, 1);
}

bool TransactionHistoryView::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button release on the link navigates. Returning true ends the event here, so the
    // label does not handle that release; other events go on to the base class.
    if (watched == m_pos && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Navigator::instance().toNamed(u"/pos"_s);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
