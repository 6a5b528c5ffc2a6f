/*
 * Fetches, decodes and paints pictures. The loader answers from its memory cache, joins a request
 * already on its way, or sends a new one, whose reply goes through finished to the waiters;
 * m_cache and m_pending use the same key. The widget turns a source, asset or file into a pixmap
 * and a state, and shownPixmap picks from these what is painted. Each change of source raises
 * m_generation, by which a late answer is told from a current one. There is no locking: the code
 * expects to run on the GUI thread.
 */
#include "platform/widgets/network_image.h"

#include "platform/api_config.h"
#include "platform/http_client.h"
#include "platform/widgets/kept_picture.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

namespace {
constexpr int kCacheKiB = 64 * 1024;  // 64 MiB of decoded images

bool isAuthorization(const QByteArray& name) { return name.compare("Authorization", Qt::CaseInsensitive) == 0; }

// Up to this size a picture is painted once (clipped, fitted) and copied from then on: the
// thumbnails of a list refilled as one types show the same few pictures over and over.
constexpr int kNetworkPictureKeptSide = 128;

// The pixmap of a decoded image, made once per image for every widget that shows it.
QPixmap networkImagePixmap(const QImage& image) {
    // QImage copies share a cacheKey, so widgets given the loader's image end up with one pixmap;
    // if QPixmapCache has dropped it, it is made anew.
    const QString key = QStringLiteral("ovra-network-image-%1").arg(image.cacheKey());
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) return pixmap;
    pixmap = QPixmap::fromImage(image);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QString cacheKey(const QUrl& url, bool withToken) {
    return (withToken ? QStringLiteral("token ") : QStringLiteral("open ")) + url.toString();
}

QImage decode(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    return reader.read();
}
}  // namespace

NetworkImageLoader& NetworkImageLoader::instance() {
    static NetworkImageLoader* loader = new NetworkImageLoader();
    return *loader;
}

QUrl NetworkImageLoader::resolve(const QString& pathOrUrl) {
    const QString absolute = ApiConfig::absoluteUrl(pathOrUrl);
    if (absolute.isEmpty()) return {};
    QUrl url(absolute);
    // Only web addresses are fetched; anything else would not reach the server.
    if (!url.isValid() ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return {};
    return url;
}

bool NetworkImageLoader::sendsToken(const QUrl& url, const ImageHeaders& headers) {
    for (const auto& header : headers)
        if (isAuthorization(header.first)) return ApiConfig::isApiAddress(url);
    return false;
}

std::optional<QImage> NetworkImageLoader::cached(const QUrl& url, bool withToken) const {
    // A copy, since the cache may delete its own object at a later insert; QImage shares the
    // pixels, so it is cheap.
    if (const QImage* image = m_cache.object(cacheKey(url, withToken))) return *image;
    return std::nullopt;
}

void NetworkImageLoader::clearCache() {
    m_cache.clear();
}

void NetworkImageLoader::load(const QUrl& url, QObject* context,
                              std::function<void(const QImage&)> done) {
    load(url, {}, context, std::move(done));
}

void NetworkImageLoader::load(const QUrl& url, const ImageHeaders& headers, QObject* context,
                              std::function<void(const QImage&)> done) {
    // QCache starts with a limit of 100, at which a picture of 400 x 400 (625 KiB at 4 bytes a
    // pixel) would not be kept; the costs given to it in finished are in KiB.
    if (m_cache.maxCost() != kCacheKiB) m_cache.setMaxCost(kCacheKiB);
    const bool withToken = sendsToken(url, headers);
    const QString key = cacheKey(url, withToken);
    if (const QImage* image = m_cache.object(key)) {
        // done runs before load returns here and for an unusable address, otherwise later from
        // finished; callers must be ready for both.
        done(*image);
        return;
    }
    if (url.isEmpty() || !url.isValid()) {
        done(QImage());
        return;
    }
    auto pending = m_pending.find(key);
    if (pending != m_pending.end()) {
        pending->append({context, std::move(done)});
        return;
    }
    m_pending.insert(key, {{context, std::move(done)}});
    QNetworkRequest request(url);
    for (const auto& [name, value] : headers) {
        if (isAuthorization(name) && !withToken) {
            qDebug("image: the token is not sent to an address outside the API");
            continue;
        }
        request.setRawHeader(name, value);
    }
    // With the token, a redirect would carry it wherever it points: none is followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         withToken ? QNetworkRequest::ManualRedirectPolicy
                                   : QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = HttpClient::manager().get(request);
    connect(reply, &QNetworkReply::finished, this, [this, key, reply] { finished(key, reply); });
}

void NetworkImageLoader::finished(const QString& key, QNetworkReply* reply) {
    reply->deleteLater();
    QImage image;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A redirect that was not followed is no picture.
    if (reply->error() == QNetworkReply::NoError && (status < 300 || status >= 400))
        image = decode(reply->readAll());
    if (!image.isNull()) {
        // Cost in KiB, at least 1: 1000 x 1000 pixels of 4 bytes make 3906, while 10 x 10 (400
        // bytes) would come to 0 and count for nothing.
        const int cost = qMax<qsizetype>(1, image.sizeInBytes() / 1024);
        // The cache owns the copy. A picture over the limit, such as 5000 x 4000 at 4 bytes (78125
        // KiB), is handed out but not kept. A failed load is not remembered, so the next one asks
        // again.
        if (cost <= kCacheKiB) m_cache.insert(key, new QImage(image), cost);
    }
    // Taken out before the callbacks: a done that calls load for the same address then hits the
    // cache or starts a new request, rather than joining a list that nobody will serve.
    const QList<Waiter> waiters = m_pending.take(key);
    for (const Waiter& waiter : waiters) {
        if (waiter.context) waiter.done(image);
    }
}

NetworkImage::NetworkImage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("networkImage"));
}

// Emits even when the state stays the same, as from Loading to Loading when the source changes
// twice.
void NetworkImage::setState(State state) {
    m_state = state;
    update();
    Q_EMIT stateChanged(state);
}

void NetworkImage::show(const QImage& image) {
    show(image.isNull() ? QPixmap() : networkImagePixmap(image));
}

void NetworkImage::show(const QPixmap& pixmap) {
    m_image = pixmap;
    setState(pixmap.isNull() ? State::Failed : State::Loaded);
}

void NetworkImage::setSource(const QString& serverPathOrUrl, const ImageHeaders& headers) {
    // The callback keeps this number: if A is set as 1 and B as 2, A's late answer finds
    // m_generation at 2 and is dropped.
    const quint64 generation = ++m_generation;
    m_image = QPixmap();
    m_url = NetworkImageLoader::resolve(serverPathOrUrl);
    // Blank means no picture (Empty, with the placeholder); text that gives no usable address is
    // an error (Failed, with the fallback).
    if (serverPathOrUrl.trimmed().isEmpty()) {
        setState(State::Empty);
        return;
    }
    if (m_url.isEmpty()) {
        setState(State::Failed);
        return;
    }
    // Set before load, which may call back at once from the cache; afterwards it would overwrite
    // Loaded.
    setState(State::Loading);
    QPointer<NetworkImage> self(this);
    NetworkImageLoader::instance().load(m_url, headers, this, [self, generation](const QImage& image) {
        // A newer source replaced this one while it loaded.
        if (!self || self->m_generation != generation) return;
        self->show(image);
    });
}

void NetworkImage::setAsset(const QString& resourcePath) {
    ++m_generation;
    m_url = QUrl();
    QString path = resourcePath;
    if (path.startsWith(QLatin1String("assets/"))) path.prepend(QStringLiteral(":/"));
    // Only the program's own resources: a path outside them is not an asset.
    if (!path.startsWith(QLatin1String(":/"))) {
        show(QImage());
        return;
    }
    // The program's pictures never change: each is read once, not once per row that shows it.
    const QString key = QStringLiteral("networkImageAsset:") + path;
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = QPixmap::fromImage(QImage(path));
        if (!pixmap.isNull()) QPixmapCache::insert(key, pixmap);
    }
    show(pixmap);
}

void NetworkImage::setLocalFile(const QString& path) {
    // Makes a network load still under way stale, so its answer cannot replace the file.
    ++m_generation;
    m_url = QUrl::fromLocalFile(path);
    QImageReader reader(path);
    reader.setAutoTransform(true);
    show(reader.read());
}

void NetworkImage::clear() {
    ++m_generation;
    m_url = QUrl();
    m_image = QPixmap();
    setState(State::Empty);
}

void NetworkImage::setPlaceholder(const QPixmap& pixmap) {
    m_placeholder = pixmap;
    update();
}

void NetworkImage::setFallback(const QPixmap& pixmap) {
    m_fallback = pixmap;
    update();
}

void NetworkImage::setFit(Fit fit) {
    m_fit = fit;
    update();
}

void NetworkImage::setCircular(bool circular) {
    m_circular = circular;
    update();
}

void NetworkImage::setCornerRadius(qreal radius) {
    m_radius = radius;
    update();
}

void NetworkImage::setBackground(const QColor& color) {
    m_background = color;
    update();
}

QPixmap NetworkImage::shownPixmap() const {
    switch (m_state) {
        case State::Loaded:
            return m_image;
        case State::Failed:
            return m_fallback.isNull() ? m_placeholder : m_fallback;
        case State::Empty:
        case State::Loading:
            break;
    }
    return m_placeholder;
}

QSize NetworkImage::sizeHint() const {
    const QPixmap shown = shownPixmap();
    // In layout units, not pixels: a pixmap of 96 x 96 at a device pixel ratio of 2 asks for 48 x
    // 48.
    return shown.isNull() ? QSize(48, 48) : shown.deviceIndependentSize().toSize();
}

void NetworkImage::paintPicture(QPainter& p, const QRectF& area, const QPixmap& shown, Fit fit, qreal radius,
                                const QColor& background, bool circular) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    if (circular) {
        const qreal d = qMin(area.width(), area.height());
        clip.addEllipse(QRectF(area.center().x() - d / 2, area.center().y() - d / 2, d, d));
    } else if (radius > 0) {
        clip.addRoundedRect(area, radius, radius);
    } else {
        clip.addRect(area);
    }
    p.setClipPath(clip);
    if (background.alpha() > 0) p.fillPath(clip, background);
    if (!shown.isNull()) {
        const QSizeF source = shown.deviceIndependentSize();
        // A picture of 200 x 100 in 50 x 50 becomes 100 x 50 with Cover, its sides cut by the
        // clip, and 50 x 25 with Contain.
        QSizeF target = source.scaled(
            area.size(), fit == Fit::Cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
        // The aspect ratio is kept, so the width alone tells enlarging: 20 x 10 in 50 x 50 would
        // grow to 50 x 25 and stays 20 x 10.
        if (fit == Fit::ScaleDown && target.width() > source.width()) target = source;
        const QRectF at(area.center().x() - target.width() / 2, area.center().y() - target.height() / 2,
                        target.width(), target.height());
        // The source rectangle counts the pixmap's own pixels, unlike the target, hence size() and
        // not deviceIndependentSize().
        p.drawPixmap(at, shown, QRectF(QPointF(0, 0), shown.size()));
    }
    p.restore();
}

void NetworkImage::paintEvent(QPaintEvent*) {
    const QPixmap shown = shownPixmap();
    // One side over the limit is enough: 129 x 20 is painted directly each time, 128 x 128 goes
    // through keptPicture.
    if (width() > kNetworkPictureKeptSide || height() > kNetworkPictureKeptSide) {
        QPainter p(this);
        paintPicture(p, rect(), shown, m_fit, m_radius, m_background, m_circular);
        return;
    }
    const qreal ratio = devicePixelRatioF();
    // Has to name everything paintPicture reads; with a new setting left out here, the widget
    // would go on showing a picture painted with the old value.
    const QString key = QStringLiteral("ovra-network-picture-%1 %2x%3@%4 %5 %6 %7 %8")
                            .arg(shown.cacheKey())
                            .arg(width())
                            .arg(height())
                            .arg(ratio)
                            .arg(int(m_fit))
                            .arg(m_radius)
                            .arg(m_background.rgba())
                            .arg(int(m_circular));
    const QPixmap painted = keptPicture(key, size(), ratio, [&](QPainter& painter) {
        paintPicture(painter, rect(), shown, m_fit, m_radius, m_background, m_circular);
    });
    QPainter p(this);
    p.drawPixmap(0, 0, painted);
}
