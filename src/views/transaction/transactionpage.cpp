/*
 * Finds or registers the transaction controller and gives the base layout one builder per width,
 * the wider two sharing that controller.
 */
#include "views/transaction/transactionpage.h"

#include "controllers/transaction/transaction_controller.h"
#include "views/transaction/layout/transaction_desktop.h"
#include "views/transaction/layout/transaction_mobile.h"
#include "views/transaction/layout/transaction_tablet.h"

Transactionpage::Transactionpage(QWidget* parent)
    : Transactionpage(TransactionController::findOrRegister(), parent) {}

// The builders capture the parameter, not `m_controller`: the base class is constructed first,
// when that member is not yet set.
Transactionpage::Transactionpage(TransactionController* controller, QWidget* parent)
    : Layout([] { return new TransactionMobile; }, [controller] { return new TransactionTablet(controller); },
             [controller] { return new TransactionDesktop(controller); }, parent),
      m_controller(controller) {
    setObjectName(QStringLiteral("transactionPage"));
}

TransactionController* Transactionpage::controller() const { return m_controller; }
