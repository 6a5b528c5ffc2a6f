#include "views/settings/layout/edit_business/upload_box.h"

#include "custom/widgets/kit_font.h"
#include "platform/widgets/network_image.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
constexpr qreal kRadius = 10;

// The round badge with a white plus.
class PlusBadge : public QWidget {
public:
    explicit PlusBadge(QWidget* parent) : QWidget(parent) { setFixedSize(34, 34); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgb(0x879FEF));
        p.drawEllipse(rect());
        p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
        const QPointF c = QRectF(rect()).center();
        p.drawLine(c + QPointF(-7, 0), c + QPointF(7, 0));
        p.drawLine(c + QPointF(0, -7), c + QPointF(0, 7));
    }
};
}  // namespace

UploadBox::UploadBox(QWidget* parent) : QWidget(parent), m_image(new NetworkImage(this)) {
    setObjectName(QStringLiteral("uploadBox"));
    setFixedHeight(110);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_image->setObjectName(QStringLiteral("uploadBoxImage"));
    m_image->setFit(NetworkImage::Fit::ScaleDown);
    m_image->setCornerRadius(kRadius);
    m_image->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_image, &NetworkImage::stateChanged, this, &UploadBox::refresh);

    m_empty = new QWidget(this);
    m_empty->setObjectName(QStringLiteral("uploadBoxEmpty"));
    m_empty->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* column = new QVBoxLayout(m_empty);
    column->setSpacing(8);
    column->addStretch(1);
    column->addWidget(new PlusBadge(m_empty), 0, Qt::AlignHCenter);
    auto* text = new QLabel(QStringLiteral("Add images"), m_empty);
    text->setFont(KitFont::plexSans(13, QFont::Medium));
    text->setStyleSheet(QStringLiteral("color: #344054;"));
    column->addWidget(text, 0, Qt::AlignHCenter);
    column->addStretch(1);
    refresh();
}

void UploadBox::showServerPhoto(const QString& url) {
    m_image->setSource(url);
    refresh();
}

void UploadBox::showLocalPhoto(const QString& path) {
    m_image->setLocalFile(path);
    refresh();
}

void UploadBox::showNothing() {
    m_image->clear();
    refresh();
}

bool UploadBox::isShowingEmptyState() const {
    return !m_empty->isHidden();
}

void UploadBox::refresh() {
    const bool loaded = m_image->state() == NetworkImage::State::Loaded;
    const bool loading = m_image->state() == NetworkImage::State::Loading;
    m_image->setVisible(loaded);
    m_empty->setVisible(!loaded && !loading);
}

void UploadBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_image->setGeometry(rect().adjusted(1, 1, -1, -1));
    m_empty->setGeometry(rect());
}

void UploadBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    p.fillPath(path, Qt::white);
    p.setPen(QPen(QColor::fromRgb(0xBBCCFF), 1));
    p.drawPath(path);
}

void UploadBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QWidget::mouseReleaseEvent(event);
}
