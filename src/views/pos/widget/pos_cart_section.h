#pragma once

#include "models/cart_item.h"

#include <QAbstractButton>
#include <QFont>
#include <QFrame>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QString>

class ElidedLabel;
class NetworkImage;
class PosController;
class PrimaryButton;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QSpacerItem;
class QToolButton;
class QVBoxLayout;
class QVariantAnimation;

// One label-and-amount row of the cart summary.
class Cartdetailrow : public QWidget {
    Q_OBJECT
public:
    Cartdetailrow(const QString& label, const QString& value, QWidget* parent = nullptr);
    void setValue(const QString& value);
    QString label() const;
    QString value() const;

private:
    QLabel* m_label;
    QLabel* m_value;
};

// One line of the cart: picture, name, delete, quantity stepper and unit price.
class PosCartLine : public QFrame {
    Q_OBJECT
public:
    PosCartLine(PosController* controller, const CartItem& item, QWidget* parent = nullptr);
    void setItem(const CartItem& item);
    QString productId() const { return m_item.product.id; }
    QString quantityText() const;
    QString unitPriceText() const;
    // The line's controls in the order Tab reaches them: delete, minus, plus.
    QList<QWidget*> tabStops() const { return m_tabStops; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showFigures(const QString& quantity, const QString& price);

    QPointer<PosController> m_controller;
    CartItem m_item;
    NetworkImage* m_image;
    ElidedLabel* m_name;
    QHBoxLayout* m_steps;  // minus, the quantity, plus: the stepper's box is drawn around it
    QSpacerItem* m_quantityRoom;
    QSpacerItem* m_priceRoom;
    QFont m_quantityFont;
    QFont m_priceFont;
    QString m_quantityText;
    QString m_priceText;
    QPixmap m_box;         // the line's box as last painted
    QPixmap m_stepperBox;  // the stepper's box as last painted
    QList<QWidget*> m_tabStops;
};

// A payment method as a pill 130 wide: filled with the brand colour and a check mark while
// chosen, light grey otherwise.
class PaymentChip : public QAbstractButton {
    Q_OBJECT
public:
    PaymentChip(const QString& label, QString value, QWidget* parent = nullptr);
    QString value() const { return m_value; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_value;
    bool m_selected = false;
};

// The cart panel beside the product grid: the lines with their steppers, then the two checkout
// steps ("Continue", then the payment method and "Complete Payment"). It takes 366 pixels (its
// 350 and the 16 between it and the grid) while the cart has lines and none while it is empty,
// sliding between the two in 300 ms.
class PosCartSection : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPanelWidth = 350;
    static constexpr int kGap = 16;
    static constexpr int kAnimationMs = 300;

    explicit PosCartSection(PosController* controller, QWidget* parent = nullptr);

    // The width the section is heading for (0 or 366), whatever the animation shows now.
    int targetWidth() const { return m_target; }
    // Under the grid instead of beside it (rows too narrow for a card beside the cart): the
    // panel takes the whole width, and the room above it is the gap; it does not slide.
    void setStacked(bool stacked);
    bool isStacked() const { return m_stacked; }
    QString headerText() const;
    QString totalText() const;
    QList<PosCartLine*> lines() const;
    PrimaryButton* continueButton() const { return m_continue; }
    PrimaryButton* completeButton() const { return m_complete; }
    QList<PaymentChip*> chips() const { return m_chips; }

Q_SIGNALS:
    void shownChanged(bool shown);

private:
    void syncCart();
    void syncCheckout();
    // Tab goes through the panel as it reads: "Clear", the lines in order, then the footer.
    void orderTabs();

    QPointer<PosController> m_controller;
    QFrame* m_panel;
    QLabel* m_header;
    QWidget* m_clear;
    QScrollArea* m_scroll;
    QVBoxLayout* m_linesColumn;
    QHash<QString, PosCartLine*> m_lineByProduct;
    static constexpr qsizetype kSpareLines = 16;
    QList<PosCartLine*> m_spareLines;  // hidden, out of the list, for the next products added
    QToolButton* m_toggle;
    QWidget* m_summary;
    Cartdetailrow* m_subtotal;
    QWidget* m_totalRow;
    QLabel* m_total;
    PrimaryButton* m_continue;
    QWidget* m_paymentHeader;
    QWidget* m_chipBox;
    QList<PaymentChip*> m_chips;
    PrimaryButton* m_complete;
    QVariantAnimation* m_slide;
    QHBoxLayout* m_outer;
    int m_target = 0;
    bool m_stacked = false;
};
