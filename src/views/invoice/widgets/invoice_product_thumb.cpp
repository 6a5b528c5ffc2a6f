/*
 * Decides once, at construction, whether a product's picture comes from the network or is a drawn
 * placeholder. `m_image` records that choice: when it is null, `paintEvent` draws the placeholder
 * itself.
 */
#include "views/invoice/widgets/invoice_product_thumb.h"

#include "custom/widgets/kit_icons.h"
#include "platform/widgets/network_image.h"

#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
QPixmap placeholderPixmap() {
    QPixmap pixmap(80, 89);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor::fromRgb(0xEAECF0), 1));
    p.setBrush(QColor::fromRgb(0xF9FAFB));
    // The half-pixel inset puts the centre of the 1-pixel pen on pixel centres, so the border
    // stays crisp and inside the pixmap.
    p.drawRoundedRect(QRectF(0.5, 0.5, 79, 88), 12, 12);
    const QPixmap icon = KitIcons::material(0xE3F4, QColor::fromRgb(0x98A2B3), 28).pixmap(28, 28);  // image
    // Centres the icon at x = 26 and y = 30, the halves being whole-number divisions.
    p.drawPixmap((80 - 28) / 2, (89 - 28) / 2, icon);
    return pixmap;
}
}  // namespace

bool InvoiceProductThumb::isNetworkAddress(const QString& text) {
    const QString t = text.trimmed();
    return t.startsWith(u"http://"_s) || t.startsWith(u"https://"_s);
}

InvoiceProductThumb::InvoiceProductThumb(const QString& pathOrAddress, QWidget* parent) : QWidget(parent) {
    setObjectName(u"invoiceProductThumb"_s);
    setFixedSize(80, 89);
    if (!isNetworkAddress(pathOrAddress)) return;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_image = new NetworkImage;
    m_image->setCornerRadius(12);
    m_image->setPlaceholder(placeholderPixmap());
    m_image->setFallback(placeholderPixmap());
    m_image->setSource(pathOrAddress.trimmed());
    column->addWidget(m_image);
}

void InvoiceProductThumb::paintEvent(QPaintEvent*) {
    // With a picture, the image widget fills the whole area and shows its own placeholder.
    if (m_image) return;
    QPainter p(this);
    p.drawPixmap(0, 0, placeholderPixmap());
}
