#pragma once

#include <QWidget>

// The narrow transaction history: an empty placeholder box; the history needs a wider window.
class TransactionMobile : public QWidget {
    Q_OBJECT
public:
    explicit TransactionMobile(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
