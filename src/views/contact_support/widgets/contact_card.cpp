/*
 * Builds a card with a picture, a message and a phone number or email address, and turns a left
 * click on that contact into a call to the controller. The kind, fixed at construction, decides
 * the words, whether there is a prompt and a spinner, and which action a click starts. refresh()
 * copies the contact from the controller, once at the end of the constructor and again on each
 * changed signal. The contact is a plain label, so its clicks are caught in eventFilter().
 */
#include "views/contact_support/widgets/contact_card.h"

#include "controllers/contact_support/contact_support_controller.h"
#include "custom/widgets/app_color.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/progress_circle.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using SupportKit::Variant;

namespace {
// The label has no parent yet; it gets the card as its parent when it is added to the card's
// layout.
QLabel* centred(const QString& text, const QFont& font, const QString& color) {
    auto* label = new QLabel(text);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(u"color: %1; background: transparent; border: none;"_s.arg(color));
    return label;
}
}  // namespace

// The line breaks are part of the text and differ between variants, so a change of wording means
// placing them anew.
QString ContactCard::message(Kind kind, Variant variant) {
    if (kind == Kind::Call) {
        return variant == Variant::Mobile
                   ? u"Speak to our team directly. Phone lines are\navailable between 8:00 AM and 5:00 PM on\nweekdays"_s
                   : u"Speak to our team directly. Phone lines are \navailable between 8:00 AM and 5:00 PM on \nweekdays"_s;
    }
    switch (variant) {
        case Variant::Desktop:
            return u" Send us a message — we’ll respond as soon as \npossible."_s;
        case Variant::Tablet:
            return u"Send us a message — we’ll respond as soon as \npossible."_s;
        // Leaves the switch for the return below it, which also gives the function a value on
        // every path.
        case Variant::Mobile:
            break;
    }
    return u"Send us a message and our support team\nwill get back to you shortly."_s;
}

QString ContactCard::prompt(Variant variant) {
    return variant == Variant::Mobile ? u"Tap the email below"_s
                                      : u"Tap on the email to send a message"_s;
}

ContactCard::ContactCard(ContactSupportController* controller, Kind kind, Variant variant,
                         QWidget* parent)
    : QWidget(parent), m_controller(controller), m_kind(kind) {
    setObjectName(u"contactCard"_s);
    // A QWidget subclass does not paint its style sheet background by itself; this attribute makes
    // it do so.
    setAttribute(Qt::WA_StyledBackground);
    const bool bordered = variant != Variant::Desktop;
    // The selector must match the object name set above, and it keeps the border off the labels
    // inside.
    setStyleSheet(u"#contactCard { background: white; border-radius: 12px; border: %1; }"_s.arg(
        bordered ? u"1px solid #EAECF0"_s : u"none"_s));

    const bool mobile = variant == Variant::Mobile;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(mobile ? 16 : 32, mobile ? 24 : 32, mobile ? 16 : 32,
                               mobile ? 24 : 32);
    column->setSpacing(12);
    // With the stretch at the end, this centres the content in the height of the card.
    column->addStretch(1);

    auto* picture = new QLabel;
    picture->setObjectName(u"contactPicture"_s);
    const int side = mobile ? 120 : 160;
    // Scaled to twice the shown side and then marked with a pixel ratio of 2, so it stays sharp on
    // dense screens: on mobile, 240 pixels are drawn in a space of 120.
    QPixmap drawing =
        QPixmap(u":/assets/support_call.png"_s)
            .scaled(side * 2, side * 2, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    drawing.setDevicePixelRatio(2);
    picture->setPixmap(drawing);
    picture->setFixedSize(side, side);
    column->addWidget(picture, 0, Qt::AlignHCenter);

    auto* heading =
        centred(u"Need help?"_s, KitFont::inter(mobile ? 20 : 24, QFont::DemiBold), u"#101828"_s);
    heading->setObjectName(u"contactHeading"_s);
    column->addWidget(heading);
    auto* words = centred(message(kind, variant), KitFont::inter(mobile ? 14 : 16, QFont::Normal),
                          AppColor::grey.name());
    words->setObjectName(u"contactMessage"_s);
    column->addWidget(words);
    if (kind == Kind::Email) {
        auto* tapHint = centred(prompt(variant), KitFont::inter(14, QFont::Medium), u"#667085"_s);
        tapHint->setObjectName(u"contactPrompt"_s);
        column->addWidget(tapHint);
    }

    // Starts empty; refresh() at the end of the constructor puts in the number, the address or the
    // "not available" text.
    m_contact = centred(QString(), KitFont::inter(mobile ? 18 : 20, QFont::Bold),
                        AppColor::primaryColor.name());
    m_contact->setObjectName(kind == Kind::Call ? u"supportPhone"_s : u"supportEmail"_s);
    m_contact->setCursor(Qt::PointingHandCursor);
    m_contact->setTextInteractionFlags(Qt::NoTextInteraction);
    m_contact->installEventFilter(this);
    column->addWidget(m_contact, 0, Qt::AlignHCenter);
    // A call card has no spinner, and refresh() returns before it would touch one.
    if (kind == Kind::Email) {
        m_progress = new ProgressCircle(24);
        m_progress->setCursor(Qt::PointingHandCursor);
        m_progress->installEventFilter(this);
        column->addWidget(m_progress, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);

    // A null controller is allowed: the card then shows the "not available" text and a click
    // starts nothing.
    if (m_controller) {
        connect(m_controller, &ContactSupportController::changed, this, &ContactCard::refresh);
    }
    refresh();
}

void ContactCard::refresh() {
    const ContactSupportController* c = m_controller;
    if (m_kind == Kind::Call) {
        const QString phone = c ? c->supportPhone() : QString();
        m_contact->setText(phone.isEmpty() ? ContactSupportController::kNotAvailable : phone);
        return;
    }
    // While the details load, the spinner takes the place of the address; one of the two is
    // visible at a time.
    const bool loading = c && c->isLoading();
    // Trimmed, so an address of blanks alone counts as empty and shows the "not available" text.
    const QString email = c ? c->supportEmail().trimmed() : QString();
    m_progress->setVisible(loading);
    m_contact->setVisible(!loading);
    m_contact->setText(email.isEmpty() ? ContactSupportController::kNotAvailable : email);
}

// Acts on the release, and only inside the widget, so a press can still be called off by dragging
// away. The spinner is watched like the label, so a click on it opens the email draft as well.
bool ContactCard::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == m_contact || watched == m_progress) &&
        event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto* widget = static_cast<QWidget*>(watched);
        if (mouse->button() == Qt::LeftButton &&
            widget->rect().contains(mouse->position().toPoint())) {
            if (m_controller && m_kind == Kind::Call)
                m_controller->callTapped();
            else if (m_controller)
                m_controller->openEmailDraft();
            // The release is used up here, even without a controller, and does not reach the label
            // or spinner.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
