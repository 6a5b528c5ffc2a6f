/*
 * Fills the whole page with the tablet frame and a default top bar, built around a history view on
 * the given controller, so the view is created first.
 */
#include "views/transaction/layout/transaction_tablet.h"

#include "custom/layout/main_page_frame.h"
#include "views/transaction/widget/transaction_history_view.h"

#include <QVBoxLayout>

TransactionTablet::TransactionTablet(TransactionController* controller, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("transactionTablet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_view = new TransactionHistoryView(controller);
    m_frame = MainPageFrame::tablet(m_view, MainPageFrame::TopBar{});
    column->addWidget(m_frame);
}
