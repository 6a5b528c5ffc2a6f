/*
 * Fills the whole page with the mobile frame around a placeholder box, which is why the
 * constructor, unlike its wider siblings, takes no controller.
 */
#include "views/transaction/layout/transaction_mobile.h"

#include "custom/layout/main_page_frame.h"
#include "views/transaction/widget/transaction_placeholder_box.h"

#include <QVBoxLayout>

TransactionMobile::TransactionMobile(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("transactionMobile"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_frame = MainPageFrame::mobile(new TransactionPlaceholderBox(), MainPageFrame::TopBar{});
    column->addWidget(m_frame);
}
