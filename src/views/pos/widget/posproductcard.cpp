#include "views/pos/widget/posproductcard.h"

#include "controllers/pos/pos_controller.h"
#include "custom/widgets/elided_label.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "platform/widgets/network_image.h"
#include "views/pos/widget/pos_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A light grey area with a missing-picture icon in its middle, shaped like the picture area.
const QPixmap& missingImage() {
    static const QPixmap area = [] {
        QPixmap p(300, PosProductCard::kImageHeight);
        p.fill(QColor(0xEA, 0xEC, 0xF0));
        QPainter painter(&p);
        painter.drawPixmap(130, 50, KitIcons::material(PosGlyph::brokenImage, QColor(0x98, 0xA2, 0xB3), 40).pixmap(40, 40));
        return p;
    }();
    return area;
}
}  // namespace

const QString PosProductCard::kStyle = QStringLiteral(
    "#posProductCard { background: white; border: 1px solid #E4E7EC; border-radius: 12px; }"
    "#posProductCategory { color: #667085; }"
    "#posProductPrice { color: #101828; }"
    "#posProductStock { color: #1565C0; }"
    "#posAddToCart { background: white; color: #0635D1; border: 1px solid #0635D1; border-radius: 19px; }"
    "#posAddToCart:hover { background: #F0F4FF; }");

PosProductCard::PosProductCard(PosController* controller, QWidget* parent)
    : QFrame(parent), m_controller(controller) {
    setObjectName(QStringLiteral("posProductCard"));
    setFixedHeight(kHeight);
    setAttribute(Qt::WA_StyledBackground, true);  // styled by the grid's sheet (kStyle)

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);

    m_image = new NetworkImage(this);
    m_image->setObjectName(QStringLiteral("posProductImage"));
    m_image->setFixedHeight(kImageHeight);
    m_image->setCornerRadius(11);
    m_image->setBackground(QColor(0xEA, 0xEC, 0xF0));
    m_image->setPlaceholder(missingImage());
    m_image->setFallback(missingImage());
    m_image->setFit(NetworkImage::Fit::Cover);
    column->addWidget(m_image);

    auto* body = new QVBoxLayout();
    body->setContentsMargins(16, 12, 16, 16);
    body->setSpacing(8);

    auto* nameRow = new QHBoxLayout();
    nameRow->setSpacing(4);
    m_name = new ElidedLabel(QString(), this);
    m_name->setObjectName(QStringLiteral("posProductName"));
    m_name->setFont(KitFont::plexSans(14, QFont::Bold));
    m_name->setColor(PosStyle::text);
    m_category = new QLabel(this);
    m_category->setObjectName(QStringLiteral("posProductCategory"));
    m_category->setFont(KitFont::plexSans(11));
    nameRow->addWidget(m_name, 1);
    nameRow->addWidget(m_category, 0);
    body->addLayout(nameRow);

    auto* priceRow = new QHBoxLayout();
    m_price = new QLabel(this);
    m_price->setObjectName(QStringLiteral("posProductPrice"));
    m_price->setFont(KitFont::plexSans(15, QFont::DemiBold));
    m_stock = new QLabel(this);
    m_stock->setObjectName(QStringLiteral("posProductStock"));
    m_stock->setFont(KitFont::plexSans(11));
    priceRow->addWidget(m_price);
    priceRow->addStretch(1);
    priceRow->addWidget(m_stock);
    body->addLayout(priceRow);
    body->addStretch(1);

    m_add = new QPushButton(QStringLiteral("Add to Cart"), this);
    m_add->setObjectName(QStringLiteral("posAddToCart"));
    m_add->setCursor(Qt::PointingHandCursor);
    m_add->setFixedHeight(38);
    m_add->setFont(KitFont::plexSans(13, QFont::Medium));
    connect(m_add, &QPushButton::clicked, this, [this] {
        if (m_controller) m_controller->addToCart(m_product);
    });
    body->addWidget(m_add);
    column->addLayout(body, 1);
}

void PosProductCard::setProduct(const Product& product) {
    m_product = product;
    m_name->setText(product.itemName);
    m_name->setToolTip(product.itemName);
    m_category->setText(QStringLiteral("(%1)").arg(product.category));
    m_price->setText(PosStyle::wholeNaira(product.unitPrice));
    m_stock->setText(QStringLiteral("%1 units left").arg(product.quantity.value_or(0)));
    if (product.images.isEmpty() || product.images.first().trimmed().isEmpty())
        m_image->clear();
    else
        m_image->setSource(product.images.first());
}

QString PosProductCard::nameText() const { return m_name->text(); }
QString PosProductCard::categoryText() const { return m_category->text(); }
QString PosProductCard::priceText() const { return m_price->text(); }
QString PosProductCard::stockText() const { return m_stock->text(); }
