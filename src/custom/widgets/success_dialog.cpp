/*
 * Builds a modal success message as a white rounded card, hands it to DialogHost and fades it in.
 * The card's column holds a painted badge, two wrapped labels and a row of two buttons, and its
 * height follows from how the labels wrap at the fixed width. The callbacks are copied into the
 * click handlers, which live as long as the card. The fade starts only after the host has returned
 * a handle, and its opacity effect is removed at the end.
 */
#include "custom/widgets/success_dialog.h"

#include "custom/widgets/app_color.h"
#include "custom/widgets/kit_font.h"
#include "platform/widgets/dialog_host.h"

#include <QAbstractButton>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kWidth = 360;

class Badge : public QWidget {
public:
    explicit Badge(QWidget* parent) : QWidget(parent), m_tick(QStringLiteral(":/assets/tick.png")) {
        setObjectName(QStringLiteral("successIcon"));
        setFixedSize(92, 92);
    }

protected:
    // The discs overlap: the outer one is 92 wide, the inner one 92 - 8 - 8 = 76, so the middle
    // shows both tints and looks stronger than the rim. If the image did not load, the discs are
    // drawn alone.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setPen(Qt::NoPen);
        QColor green = QColor::fromRgb(0x22, 0xC5, 0x5E);
        green.setAlphaF(0.10f);
        p.setBrush(green);
        p.drawEllipse(rect());
        green.setAlphaF(0.18f);
        p.setBrush(green);
        p.drawEllipse(QRectF(rect()).adjusted(8, 8, -8, -8));
        if (!m_tick.isNull()) {
            const QRect target((width() - 71) / 2, (height() - 71) / 2, 71, 71);
            p.drawPixmap(target, m_tick);
        }
    }

private:
    QPixmap m_tick;
};

// A filled button whose label is drawn on one line, its font shrunk until it fits.
class FitLabelButton : public QAbstractButton {
public:
    explicit FitLabelButton(const QString& text) {
        setText(text);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(44);
        setFont(KitFont::plexSans(15, QFont::DemiBold));
    }
    // The label's font at the current width.
    QFont fittedFont() const {
        QFont f = font();
        const qreal room = width() - 24;
        const qreal advance = QFontMetricsF(f).horizontalAdvance(text());
        if (advance > room && advance > 0 && f.pixelSize() > 0) {
            int px = int(f.pixelSize() * room / advance);
            f.setPixelSize(std::max(6, px));
            // Glyph widths do not scale exactly with the pixel size, so the estimate is checked
            // and lowered a pixel at a time. At 6 px it stops, even if the text is still too wide.
            while (f.pixelSize() > 6 && QFontMetricsF(f).horizontalAdvance(text()) > room)
                f.setPixelSize(f.pixelSize() - 1);
        }
        return f;
    }
    // Independent of the label, so a long text shrinks its font instead of widening the button.
    QSize sizeHint() const override { return QSize(120, 44); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 8, 8);
        p.fillPath(path, isDown() ? AppColor::primaryColor.darker(115) : AppColor::primaryColor);
        p.setPen(Qt::white);
        p.setFont(fittedFont());
        // The 12 on each side must match the 24 that fittedFont() takes off the width.
        p.drawText(rect().adjusted(12, 0, -12, 0), Qt::AlignCenter | Qt::TextSingleLine, text());
    }
};

class SuccessCard : public QWidget {
public:
    using QWidget::QWidget;
    // Wrapped labels have no fixed height, so the layout is asked for its height at the card's
    // width. Without a layout, or when it gives no such height, the usual hint's height is used.
    QSize sizeHint() const override {
        const int height = layout() ? layout()->heightForWidth(kWidth) : 0;
        return QSize(kWidth, height > 0 ? height : QWidget::sizeHint().height());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 16, 16);
        p.fillPath(path, Qt::white);
    }
};
}  // namespace

// With no parent the caller owns the badge until a layout or parent takes it.
QWidget* successIcon(QWidget* parent) { return new Badge(parent); }

DialogHandle* showSuccessDialog(const QString& title, const QString& message, const QString& primaryText,
                                std::function<void()> onPrimary, std::function<void()> onSecondaryTap,
                                const QString& secondaryText) {
    auto* card = new SuccessCard;
    card->setObjectName(QStringLiteral("successDialog"));
    // Lets what lies behind show through outside the rounded corners that paintEvent() fills.
    card->setAttribute(Qt::WA_TranslucentBackground);

    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(24, 28, 24, 24);
    column->setSpacing(0);
    column->addWidget(successIcon(), 0, Qt::AlignHCenter);
    column->addSpacing(16);

    auto* titleLabel = new QLabel(title);
    titleLabel->setObjectName(QStringLiteral("successDialogTitle"));
    titleLabel->setFont(KitFont::plexSans(20, QFont::DemiBold));
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setWordWrap(true);
    titleLabel->setStyleSheet(QStringLiteral("color: #101828;"));
    column->addWidget(titleLabel);
    column->addSpacing(8);

    auto* messageLabel = new QLabel(message);
    messageLabel->setObjectName(QStringLiteral("successDialogMessage"));
    messageLabel->setFont(KitFont::plexSans(16));
    messageLabel->setAlignment(Qt::AlignCenter);
    messageLabel->setWordWrap(true);
    messageLabel->setStyleSheet(QStringLiteral("color: #667085;"));
    column->addWidget(messageLabel);
    column->addSpacing(24);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    auto* secondary = new QPushButton(secondaryText);
    secondary->setObjectName(QStringLiteral("successDialogSecondary"));
    secondary->setCursor(Qt::PointingHandCursor);
    secondary->setFixedHeight(44);
    secondary->setFont(KitFont::plexSans(15, QFont::DemiBold));
    secondary->setStyleSheet(QStringLiteral(
        "QPushButton { background: white; color: #344054; border: 1px solid #D0D5DD; border-radius: 8px; }"
        "QPushButton:pressed { background: #F2F4F7; }"));
    auto* primary = new FitLabelButton(primaryText);
    primary->setObjectName(QStringLiteral("successDialogPrimary"));
    // Equal stretch shares the row: 360 - 48 of margins - 12 of spacing leaves 300, so 150 each
    // while the secondary text fits in that.
    buttons->addWidget(secondary, 1);
    buttons->addWidget(primary, 1);
    column->addLayout(buttons);

    // A given callback replaces the closing, so it has to close the dialog itself if that is
    // wanted.
    QObject::connect(secondary, &QPushButton::clicked, card, [card, onSecondaryTap] {
        if (onSecondaryTap)
            onSecondaryTap();
        else
            DialogHost::closeFor(card);
    });
    QObject::connect(primary, &QAbstractButton::clicked, card, [onPrimary] {
        // Calling an empty std::function would throw, so a missing action makes the press do
        // nothing.
        if (onPrimary) onPrimary();
    });

    DialogHost::Options options;
    // 54% black: 0.54 * 255 + 0.5 = 138.2, cut to an alpha of 138.
    options.barrier = QColor(0, 0, 0, int(0.54 * 255 + 0.5));
    options.dismissOnBarrierTap = false;
    options.escapePresses = secondary;  // the back action does what "Close" does
    options.mainButton = primary;
    DialogHandle* handle = DialogHost::open(card, options);

    if (handle) {
        auto* effect = new QGraphicsOpacityEffect(card);
        // Starts at 0 so the card is not painted opaque before the animation sets its first value.
        effect->setOpacity(0);
        card->setGraphicsEffect(effect);
        auto* fade = new QPropertyAnimation(effect, "opacity", card);
        fade->setDuration(300);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        QPointer<QWidget> guard(card);
        QObject::connect(fade, &QPropertyAnimation::finished, card, [guard] {
            // Removing the effect also deletes it, and the card is again painted directly instead
            // of through an offscreen picture.
            if (guard) guard->setGraphicsEffect(nullptr);
        });
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    }
    return handle;
}
