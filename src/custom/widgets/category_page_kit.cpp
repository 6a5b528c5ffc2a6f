/*
 * Builds the frame of a page: a white bar with the logo, a back link, coloured labels, a card and
 * a busy veil. The functions return widgets parented to the one they are given, and the shorter
 * overloads only fill in values for the longer ones. The link and the card paint themselves, so
 * their size and margin sums must agree with their paint code. The veil follows its parent's size
 * through an event filter and runs its timer between show and hide.
 */
#include "custom/widgets/category_page_kit.h"

#include "custom/widgets/app_color.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace CategoryPageKit {

namespace {
constexpr char32_t kKitArrowBack = 0xE5C4;

class BackLink : public QAbstractButton {
public:
    BackLink(QWidget* parent, const QFont& font, BackBox box)
        : QAbstractButton(parent), m_box(box) {
        setObjectName(QStringLiteral("categoryBackLink"));
        setText(QStringLiteral("Back"));
        setCursor(Qt::PointingHandCursor);
        setFont(font);
        // The size is measured in the link's own font, so text and font have to be set before
        // this.
        setFixedSize(sizeHint());
    }
    QSize sizeHint() const override {
        // 36 for the arrow's box, 10 of gap, the word, and 2 to spare. paintEvent starts the word
        // at 46, the sum of the first two, so the numbers change together.
        return {36 + 10 + fontMetrics().horizontalAdvance(text()) + 2, 36};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor::fromRgb(0xD0D5DD), 1));
        p.setBrush(Qt::white);
        if (m_box == BackBox::Round)
            p.drawEllipse(QRectF(0.5, 0.5, 35, 35));
        else
            p.drawRoundedRect(QRectF(0.5, 0.5, 35, 35), 8, 8);
        p.drawPixmap(
            8, 8, KitIcons::material(kKitArrowBack, QColor::fromRgb(0x344054), 20).pixmap(20, 20));
        p.setPen(QColor::fromRgb(0x344054));
        p.drawText(QRect(46, 0, width() - 46, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }

private:
    BackBox m_box;
};
}  // namespace

QWidget* topBar(QWidget* parent) {
    // The logo's height is what the bar's margins leave: 75 - 12 - 12 = 51.
    return topBar(parent, 75, 51);
}

QWidget* topBar(QWidget* parent, int height, int logoHeight) {
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("categoryTopBar"));
    bar->setFixedHeight(height);
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, Qt::white);
    bar->setPalette(pal);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(24, 12, 24, 12);
    auto* logo = new QLabel(bar);
    logo->setObjectName(QStringLiteral("categoryLogo"));
    const QPixmap pix(QStringLiteral(":/assets/logo.png"));
    if (!pix.isNull()) logo->setPixmap(pix.scaledToHeight(logoHeight, Qt::SmoothTransformation));
    row->addWidget(logo, 0, Qt::AlignVCenter);
    row->addStretch(1);
    return bar;
}

QAbstractButton* backLink(QWidget* parent, const std::function<void()>& onBack) {
    return backLink(parent, onBack, KitFont::plexSans(15, QFont::Medium));
}

QAbstractButton* backLink(QWidget* parent, const std::function<void()>& onBack, const QFont& font,
                          BackBox box) {
    auto* link = new BackLink(parent, font, box);
    // The connection keeps its own copy of `onBack`, so the caller's object may go. It must hold
    // something callable: calling an empty std::function throws.
    QObject::connect(link, &QAbstractButton::clicked, link, [onBack] { onBack(); });
    return link;
}

QLabel* text(const QString& text, const QFont& font, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    return label;
}

Card::Card(QWidget* parent, int radius) : QWidget(parent), m_radius(radius) {
    setObjectName(QStringLiteral("categoryCard"));
    setContentsMargins(kShadow, kShadow, kShadow, kShadow);
}

void Card::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(kShadow, kShadow, -kShadow, -kShadow);
    p.setPen(Qt::NoPen);
    // The shadow is a stack of faint shapes, widest first. Alpha goes from 1 at i = 8 to 6 at i =
    // 1 (7 - 0.75, cut to a whole number), and the layers add up, so it darkens towards the card.
    for (int i = kShadow; i >= 1; --i) {
        p.setBrush(QColor(16, 24, 40, int(7 - 6.0 * i / kShadow)));
        p.drawRoundedRect(card.adjusted(-i, -i + 2, i, i + 2), m_radius + i, m_radius + i);
    }
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor::fromRgb(0xEAECF0), 1));
    p.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
}

Veil::Veil(const QColor& color, QWidget* parent) : QWidget(parent), m_color(color) {
    setObjectName(QStringLiteral("categoryVeil"));
    setAttribute(Qt::WA_NoSystemBackground);
    // The parent is used here and in later events, so it must not be null.
    parent->installEventFilter(this);
    setGeometry(parent->rect());
    hide();
}

bool Veil::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return false;
}

void Veil::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), m_color);
    const QRectF ring(width() / 2.0 - 11, height() / 2.0 - 11, 22, 22);
    p.setPen(QPen(AppColor::primaryColor, 2.5, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise; the negated start makes the
    // three-quarter ring turn clockwise.
    p.drawArc(ring, -m_angle * 16, 270 * 16);
}

void Veil::timerEvent(QTimerEvent*) {
    // 12 degrees every 30 ms is a full turn in 30 ticks, about 0.9 seconds.
    m_angle = (m_angle + 12) % 360;
    update();
}

void Veil::showEvent(QShowEvent*) {
    // Siblings created after the veil would otherwise lie above it and still take the pointer.
    raise();
    setGeometry(parentWidget()->rect());
    // Zero stands for no running timer, so a second show event does not start another.
    if (!m_timer) m_timer = startTimer(30);
}

void Veil::hideEvent(QHideEvent*) {
    if (m_timer) killTimer(m_timer);
    m_timer = 0;
}

}  // namespace CategoryPageKit
