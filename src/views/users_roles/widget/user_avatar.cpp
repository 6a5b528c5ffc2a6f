#include "views/users_roles/widget/user_avatar.h"

#include "custom/widgets/app_color.h"
#include "custom/widgets/kit_font.h"
#include "platform/api_config.h"
#include "platform/widgets/network_image.h"

#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QVBoxLayout>

namespace {
QPixmap letterSquare(const QString& letter, int size) {
    const qreal ratio = std::max<qreal>(2.0, qApp->devicePixelRatio());
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(QColor::fromRgb(0xE0E7FF));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(KitFont::inter(size * 0.42, QFont::Bold));
    p.setPen(AppColor::primaryColor);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, letter);
    return pixmap;
}

// One square per letter and size for every avatar that shows it. A square of its own for each
// avatar would also leave one more picture in Qt's pixmap cache (the circle drawn from it) each
// time a list of users is shown, while the ones before are never asked for again.
QPixmap sharedLetterSquare(const QString& letter, int size) {
    static QHash<QString, QPixmap> drawn;
    // Pixmaps go with the application, not after it.
    static const bool cleared = [] {
        qAddPostRoutine([] { drawn.clear(); });
        return true;
    }();
    Q_UNUSED(cleared);
    const QString key = letter + QLatin1Char('@') + QString::number(size) + QLatin1Char('@') +
                        QString::number(qApp->devicePixelRatio());
    auto found = drawn.constFind(key);
    if (found != drawn.constEnd()) return *found;
    if (drawn.size() >= 512) drawn.clear();
    return *drawn.insert(key, letterSquare(letter, size));
}
}  // namespace

UserAvatar::UserAvatar(const AppUser& user, int diameter, QWidget* parent)
    : QWidget(parent), m_image(new NetworkImage(this)), m_diameter(diameter) {
    setObjectName(QStringLiteral("userAvatar"));
    setFixedSize(diameter, diameter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_image);
    m_image->setCircular(true);
    m_image->setFit(NetworkImage::Fit::Cover);
    m_image->setBackground(QColor::fromRgba(0xFFF5F5F5));
    setUser(user);
}

void UserAvatar::setUser(const AppUser& user) {
    const QString letter = fallbackLetter(user.fullName);
    if (m_letter.isNull() || letter != m_letter) {
        m_letter = letter;
        m_image->setFallback(sharedLetterSquare(letter, m_diameter));
    }
    // The same picture shown or on its way is kept; one that failed is asked for again.
    const QString picture = user.safeImage(ApiConfig::uploadsBase());
    const NetworkImage::State state = m_image->state();
    if (!m_picture.isNull() && picture == m_picture &&
        (state == NetworkImage::State::Loaded || state == NetworkImage::State::Loading))
        return;
    m_picture = picture;
    // An "http" address is fetched (the server's uploads included); else the default picture.
    if (picture.startsWith(QLatin1String("http")))
        m_image->setSource(picture);
    else
        m_image->setAsset(picture);
}

QString UserAvatar::fallbackLetter(const QString& fullName) {
    if (fullName.isEmpty()) return QStringLiteral("U");
    return fullName.left(fullName.at(0).isHighSurrogate() ? 2 : 1);
}
