/*
 * Fills the whole page with the desktop frame, which is built around a history view that reads
 * from the given controller; the view therefore has to exist first.
 */
#include "views/transaction/layout/transaction_desktop.h"

#include "custom/layout/main_page_frame.h"
#include "views/transaction/widget/transaction_history_view.h"

#include <QVBoxLayout>

TransactionDesktop::TransactionDesktop(TransactionController* controller, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("transactionDesktop"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_view = new TransactionHistoryView(controller);
    m_frame = MainPageFrame::desktop(m_view);
    column->addWidget(m_frame);
}
