/*
 * Builds the no-permission page from a Style: a fixed top bar over a scroller that holds a back
 * link, a picture, two texts and a button. Both the link and the button ask the Navigator to go
 * back. The Style's sizes are applied once in the constructor, except the content's width, which
 * resizeEvent works out again through fitContent and contentWidth whenever the page changes size.
 * The two painted helper classes draw themselves and load or hold no state of the page.
 */
#include "views/no_permission/widget/no_permission_body.h"

#include "custom/widgets/app_color.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/material_glyph.h"
#include "platform/nav_item.h"
#include "platform/widgets/navigator.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr QRgb kInk = 0xFF101828;

// A plain child widget does not paint its palette's background by itself, so the colour shows only
// with autoFillBackground on.
void fill(QWidget* w, const QColor& colour) {
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
}

// The arrow in a small white rounded box, then "Back".
class BackLink : public QAbstractButton {
public:
    explicit BackLink(QWidget* parent) : QAbstractButton(parent) {
        setObjectName(QStringLiteral("backLink"));
        setText(QStringLiteral("Back"));
        setCursor(Qt::PointingHandCursor);
        setFont(KitFont::plexSans(14, QFont::Medium));
    }
    // QAbstractButton offers no usable size hint of its own. A text 31 pixels wide gives 32 + 8 +
    // 31 + 2 = 73 by 32.
    QSize sizeHint() const override {
        return {kBox + kGap + fontMetrics().horizontalAdvance(text()) + 2, kBox};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel offset puts the 1-pixel border exactly on whole pixels, from 0 to 32, so
        // it is neither blurred nor cut off.
        const QRectF box(0.5, 0.5, kBox - 1, kBox - 1);
        QPainterPath path;
        path.addRoundedRect(box, 6, 6);
        p.fillPath(path, Qt::white);
        p.setPen(QPen(AppColor::lightgrey, 1));
        p.drawPath(path);
        p.setPen(QColor::fromRgba(kInk));
        p.setFont(MaterialGlyph::font(18));
        p.drawText(QRect(0, 0, kBox, kBox), Qt::AlignCenter,
                   QString(QChar(MaterialGlyph::arrowBack)));
        // The arrow is a character of the icon font, so the button's own font must be set again
        // before the text is drawn.
        p.setFont(font());
        p.drawText(QRect(kBox + kGap, 0, width() - kBox - kGap, height()),
                   Qt::AlignVCenter | Qt::AlignLeft, text());
    }

private:
    static constexpr int kBox = 32;
    static constexpr int kGap = 8;
};

// The picture on a light circle.
class PictureInCircle : public QWidget {
public:
    PictureInCircle(const QSizeF& size, QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("noPermissionImage"));
        m_picture = QPixmap(QStringLiteral(":/assets/no_permission.png"));
        QSizeF box = size;
        // A width of 0 means "derive it from the height". For a height of 160 and the fallback
        // size, that is 378.89 * 160 / 225.67, about 269. The fallback also keeps a picture that
        // failed to load, with its zero height, out of the division.
        if (box.width() <= 0) {
            const QSizeF natural =
                m_picture.isNull() ? QSizeF(378.89, 225.67) : m_picture.deviceIndependentSize();
            box.setWidth(natural.width() * box.height() / natural.height());
        }
        m_box = box;
        // The minimum width of 1 lets a narrow column squeeze the widget below the picture's
        // width, while its height stays fixed.
        setMinimumSize(1, qCeil(box.height()));
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return {qCeil(m_box.width()), qCeil(m_box.height())}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The box shrinks with a narrow column, keeping its proportions.
        QSizeF box = m_box;
        // A 378.89 by 225.67 box in a widget 300 wide becomes 300 by about 178.7, centred in the
        // unchanged height.
        if (box.width() > width())
            box = box.scaled(QSizeF(width(), box.height()), Qt::KeepAspectRatio);
        const QRectF area((width() - box.width()) / 2, (height() - box.height()) / 2, box.width(),
                          box.height());
        // The circle's diameter is the box's shorter side, so a wide picture reaches past it on
        // both sides.
        const qreal d = qMin(area.width(), area.height());
        p.setPen(Qt::NoPen);
        p.setBrush(AppColor::navbackgroundColor);
        p.drawEllipse(QRectF(area.center().x() - d / 2, area.center().y() - d / 2, d, d));
        if (m_picture.isNull()) return;
        const QSizeF shown =
            m_picture.deviceIndependentSize().scaled(area.size(), Qt::KeepAspectRatio);
        // The target is in logical pixels but the source rectangle counts the pixmap's raw pixels,
        // so a high-density picture is still drawn whole.
        p.drawPixmap(QRectF(area.center().x() - shown.width() / 2,
                            area.center().y() - shown.height() / 2, shown.width(), shown.height()),
                     m_picture, QRectF(QPointF(0, 0), m_picture.size()));
    }

private:
    QPixmap m_picture;
    QSizeF m_box;
};

QLabel* text(QWidget* parent, const QString& name, const QString& value, int pixels,
             QFont::Weight weight, const QColor& colour) {
    auto* label = new QLabel(value, parent);
    label->setObjectName(name);
    label->setFont(KitFont::plexSans(pixels, weight));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    return label;
}
}  // namespace

NoPermissionBody::NoPermissionBody(const Style& style, QWidget* parent)
    : QWidget(parent), m_style(style) {
    setObjectName(QStringLiteral("noPermissionBody"));
    fill(this, AppColor::bgcolor);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    // The white top bar with the logo; no back arrow.
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("noPermissionTopBar"));
    fill(bar, Qt::white);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(16, 8, 16, 8);
    auto* logo = new QLabel(bar);
    logo->setObjectName(QStringLiteral("noPermissionLogo"));
    const QPixmap pixmap(QStringLiteral(":/assets/logo.png"));
    if (!pixmap.isNull())
        logo->setPixmap(pixmap.scaledToHeight(style.logoHeight, Qt::SmoothTransformation));
    // Set even when the logo is missing, so the bar keeps its height: 51 plus the margins of 8 and
    // 8 makes 67.
    logo->setFixedHeight(style.logoHeight);
    barRow->addWidget(logo, 0, Qt::AlignLeft | Qt::AlignVCenter);
    barRow->addStretch(1);
    page->addWidget(bar);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // The body follows the viewport's size, which gives the stretches spare height to share; it
    // scrolls once its content needs more.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget();
    fill(body, AppColor::bgcolor);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 24, 16, 24);
    column->setSpacing(0);

    m_back = new BackLink(body);
    connect(m_back, &QAbstractButton::clicked, this, [] { Navigator::instance().goBack(); });
    column->addWidget(m_back, 0, Qt::AlignLeft);
    column->addStretch(1);

    m_content = new QWidget(body);
    m_content->setObjectName(QStringLiteral("noPermissionContent"));
    auto* centre = new QVBoxLayout(m_content);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->setSpacing(0);
    centre->addWidget(new PictureInCircle(style.imageSize, m_content));
    centre->addSpacing(24);
    centre->addWidget(text(m_content, QStringLiteral("noPermissionTitle"), kTitle,
                           style.titlePixels, QFont::DemiBold, QColor::fromRgba(kInk)));
    centre->addSpacing(8);
    centre->addWidget(text(m_content, QStringLiteral("noPermissionMessage"), kMessage,
                           style.messagePixels, style.messageMedium ? QFont::Medium : QFont::Normal,
                           AppColor::grey));
    centre->addSpacing(24);
    m_goBack = new QPushButton(QStringLiteral("Go Back"), m_content);
    m_goBack->setObjectName(QStringLiteral("goBackButton"));
    m_goBack->setFixedSize(188, 40);
    m_goBack->setCursor(Qt::PointingHandCursor);
    m_goBack->setFont(KitFont::plexSans(14, QFont::DemiBold));
    m_goBack->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                       " border-radius: 8px; }"
                       "QPushButton:hover { background: %2; }")
            .arg(AppColor::primaryColor.name(), AppColor::primaryColor.darker(115).name()));
    connect(m_goBack, &QPushButton::clicked, this, [] { Navigator::instance().goBack(); });
    centre->addWidget(m_goBack, 0, Qt::AlignHCenter);
    column->addWidget(m_content, 0, Qt::AlignHCenter);
    // Spare height is split 1 to 2 around the content, so 300 pixels leave 100 above and 200
    // below, and it sits above the middle.
    column->addStretch(2);

    // The body was made without a parent; from here the scroller owns it.
    scroll->setWidget(body);
    page->addWidget(scroll, 1);
}

// Returns -1 when the Style sets no fraction. With 0.92, 280 and 420, a page 400 wide gives 368,
// one of 300 gives 276 raised to 280, and one of 500 gives 460 cut to 420. qBound needs minWidth
// to be no greater than maxWidth.
int NoPermissionBody::contentWidth() const {
    if (m_style.widthFraction <= 0) return -1;
    const int wanted = qRound(width() * m_style.widthFraction);
    return qBound(m_style.minWidth, wanted, m_style.maxWidth);
}

// setFixedWidth sets both the minimum and the maximum, so the free case resets both.
void NoPermissionBody::fitContent() {
    const int w = contentWidth();
    if (w < 0) {
        m_content->setMinimumWidth(0);
        m_content->setMaximumWidth(QWIDGETSIZE_MAX);
        return;
    }
    m_content->setFixedWidth(w);
}

// Qt delivers a resize event before a widget is first shown, so the constructor need not call
// fitContent; width() already holds the new value here.
void NoPermissionBody::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitContent();
}
