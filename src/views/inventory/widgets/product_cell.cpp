/*
 * Turns a stored picture path and an item name into a round thumbnail beside a one-line name.
 * Refilling a cell first renews the letter avatar if the letter changed, then resolves the path,
 * and hands the image widget a new source only when the result differs from the one it holds. Two
 * function-local caches, one of drawn avatars and one of resolved web paths, serve all cells; each
 * is emptied whole once it holds 512 entries. Neither is locked, so cells must stay on the GUI
 * thread, as widgets do anyway.
 */
#include "views/inventory/widgets/product_cell.h"

#include "custom/widgets/elided_label.h"
#include "custom/widgets/kit_font.h"
#include "platform/api_config.h"
#include "platform/widgets/network_image.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QPainter>

namespace {
constexpr int kThumb = 28;

// Other paths come back unchanged. On Windows the result has backslashes, which the web rule in
// resolve() turns back into slashes.
QString fromFileUri(const QString& path) {
    if (!path.startsWith(QLatin1String("file:///"))) return path;
    return QDir::toNativeSeparators(QUrl(path).toLocalFile());
}

bool isAddress(const QString& path) {
    return path.startsWith(QLatin1String("http://")) || path.startsWith(QLatin1String("https://"));
}

// The scheme and host (and port) of the API base address, followed by "/".
QString webAddress() {
    // Only scheme, host and port are copied, so a path in the base address, such as "/api", is
    // dropped. A base without a port gives -1, which QUrl takes as no port.
    const QUrl base(ApiConfig::baseUrl());
    QUrl web;
    web.setScheme(base.scheme());
    web.setHost(base.host());
    web.setPort(base.port());
    return web.toString() + QLatin1Char('/');
}
// The letter avatars drawn so far, by letter and pixel ratio: a table refilled as one types
// shows the same few letters over and over.
QPixmap sharedAvatar(const QString& itemName, qreal devicePixelRatio);
}  // namespace

QString avatarLetter(const QString& itemName) {
    if (itemName.isEmpty()) return QStringLiteral("?");
    // A letter written with a surrogate pair stays whole.
    const int length = itemName.at(0).isHighSurrogate() && itemName.size() > 1 ? 2 : 1;
    return itemName.left(length).toUpper();
}

QPixmap fallbackAvatar(const QString& itemName, qreal devicePixelRatio) {
    // The pixmap is sized in device pixels, 56 by 56 at a ratio of 2. Setting the ratio before the
    // painter opens lets the drawing below keep to 28 by 28 logical units.
    QPixmap pixmap(QSize(kThumb, kThumb) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(QColor::fromRgba(0xFFC7B9DA));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QColor::fromRgba(0xFF0635D1));
    p.setFont(KitFont::inter(12, QFont::Bold));
    p.drawText(QRect(0, 0, kThumb, kThumb), Qt::AlignCenter, avatarLetter(itemName));
    return pixmap;
}

namespace {
QPixmap sharedAvatar(const QString& itemName, qreal devicePixelRatio) {
    static QHash<QString, QPixmap> drawn;
    // Pixmaps go with the application, not after it.
    static const bool cleared = [] {
        qAddPostRoutine([] { drawn.clear(); });
        return true;
    }();
    Q_UNUSED(cleared);
    // The key holds the letter, not the name, so "Apple" and "avocado" at ratio 1 share the entry
    // "A@1".
    const QString key =
        avatarLetter(itemName) + QLatin1Char('@') + QString::number(devicePixelRatio);
    auto found = drawn.constFind(key);
    if (found != drawn.constEnd()) return *found;
    // Cells keep their avatars after this, since a QPixmap copy shares its data and holds it
    // alive.
    if (drawn.size() >= 512) drawn.clear();
    return *drawn.insert(key, fallbackAvatar(itemName, devicePixelRatio));
}
}  // namespace

ProductCell::Resolved ProductCell::resolve(const QString& imagePath, ImageRule rule) {
    QString path = imagePath.trimmed();
    if (path.isEmpty()) return {};
    if (rule == ImageRule::Web) {
        path = fromFileUri(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!isAddress(path)) {
            const qsizetype at = path.indexOf(QLatin1String("uploads/products"));
            // 16 is the length of "uploads/products". "/uploads/products/a.png" becomes
            // "/storage/products/a.png", then loses its leading slash, because webAddress()
            // already ends in one.
            if (at >= 0) path.replace(at, 16, QStringLiteral("storage/products"));
            while (path.startsWith(QLatin1Char('/'))) path.remove(0, 1);
            path = webAddress() + path;
        }
        const QUrl url = QUrl::fromUserInput(path);
        if (!url.isValid()) return {};
        // The encoded form is plain ASCII (a space becomes "%20"), so reading it as Latin-1 loses
        // nothing.
        return {Source::Network, QString::fromLatin1(url.toEncoded())};
    }
    path = fromFileUri(path);
    if (isAddress(path)) return {Source::Network, path};
    // A folder or a missing file fails this test and falls through to the avatar.
    if (QFileInfo(path).isFile()) return {Source::File, path};
    return {};
}

ProductCell::ProductCell(const QString& imagePath, const QString& itemName, ImageRule rule,
                         QWidget* parent)
    : QWidget(parent), m_rule(rule) {
    setObjectName(QStringLiteral("productCell"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);

    m_image = new NetworkImage(this);
    m_image->setObjectName(QStringLiteral("productThumb"));
    m_image->setFixedSize(kThumb, kThumb);
    m_image->setCircular(true);
    row->addWidget(m_image);

    m_name = new ElidedLabel;
    m_name->setObjectName(QStringLiteral("productName"));
    m_name->setFont(KitFont::inter(12, QFont::Medium));
    row->addWidget(m_name, 1);

    // Set before setProduct() runs, so that it finds the letter unchanged and does not install the
    // same avatar twice.
    m_letter = avatarLetter(itemName);
    const QPixmap avatar = sharedAvatar(itemName, devicePixelRatioF());
    m_image->setPlaceholder(avatar);
    m_image->setFallback(avatar);
    setProduct(imagePath, itemName);
}

void ProductCell::setProduct(const QString& imagePath, const QString& itemName) {
    m_name->setText(itemName);
    const QString letter = avatarLetter(itemName);
    if (letter != m_letter) {
        m_letter = letter;
        const QPixmap avatar = sharedAvatar(itemName, devicePixelRatioF());
        m_image->setPlaceholder(avatar);
        m_image->setFallback(avatar);
    }
    const Resolved where = resolveKept(imagePath, m_rule);
    // A new cell without a picture already matches the default source and empty location; the test
    // for Empty still lets it reach clear() below.
    if (where.source == m_source && where.location == m_location &&
        m_image->state() != NetworkImage::State::Empty)
        return;
    m_source = where.source;
    m_location = where.location;
    if (m_source == Source::Network)
        m_image->setSource(m_location);
    else if (m_source == Source::File)
        m_image->setLocalFile(m_location);
    else
        m_image->clear();
}

ProductCell::Resolved ProductCell::resolveKept(const QString& imagePath, ImageRule rule) {
    // A local path depends on the disk, so it is looked at each time.
    if (rule != ImageRule::Web) return resolve(imagePath, rule);
    static QHash<QString, Resolved> kept;
    // The base address is part of the key because web paths resolve against it; after a change of
    // server the old entries no longer match.
    const QString key = ApiConfig::baseUrl() + QLatin1Char('\n') + imagePath;
    auto found = kept.constFind(key);
    if (found != kept.constEnd()) return *found;
    if (kept.size() >= 512) kept.clear();
    return *kept.insert(key, resolve(imagePath, rule));
}

bool ProductCell::showsAvatar() const {
    // A picture still on its way counts as the avatar too, since the placeholder is the same
    // pixmap.
    return m_source == Source::Avatar || m_image->state() != NetworkImage::State::Loaded;
}
