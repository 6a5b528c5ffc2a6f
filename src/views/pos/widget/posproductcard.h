#pragma once

#include "models/product.h"

#include <QFrame>
#include <QPointer>

class ElidedLabel;
class NetworkImage;
class PosController;
class QLabel;
class QPushButton;

// One tile of the point-of-sale grid: picture, name with category, price, stock and "Add to
// Cart". The grid reuses tiles while scrolling, so the product can be replaced.
class PosProductCard : public QFrame {
    Q_OBJECT
public:
    static constexpr int kHeight = 280;
    static constexpr int kImageHeight = 140;
    // The look of the cards, set once on the widget that holds them.
    static const QString kStyle;

    explicit PosProductCard(PosController* controller, QWidget* parent = nullptr);

    void setProduct(const Product& product);
    const Product& product() const { return m_product; }

    // What the card shows (tests).
    QString nameText() const;
    QString categoryText() const;
    QString priceText() const;
    QString stockText() const;
    NetworkImage* image() const { return m_image; }
    QPushButton* addButton() const { return m_add; }

private:
    QPointer<PosController> m_controller;
    Product m_product;
    NetworkImage* m_image;
    ElidedLabel* m_name;
    QLabel* m_category;
    QLabel* m_price;
    QLabel* m_stock;
    QPushButton* m_add;
};
