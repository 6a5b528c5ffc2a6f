/*
 * Builds the box shown after a sale is recorded, with an animation over a title, a message and two
 * buttons side by side. The owner sets the two actions through the setters; each click runs the
 * one stored at that moment. The size is computed rather than fixed: the width is constant and the
 * height is asked of the layout for that width, because the message may wrap.
 */
#include "views/pos/widget/payment_success_dialog.h"

#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/lottie_view.h"
#include "views/pos/widget/pos_style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

PaymentSuccessDialog::PaymentSuccessDialog(QWidget* parent) : QWidget(parent) {
    setObjectName(u"paymentSuccessDialog"_s);
    // Leaves the outer widget unpainted, so the box's rounded corners do not end in an opaque
    // rectangle.
    setAttribute(Qt::WA_TranslucentBackground);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    auto* box = new QFrame(this);
    box->setObjectName(u"paymentSuccessBox"_s);
    box->setAttribute(Qt::WA_StyledBackground, true);
    box->setStyleSheet(u"#paymentSuccessBox { background: white; border-radius: 16px; }"_s);
    // kWidth wide (sizeHint), narrower only in a window too narrow for it.
    outer->addWidget(box);

    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(24, 20, 24, 24);
    column->setSpacing(10);

    m_animation = new LottieView(kAnimation, box);
    m_animation->setObjectName(u"paymentSuccessAnimation"_s);
    m_animation->setFixedHeight(140);
    column->addWidget(m_animation);

    auto* title = new QLabel(u"Payment successful"_s, box);
    title->setObjectName(u"paymentSuccessTitle"_s);
    title->setAlignment(Qt::AlignCenter);
    title->setFont(KitFont::plexSans(22, QFont::DemiBold));
    title->setStyleSheet(u"color: #101828;"_s);
    column->addWidget(title);

    auto* message = new QLabel(u"Purchase has been recorded successfully"_s, box);
    message->setObjectName(u"paymentSuccessMessage"_s);
    message->setAlignment(Qt::AlignCenter);
    // Wrapping makes the label's height depend on its width, which sizeHint() takes into account.
    message->setWordWrap(true);
    message->setFont(KitFont::plexSans(14, QFont::Medium));
    message->setStyleSheet(u"color: #667085;"_s);
    column->addWidget(message);
    column->addSpacing(10);

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(12);
    m_print = new QPushButton(KitIcons::material(PosGlyph::print, QColor(0x34, 0x40, 0x54), 18),
                              u"Print"_s, box);
    m_print->setObjectName(u"paymentSuccessPrint"_s);
    m_share = new QPushButton(KitIcons::material(PosGlyph::share, Qt::white, 18), u"Share"_s, box);
    m_share->setObjectName(u"paymentSuccessShare"_s);
    DialogHost::markMainButton(m_print);
    for (QPushButton* b : {m_print, m_share}) {
        b->setFixedHeight(44);
        b->setCursor(Qt::PointingHandCursor);
        b->setFont(KitFont::plexSans(14, QFont::DemiBold));
        b->setIconSize(QSize(18, 18));
        buttons->addWidget(b, 1);
    }
    m_print->setStyleSheet(
        u"QPushButton { background: #F2F4F7; color: #344054; border: none; border-radius: 10px; }"
        "QPushButton:hover { background: #EAECF0; }"_s);
    m_share->setStyleSheet(
        u"QPushButton { background: #0635D1; color: white; border: none; border-radius: 10px; }"
        "QPushButton:hover { background: #052BB0; }"_s);
    // The action is looked up at the click, so it can be set after construction; an unset one
    // makes the click do nothing.
    connect(m_print, &QPushButton::clicked, this, [this] {
        if (m_onPrint) m_onPrint();
    });
    connect(m_share, &QPushButton::clicked, this, [this] {
        if (m_onShare) m_onShare();
    });
    column->addLayout(buttons);
}

QSize PaymentSuccessDialog::sizeHint() const {
    // The layout is asked at the real width: 385 less the side margins of 24 and 24 leaves 337
    // pixels for the message to wrap in. heightForWidth() is -1 for a layout whose height does not
    // depend on width, and then the plain size hint supplies the height.
    const int height = layout()->heightForWidth(kWidth);
    return {kWidth, height > 0 ? height : QWidget::sizeHint().height()};
}
