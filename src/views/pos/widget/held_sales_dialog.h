#pragma once

#include "models/held_sale.h"

#include <QDateTime>
#include <QFrame>
#include <QPointer>

class PosController;
class QLabel;
class QVBoxLayout;

// The sales parked by "Hold Sale" and "New Sale": each can be continued (back into the cart,
// closing the dialog) or cancelled (the dialog stays open).
class HeldSalesDialog : public QFrame {
    Q_OBJECT
public:
    static constexpr int kSize = 600;

    explicit HeldSalesDialog(PosController* controller, QWidget* parent = nullptr);

    // "Mar 5, 2025 - 2:07 PM".
    static QString formatDateTime(const QDateTime& at);

    QSize sizeHint() const override { return QSize(kSize, kSize); }

private:
    void rebuild();

    QPointer<PosController> m_controller;
    QVBoxLayout* m_list;
};

// One held sale in the dialog.
class HeldSaleItem : public QFrame {
    Q_OBJECT
public:
    HeldSaleItem(const HeldSale& sale, QWidget* parent = nullptr);
    QString titleText() const;
    QString countText() const;
    QString totalText() const;
    QString dateText() const;

Q_SIGNALS:
    void continueRequested();
    void cancelRequested();

private:
    QLabel* m_title;
    QLabel* m_date;
    QLabel* m_total;
    QLabel* m_count;
};
