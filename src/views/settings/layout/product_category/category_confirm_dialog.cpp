/*
 * Builds a confirmation card from a set of options and, for deleting a category, opens it and
 * awaits the answer. The buttons close it through DialogHost with false or true, and that value
 * comes back to the waiting coroutine as a QVariant. The card draws its own white background and
 * works out its size from the window it stands in.
 */
#include "views/settings/layout/product_category/category_confirm_dialog.h"

#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "platform/widgets/dialog_host.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The hover colour is derived from the background: darker(106) divides its brightness by 1.06, so
// a value of 247 falls to about 233. QColor::name() writes #rrggbb without alpha, so a translucent
// colour passed here would come out opaque.
QPushButton* flatButton(const QString& text, const QColor& background, const QColor& foreground,
                        QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setFixedHeight(38);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(KitFont::plexSans(14, QFont::DemiBold));
    button->setStyleSheet(
        QStringLiteral(
            "QPushButton { background: %1; color: %2; border: none; border-radius: 12px; }"
            "QPushButton:hover { background: %3; }")
            .arg(background.name(), foreground.name(), background.darker(106).name()));
    return button;
}
}  // namespace

CategoryConfirmDialog::CategoryConfirmDialog(const Options& options, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("categoryConfirmDialog"));
    setAttribute(Qt::WA_StyledBackground, false);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(26, 26, 26, 22);
    column->setSpacing(0);

    auto* disc = new QLabel(this);
    disc->setFixedSize(74, 74);
    disc->setAlignment(Qt::AlignCenter);
    // The radius is half of the fixed 74, which makes the square label a circle; change both
    // together.
    disc->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 37px;").arg(options.discColor.name()));
    disc->setPixmap(KitIcons::tinted(KitIcons::material(options.icon, options.iconColor, 34),
                                     options.iconColor, 34));
    column->addWidget(disc, 0, Qt::AlignHCenter);
    column->addSpacing(18);

    auto* title = new QLabel(options.title, this);
    title->setObjectName(QStringLiteral("confirmTitle"));
    title->setFont(KitFont::plexSans(28, QFont::DemiBold));
    title->setStyleSheet(QStringLiteral("color: #101828;"));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    column->addSpacing(8);

    auto* message = new QLabel(options.message, this);
    message->setObjectName(QStringLiteral("confirmMessage"));
    message->setFont(KitFont::plexSans(15));
    message->setStyleSheet(QStringLiteral("color: #667085;"));
    message->setAlignment(Qt::AlignCenter);
    // Wrapping makes the card's height depend on its width, which sizeHint takes into account.
    message->setWordWrap(true);
    column->addWidget(message);
    column->addSpacing(25);

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(16);
    m_cancel = flatButton(QStringLiteral("Cancel"), QColor::fromRgb(0xF2F4F7),
                          QColor::fromRgb(0x344054), this);
    m_cancel->setObjectName(QStringLiteral("confirmCancel"));
    m_confirm =
        flatButton(options.confirmLabel, options.confirmBackground, options.confirmText, this);
    m_confirm->setObjectName(QStringLiteral("confirmAccept"));
    buttons->addWidget(m_cancel, 1);
    buttons->addWidget(m_confirm, 1);
    column->addLayout(buttons);

    connect(m_cancel, &QPushButton::clicked, this, [this] { DialogHost::closeFor(this, false); });
    // A red confirm button destroys something: the dialog opens on "Cancel", so that a stray
    // Enter deletes nothing; any other opens on its confirm button.
    DialogHost::markMainButton(options.confirmBackground == QColor::fromRgb(0xF04438) ? m_cancel
                                                                                      : m_confirm);
    connect(m_confirm, &QPushButton::clicked, this, [this] { DialogHost::closeFor(this, true); });
}

CategoryConfirmDialog::Options CategoryConfirmDialog::deleteOptions() {
    Options o;
    o.icon = KitIcons::Glyph::deleteOutline;
    o.title = QStringLiteral("Delete");
    o.message = QStringLiteral("Are you sure you want to delete category?");
    o.confirmLabel = QStringLiteral("Delete");
    // The constructor compares this exact red to decide which button is the main one. Another
    // shade here would make the confirm button the main one.
    o.confirmBackground = QColor::fromRgb(0xF04438);
    o.discColor = QColor::fromRgb(0xFEF3F2);
    o.iconColor = QColor::fromRgb(0xF04438);
    o.confirmText = Qt::white;
    return o;
}

QCoro::Task<bool> CategoryConfirmDialog::confirmDeleteCategory() {
    DialogHost::Options options;
    options.barrier = QColor(0, 0, 0, 140);  // black at 55 %
    options.dismissOnBarrierTap = true;
    const QVariant result =
        co_await DialogHost::openForResult(new CategoryConfirmDialog(deleteOptions()), options);
    // Only a bool holding true counts as consent. An invalid QVariant or a value of another type
    // gives false, so a dialog closed without an answer from its buttons deletes nothing unless it
    // reports true itself.
    co_return result.typeId() == QMetaType::Bool && result.toBool();
}

QSize CategoryConfirmDialog::sizeHint() const {
    // 385 wide, or less in a window too narrow to leave the outer margins beside it.
    int width = kContentWidth;
    // Without a parent, or with one that has no width yet, the full content width stands.
    if (const QWidget* host = parentWidget(); host && host->width() > 0)
        width = std::min(width, host->width() - 2 * kOuterMargin);
    // Applied last, so the contents' minimum wins over the outer margins: in a very narrow window
    // the margins give way, and a negative width from the subtraction is lifted too.
    width = std::max(width, minimumSizeHint().width());
    // The height is asked for at the final width, because a narrower card wraps the message onto
    // more lines.
    return {width, layout()->totalHeightForWidth(width)};
}

void CategoryConfirmDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The corners outside the rounded rectangle are left unpainted, so what lies behind the card
    // can show there.
    p.drawRoundedRect(rect(), 18, 18);
}
