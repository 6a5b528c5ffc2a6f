#pragma once

#include <QCache>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QByteArray>
#include <QObject>
#include <QPair>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

class QNetworkReply;
class QPainter;

// Request headers of an image load, chosen by the caller.
using ImageHeaders = QList<QPair<QByteArray, QByteArray>>;

// Loads images from the network once per address and keeps them in memory. Paths given by the
// server are never read from the local disk: an "http(s)" address is fetched as it is, anything
// else is fetched from the server (relative to the API base address).
//
// A load may carry headers. An "Authorization" header goes only to an address of the API itself
// (ApiConfig::isApiAddress; anywhere else the load goes without it), and such a load follows no
// redirect. Loads without it follow redirects that do not leave https. Whether the token went
// is part of the cache key: an image fetched with the token is never handed to a load without.
class NetworkImageLoader : public QObject {
    Q_OBJECT
public:
    static NetworkImageLoader& instance();

    // The address to fetch for a server-given path or address; empty for a blank one.
    static QUrl resolve(const QString& pathOrUrl);

    // Calls `done` with the image, or with a null image when it could not be loaded. The call
    // is skipped when `context` is deleted first. Requests for one address are shared.
    void load(const QUrl& url, QObject* context, std::function<void(const QImage&)> done);
    void load(const QUrl& url, const ImageHeaders& headers, QObject* context,
              std::function<void(const QImage&)> done);
    // The cached image of a load without (or, `withToken`, with) the Authorization header.
    std::optional<QImage> cached(const QUrl& url, bool withToken = false) const;
    // Whether a load of `url` with `headers` sends the Authorization header.
    static bool sendsToken(const QUrl& url, const ImageHeaders& headers);
    void clearCache();

private:
    struct Waiter {
        QPointer<QObject> context;
        std::function<void(const QImage&)> done;
    };
    void finished(const QString& key, QNetworkReply* reply);

    QCache<QString, QImage> m_cache;
    QHash<QString, QList<Waiter>> m_pending;
};

// Shows an image from the server, from the program's assets or from a file the user picked, with
// a placeholder while it loads and a fallback when it cannot be loaded.
class NetworkImage : public QWidget {
    Q_OBJECT
public:
    enum class State { Empty, Loading, Loaded, Failed };
    // Cover fills the area, Contain fits the picture inside it; ScaleDown fits like Contain but
    // never enlarges a smaller picture.
    enum class Fit { Cover, Contain, ScaleDown };

    explicit NetworkImage(QWidget* parent = nullptr);

    // A picture path or address given by the server, fetched with the given headers.
    void setSource(const QString& serverPathOrUrl, const ImageHeaders& headers = {});
    // A picture of the program (":/assets/...").
    void setAsset(const QString& resourcePath);
    // A file the user picked on this machine.
    void setLocalFile(const QString& path);
    void clear();

    void setPlaceholder(const QPixmap& pixmap);
    void setFallback(const QPixmap& pixmap);
    void setFit(Fit fit);
    void setCircular(bool circular);
    void setCornerRadius(qreal radius);
    void setBackground(const QColor& color);

    State state() const { return m_state; }
    QUrl url() const { return m_url; }
    // What is drawn now (the image, the placeholder or the fallback); null when nothing.
    QPixmap shownPixmap() const;

    QSize sizeHint() const override;

    // Paints `pixmap` fitted into `area` over `background`, clipped to a rounded rectangle (or
    // to the circle in it): what this widget paints, for views that paint pictures themselves.
    static void paintPicture(QPainter& painter, const QRectF& area, const QPixmap& pixmap, Fit fit, qreal cornerRadius,
                             const QColor& background, bool circular = false);

Q_SIGNALS:
    void stateChanged(NetworkImage::State state);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setState(State state);
    void show(const QImage& image);
    void show(const QPixmap& pixmap);

    State m_state = State::Empty;
    QUrl m_url;
    QPixmap m_image;
    QPixmap m_placeholder;
    QPixmap m_fallback;
    Fit m_fit = Fit::Cover;
    bool m_circular = false;
    qreal m_radius = 0;
    QColor m_background = Qt::transparent;
    quint64 m_generation = 0;
};
