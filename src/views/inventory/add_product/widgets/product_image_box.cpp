#include "views/inventory/add_product/widgets/product_image_box.h"

#include "custom/widgets/app_color.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "platform/widgets/network_image.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr qreal kImageBoxRadius = 10;
constexpr int kInset = 4;
const QColor kDash = QColor::fromRgb(0x9AAEF0);
const QColor kBadge = QColor::fromRgb(0xB4C3F5);

constexpr char32_t kSwapHoriz = 0xE8D4;
constexpr char32_t kClose = 0xE5CD;
constexpr char32_t kImageBoxBroken = 0xE3AD;

// The round light blue badge with a white plus.
class PlusBadge : public QWidget {
public:
    explicit PlusBadge(QWidget* parent) : QWidget(parent) { setFixedSize(32, 32); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kBadge);
        p.drawEllipse(rect());
        p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
        const QPointF c = QRectF(rect()).center();
        p.drawLine(c + QPointF(-7, 0), c + QPointF(7, 0));
        p.drawLine(c + QPointF(0, -7), c + QPointF(0, 7));
    }
};

QToolButton* pill(QWidget* parent, const QString& name, char32_t glyph, const QString& label) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(KitIcons::material(glyph, AppColor::primaryColor, 16));
    b->setIconSize(QSize(16, 16));
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(KitFont::inter(12, QFont::Medium));
    if (!label.isEmpty()) {
        b->setText(label);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    b->setAccessibleName(label.isEmpty() ? QStringLiteral("Remove image") : label);
    b->setStyleSheet(QStringLiteral("QToolButton { background: rgba(255,255,255,230); color: #0635D1;"
                                    " border: none; border-radius: 14px; padding: 5px 10px; }"));
    b->setFixedHeight(28);
    auto* shadow = new QGraphicsDropShadowEffect(b);
    shadow->setBlurRadius(8);
    shadow->setOffset(0, 1);
    shadow->setColor(QColor(0, 0, 0, 40));
    b->setGraphicsEffect(shadow);
    return b;
}
}  // namespace

ProductImageBox::ProductImageBox(int height, const QString& browseHint, Broken broken, QWidget* parent)
    : QWidget(parent), m_broken(broken) {
    setObjectName(QStringLiteral("productImageBox"));
    setFixedHeight(height);
    setCursor(Qt::PointingHandCursor);

    m_empty = new QWidget(this);
    m_empty->setObjectName(QStringLiteral("imageBoxEmpty"));
    m_empty->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* emptyLayout = new QVBoxLayout(m_empty);
    emptyLayout->setSpacing(6);
    emptyLayout->addStretch();
    auto* badge = new PlusBadge(m_empty);
    emptyLayout->addWidget(badge, 0, Qt::AlignHCenter);
    auto* title = new QLabel(QStringLiteral("Add image"), m_empty);
    title->setFont(KitFont::inter(14, QFont::Medium));
    title->setStyleSheet(QStringLiteral("color: #101828;"));
    emptyLayout->addWidget(title, 0, Qt::AlignHCenter);
    auto* hint = new QLabel(browseHint, m_empty);
    hint->setObjectName(QStringLiteral("imageBoxHint"));
    hint->setFont(KitFont::inter(12));
    hint->setStyleSheet(QStringLiteral("color: #535862;"));
    emptyLayout->addWidget(hint, 0, Qt::AlignHCenter);
    emptyLayout->addStretch();

    m_image = new NetworkImage(this);
    m_image->setObjectName(QStringLiteral("imageBoxPreview"));
    m_image->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_image->setCornerRadius(kImageBoxRadius - 2);
    m_image->setFit(NetworkImage::Fit::Cover);
    connect(m_image, &NetworkImage::stateChanged, this, [this] { refreshVisibility(); });

    m_brokenPanel = new QLabel(this);
    m_brokenPanel->setObjectName(QStringLiteral("imageBoxBroken"));
    m_brokenPanel->setAttribute(Qt::WA_TransparentForMouseEvents);
    static_cast<QLabel*>(m_brokenPanel)->setAlignment(Qt::AlignCenter);
    static_cast<QLabel*>(m_brokenPanel)
        ->setPixmap(KitIcons::material(kImageBoxBroken, QColor::fromRgb(0x98A2B3), 36).pixmap(36, 36));
    m_brokenPanel->setStyleSheet(QStringLiteral("background: #F2F4F7; border-radius: 8px;"));

    m_replace = pill(this, QStringLiteral("imageReplaceButton"), kSwapHoriz, QStringLiteral("Replace"));
    m_close = pill(this, QStringLiteral("imageCloseButton"), kClose, QString());
    m_close->setFixedWidth(28);
    m_close->setStyleSheet(m_close->styleSheet().replace(QStringLiteral("padding: 5px 10px"),
                                                         QStringLiteral("padding: 0px")));
    connect(m_replace, &QToolButton::clicked, this, &ProductImageBox::replaceClicked);
    connect(m_close, &QToolButton::clicked, this, &ProductImageBox::closeClicked);

    showEmpty();
}

void ProductImageBox::showEmpty() {
    m_hasImage = false;
    m_shown.clear();
    m_image->clear();
    refreshVisibility();
}

void ProductImageBox::showImage(const QString& pathOrUrl, bool remote) {
    if (pathOrUrl.trimmed().isEmpty()) {
        showEmpty();
        return;
    }
    m_hasImage = true;
    if (m_shown != pathOrUrl) {
        m_shown = pathOrUrl;
        if (remote)
            m_image->setSource(pathOrUrl);
        else
            m_image->setLocalFile(pathOrUrl);
    }
    refreshVisibility();
}

void ProductImageBox::setCloseVisible(bool visible) {
    m_closeVisible = visible;
    refreshVisibility();
}

bool ProductImageBox::isShowingEmptyState() const { return !m_empty->isHidden(); }

void ProductImageBox::refreshVisibility() {
    const bool failed = m_hasImage && m_image->state() == NetworkImage::State::Failed;
    const bool emptyLook = !m_hasImage || (failed && m_broken == Broken::EmptyState);
    m_empty->setVisible(emptyLook);
    m_image->setVisible(m_hasImage && !failed);
    m_brokenPanel->setVisible(failed && m_broken == Broken::GreyPanel);
    m_replace->setVisible(m_hasImage && !emptyLook);
    m_close->setVisible(m_hasImage && !emptyLook && m_closeVisible);
    placePills();
}

void ProductImageBox::placePills() {
    const QRect inner = rect().adjusted(kInset, kInset, -kInset, -kInset);
    m_empty->setGeometry(inner);
    m_image->setGeometry(inner);
    m_brokenPanel->setGeometry(inner);
    m_replace->adjustSize();
    m_replace->move(inner.left() + 10, inner.bottom() - 10 - m_replace->height());
    m_close->move(inner.right() - 10 - m_close->width(), inner.top() + 10);
    m_replace->raise();
    m_close->raise();
}

void ProductImageBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placePills();
}

void ProductImageBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(r, kImageBoxRadius, kImageBoxRadius);
    p.fillPath(path, Qt::white);
    QPen pen(kDash, 1);
    pen.setDashPattern({6, 6});
    p.setPen(pen);
    p.drawPath(path);
}

void ProductImageBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Q_EMIT boxClicked();
    QWidget::mouseReleaseEvent(event);
}
