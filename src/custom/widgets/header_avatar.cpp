#include "custom/widgets/header_avatar.h"

#include "platform/widgets/network_image.h"

#include <QVBoxLayout>

HeaderAvatar::HeaderAvatar(QWidget* parent) : QWidget(parent), m_image(new NetworkImage(this)) {
    setObjectName(QStringLiteral("headerAvatar"));
    setFixedSize(kDiameter, kDiameter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_image);
    m_image->setCircular(true);
    m_image->setFit(NetworkImage::Fit::Cover);
    m_image->setBackground(QColor::fromRgba(0xFFF5F5F5));
    m_image->setFallback(QPixmap(QStringLiteral(":/assets/profile.png")));
    setPicture({});
}

void HeaderAvatar::setPicture(const QString& address) {
    m_picture = address;
    if (address.trimmed().isEmpty()) {
        // No picture of their own: the program's default one.
        m_image->setAsset(QStringLiteral("assets/default.png"));
    } else {
        // The server's picture (cached after the first load); a failure shows the fallback.
        m_image->setSource(address);
    }
}
