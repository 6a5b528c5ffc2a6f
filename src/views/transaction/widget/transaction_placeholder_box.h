#pragma once

#include <QWidget>

// The narrow history's stand-in: a white box with a crossed outline.
class TransactionPlaceholderBox : public QWidget {
    Q_OBJECT
public:
    explicit TransactionPlaceholderBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
