/*
 * Builds the card for one invoice line from the values it has at construction. Nothing is read
 * from the line afterwards, so a changed quantity or price needs a new card. The constructor makes
 * the name, quantity, total and "Remove" widgets once, then places them in one of two layouts. A
 * press on "Remove" leaves the card only as `removeClicked` with the product's id; the card itself
 * changes nothing.
 */
#include "views/invoice/widgets/invoice_item_card.h"

#include "controllers/invoice/invoice_controller.h"
#include "custom/widgets/elided_label.h"
#include "custom/widgets/kit_font.h"
#include "platform/widgets/tool_tip_text.h"
#include "views/invoice/widgets/invoice_product_thumb.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
// The label is made without a parent and is adopted by the layout it is added to, so both
// arrangements below have to place it.
ElidedLabel* label(const QString& text, double size, QFont::Weight weight, QColor color, const QString& name) {
    auto* l = new ElidedLabel(text);
    l->setObjectName(name);
    l->setFont(KitFont::inter(size, weight));
    l->setColor(color);
    l->setToolTip(ToolTipText::plain(text));
    return l;
}
}  // namespace

QString InvoiceItemCard::quantityText(const ItemModel& line) {
    return u"QTY"_s + QString::number(line.quantity) + u"×"_s + InvoiceController::formatMoney(line.unitPrice);
}

InvoiceItemCard::InvoiceItemCard(const ItemModel& line, bool withPicture, QWidget* parent) : QWidget(parent) {
    setObjectName(u"invoiceItemCard"_s);
    // A QWidget subclass paints a style sheet's background and border only with this attribute
    // set.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#invoiceItemCard { background: white; border: 1px solid #EAECF0; border-radius: 10px; }"_s);
    m_remove = new QPushButton(u"Remove"_s);
    m_remove->setObjectName(u"removeLine"_s);
    m_remove->setCursor(Qt::PointingHandCursor);
    m_remove->setFont(KitFont::inter(12, QFont::DemiBold));
    m_remove->setFixedHeight(28);
    m_remove->setStyleSheet(u"QPushButton { background: #FEF3F2; color: #D92D20; border: none; border-radius: 14px; "
                            "padding: 0 12px; }"_s);
    // The id is copied because `line` is a reference that may be gone by the time the button is
    // pressed.
    const qint64 productId = line.productId;
    connect(m_remove, &QPushButton::clicked, this, [this, productId] { Q_EMIT removeClicked(productId); });

    ElidedLabel* name = label(line.product.itemName, withPicture ? 16 : 14, QFont::DemiBold,
                              QColor::fromRgb(0x101828), u"lineName"_s);
    ElidedLabel* quantity = label(quantityText(line), 13, QFont::Normal, QColor::fromRgb(0x667085), u"lineQuantity"_s);
    QLabel* total = new QLabel(InvoiceController::formatMoney(line.total()));
    total->setObjectName(u"lineTotal"_s);
    total->setFont(KitFont::inter(14, QFont::Bold));
    total->setStyleSheet(u"color: #101828;"_s);

    if (withPicture) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(12);
        // `value(0)` yields a default text when the product has no pictures, where `at(0)` would
        // fail; the thumb then draws its placeholder.
        row->addWidget(new InvoiceProductThumb(line.product.images.value(0)));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(4);
        texts->addStretch(1);
        texts->addWidget(name);
        texts->addWidget(quantity);
        texts->addStretch(1);
        row->addLayout(texts, 1);
        row->addWidget(total);
        row->addWidget(m_remove);
        // A widget takes a single top-level layout, so the two-row arrangement below must not run
        // as well.
        return;
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(6);
    auto* first = new QHBoxLayout;
    first->addWidget(name, 1);
    first->addWidget(m_remove);
    column->addLayout(first);
    auto* second = new QHBoxLayout;
    second->addWidget(quantity, 1);
    second->addWidget(total);
    column->addLayout(second);
}
