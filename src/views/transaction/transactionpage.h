#pragma once

#include "custom/layout/layout.h"

#include <QPointer>

class TransactionController;

// The page of "/transactionPage": the recorded sales. Registers the history controller for
// this page (which loads the sales) and shows the mobile, tablet or desktop layout by width.
class Transactionpage : public Layout {
    Q_OBJECT
public:
    explicit Transactionpage(QWidget* parent = nullptr);

    TransactionController* controller() const;

private:
    Transactionpage(TransactionController* controller, QWidget* parent);

    QPointer<TransactionController> m_controller;
};
