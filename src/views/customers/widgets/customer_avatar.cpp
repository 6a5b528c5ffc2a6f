/*
 * Shows a customer's picture cut to a circle, or a letter in its place. The constructor settles
 * the letter and, when there is an address, starts a load whose answer picks the state and asks
 * for a repaint. Painting reads that state alone: while loading, just the disc and the ring are
 * drawn.
 */
#include "views/customers/widgets/customer_avatar.h"

#include "custom/widgets/app_color.h"
#include "custom/widgets/kit_font.h"
#include "platform/widgets/network_image.h"

#include <QPainter>
#include <QPainterPath>

namespace {
const QColor kDisc = QColor::fromRgba(0xFFF4F7FF);
}

CustomerAvatar::CustomerAvatar(const Customer& customer, int size, QWidget* parent)
    : QWidget(parent), m_letter(letterFor(customer.name)) {
    setObjectName(QStringLiteral("customerAvatar"));
    setFixedSize(size, size);
    const QString address = customer.avatarUrl.value_or(QString());
    // Both early returns leave the state at its default, Letter.
    if (address.trimmed().isEmpty()) return;
    const QUrl url = NetworkImageLoader::resolve(address.trimmed());
    if (url.isEmpty()) return;
    // Set before the load starts, so that an answer arriving at once is not overwritten.
    m_shown = Shown::Loading;
    NetworkImageLoader::instance().load(url, this, [this](const QImage& image) {
        if (image.isNull()) {
            m_shown = Shown::Letter;
        } else {
            m_picture = QPixmap::fromImage(image);
            m_shown = Shown::Picture;
        }
        update();
    });
}

QString CustomerAvatar::letterFor(const QString& name) {
    if (name.isEmpty()) return QStringLiteral("C");
    // One character, kept whole when it takes two code units.
    return name.left(name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1);
}

void CustomerAvatar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // With size 32 the disc spans 0.5 to 31.5 and the inner circle 2 to 30. The ring, 1.5 wide and
    // centred on an ellipse 0.75 further in than the disc, fills exactly the band from 0.5 to 2
    // between them.
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kDisc);
    p.drawEllipse(outer);
    const QRectF inner = outer.adjusted(1.5, 1.5, -1.5, -1.5);
    if (m_shown == Shown::Picture) {
        QPainterPath clip;
        clip.addEllipse(inner);
        p.save();
        p.setClipPath(clip);
        // Covers the circle without distortion: a 200 by 100 picture in a 28 wide circle is drawn
        // 56 by 28, losing 14 at each side.
        const QSizeF scaled =
            QSizeF(m_picture.size()).scaled(inner.size(), Qt::KeepAspectRatioByExpanding);
        p.drawPixmap(
            QRectF(inner.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled),
            m_picture, QRectF(m_picture.rect()));
        // Drops the clip, which would otherwise cut away the ring drawn below.
        p.restore();
    } else if (m_shown == Shown::Letter) {
        p.setPen(AppColor::primaryColor);
        p.setFont(KitFont::inter(width() * 0.42, QFont::DemiBold));
        p.drawText(inner, Qt::AlignCenter, m_letter);
    }
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(outer.adjusted(0.75, 0.75, -0.75, -0.75));
}
