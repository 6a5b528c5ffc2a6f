/*
 * Lays out a question as a white card with an icon in a disc, a title, a wrapping message and two
 * buttons. Each button closes the dialog through DialogHost with its answer, true for confirm and
 * false for cancel. The question itself says which of the two is marked as the main button. The
 * card paints its own background, and sizeHint picks a width first and takes the height from it.
 */
#include "custom/widgets/category_confirm_dialog.h"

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
// The hover shade is derived from the background, about 6 percent darker. Colours go into the
// style sheet by name(), which leaves out alpha, so they should be opaque. The parent owns the
// button.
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

CategoryConfirmDialog::CategoryConfirmDialog(const Confirmation& question, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("categoryConfirmDialog"));
    setAttribute(Qt::WA_StyledBackground, false);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(26, 26, 26, 22);
    column->setSpacing(0);

    auto* disc = new QLabel(this);
    disc->setFixedSize(74, 74);
    disc->setAlignment(Qt::AlignCenter);
    // The radius is half of the disc's 74 pixels, which makes the square label a circle; change
    // the two together.
    disc->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 37px;").arg(kPaleRed.name()));
    disc->setPixmap(KitIcons::tinted(KitIcons::material(question.glyph, kRed, 34), kRed, 34));
    column->addWidget(disc, 0, Qt::AlignHCenter);
    column->addSpacing(18);

    auto* title = new QLabel(question.title, this);
    title->setObjectName(QStringLiteral("confirmTitle"));
    title->setFont(KitFont::plexSans(28, QFont::DemiBold));
    title->setStyleSheet(QStringLiteral("color: #101828;"));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    column->addSpacing(8);

    auto* message = new QLabel(question.message, this);
    message->setObjectName(QStringLiteral("confirmMessage"));
    message->setFont(KitFont::plexSans(15));
    message->setStyleSheet(QStringLiteral("color: #667085;"));
    message->setAlignment(Qt::AlignCenter);
    // Wrapping makes the card's height depend on its width, which is why sizeHint asks the layout
    // for the height at a given width.
    message->setWordWrap(true);
    column->addWidget(message);
    column->addSpacing(25);

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(16);
    m_cancel = flatButton(question.cancelText, kCancelBackground, kCancelText, this);
    m_cancel->setObjectName(QStringLiteral("confirmCancel"));
    m_confirm = flatButton(question.confirmText, kRed, Qt::white, this);
    m_confirm->setObjectName(QStringLiteral("confirmAccept"));
    // Equal stretch shares the row evenly, whatever the lengths of the two texts.
    buttons->addWidget(m_cancel, 1);
    buttons->addWidget(m_confirm, 1);
    column->addLayout(buttons);

    connect(m_cancel, &QPushButton::clicked, this, [this] { DialogHost::closeFor(this, false); });
    // The dialog opens on the answer the question has at hand, which Enter presses.
    DialogHost::markMainButton(question.atHand == Confirmation::Answer::cancel ? m_cancel
                                                                               : m_confirm);
    connect(m_confirm, &QPushButton::clicked, this, [this] { DialogHost::closeFor(this, true); });
}

QSize CategoryConfirmDialog::sizeHint() const {
    // 385 wide, or less in a window too narrow to leave the outer margins beside it.
    int width = kContentWidth;
    // A parent that has no width yet is passed over, so the full content width stands.
    if (const QWidget* host = parentWidget(); host && host->width() > 0)
        width = std::min(width, host->width() - 2 * kOuterMargin);
    // Applied after the window's limit, so that in a very narrow window the layout's minimum wins
    // over the margins.
    width = std::max(width, minimumSizeHint().width());
    return {width, layout()->totalHeightForWidth(width)};
}

void CategoryConfirmDialog::paintEvent(QPaintEvent*) {
    // Only the rounded shape is filled; the corners outside it are left unpainted, so what lies
    // behind can show there.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(rect(), 18, 18);
}
