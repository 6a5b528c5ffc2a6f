#pragma once

#include "models/transaction/transaction.h"

#include <QWidget>

class DialogHandle;
class ElidedLabel;
class QLabel;
class QPushButton;
class QScrollArea;
class WrapRowLayout;

// One recorded sale in a dialog: its number, cashier, payment method, status, date and time,
// the sold lines and the amounts. "Cancel", "Download" and a tap beside the dialog close it;
// "Download" writes no file. It changes nothing of the sale.
class TransactionDetailsModal : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 700;

    explicit TransactionDetailsModal(const Transaction& transaction, QWidget* parent = nullptr);

    // Opens the dialog over the current page.
    static DialogHandle* show(const Transaction& transaction);

    const Transaction& transaction() const { return m_transaction; }
    // The texts of the five information blocks, in order.
    QStringList infoValues() const;
    // The texts of the lines table, header row first.
    QList<QStringList> tableTexts() const { return m_tableTexts; }
    // Label and amount of the four summary rows.
    QList<QPair<QString, QString>> summaryTexts() const { return m_summaryTexts; }
    WrapRowLayout* infoLayout() const { return m_info; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* downloadButton() const { return m_download; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildLinesTable();
    QWidget* buildSummary();

    Transaction m_transaction;
    QScrollArea* m_scroll;
    QWidget* m_inner;
    WrapRowLayout* m_info = nullptr;
    QList<ElidedLabel*> m_infoValues;
    QList<QStringList> m_tableTexts;
    QList<QPair<QString, QString>> m_summaryTexts;
    QPushButton* m_cancel;
    QPushButton* m_download;
};
