/*
 * Shows a round picture, or a letter on a coloured disc when there is none. The picture is a child
 * widget lying over the disc; each change of its state runs refresh(), which shows or hides it and
 * repaints what is beneath.
 */
#include "views/settings/widgets/letter_avatar.h"

#include "custom/widgets/app_color.h"
#include "custom/widgets/kit_font.h"
#include "platform/widgets/network_image.h"

#include <QPainter>

LetterAvatar::LetterAvatar(int diameter, const QColor& disc, QWidget* parent)
    : QWidget(parent), m_disc(disc), m_image(new NetworkImage(this)) {
    setObjectName(QStringLiteral("letterAvatar"));
    setFixedSize(diameter, diameter);
    m_image->setGeometry(rect());
    m_image->setCircular(true);
    m_image->setFit(NetworkImage::Fit::Cover);
    // Lets clicks through to the avatar, which the picture covers completely.
    m_image->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_image, &NetworkImage::stateChanged, this, &LetterAvatar::refresh);
    refresh();
}

void LetterAvatar::setLetter(const QString& letter) {
    m_letter = letter;
    update();
}

void LetterAvatar::setServerPicture(const QString& url) {
    if (url.trimmed().isEmpty()) return clearPicture();
    // The same address is not requested again while the image holds it in any state but Empty, so
    // repeated calls do not restart a load. A blank address clears the picture instead.
    if (m_image->url() == QUrl(url) && m_image->state() != NetworkImage::State::Empty) return;
    m_image->setSource(url);
}

void LetterAvatar::setAssetPicture(const QString& asset) {
    m_image->setAsset(asset);
}

void LetterAvatar::clearPicture() {
    m_image->clear();
}

bool LetterAvatar::showsPicture() const {
    return m_image->state() == NetworkImage::State::Loaded;
}

void LetterAvatar::refresh() {
    // Hidden until loaded, the child leaves the disc painted below in view.
    m_image->setVisible(showsPicture());
    update();
}

void LetterAvatar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_disc);
    p.drawEllipse(QRectF(rect()));
    // While the picture loads the disc stays plain; the letter stands in when there is none.
    if (showsPicture() || m_image->state() == NetworkImage::State::Loading) return;
    p.setPen(AppColor::primaryColor);
    // The letter grows with the disc: a height of 100 gives a size of 42.
    p.setFont(KitFont::plexSans(height() * 0.42, QFont::Bold));
    p.drawText(rect(), Qt::AlignCenter, m_letter);
}
