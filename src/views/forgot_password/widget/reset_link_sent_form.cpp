/*
 * Builds the card that tells the user where the reset mail went and leads on to code entry. The
 * address comes from the navigation arguments, is shown in the message and is passed along to the
 * verify page. It is read once, during construction.
 */
#include "views/forgot_password/widget/reset_link_sent_form.h"

#include "custom/widgets/primary_button.h"
#include "platform/widgets/navigator.h"
#include "views/forgot_password/widget/reset_frames.h"

#include <QBoxLayout>
#include <QLabel>
#include <QVariantMap>

ResetLinkSentForm::ResetLinkSentForm(AuthKit::Kind kind, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("resetLinkSentForm"));
    const QVariant args = Navigator::instance().arguments();
    // Arguments that are missing or not a map leave the address empty, as does a map without an
    // "email" entry.
    if (args.canConvert<QVariantMap>())
        m_address = args.toMap().value(QStringLiteral("email")).toString();
    const ResetFrames::Frame frame = ResetFrames::notice(kind);

    const AuthKit::Body body = AuthKit::cardPage(this, frame.bar, frame.card);
    QVBoxLayout* column = body.column;
    QWidget* card = body.card;

    AuthKit::addInset(
        column, AuthKit::title(QStringLiteral("Reset password link sent"), frame.title, card));
    column->addSpacing(10);
    const QString shown = m_address.isEmpty() ? QStringLiteral("your email") : m_address;
    // The wide desktop card breaks the sentence at a fixed place, while the others leave the text
    // in one piece.
    const QString ending = kind == AuthKit::Kind::Desktop
                               ? QStringLiteral(" for\ninstruction to reset your password.")
                               : QStringLiteral(" for instruction to reset your password.");
    auto* message =
        AuthKit::label(QStringLiteral("Please check the email address ") + shown + ending,
                       AuthKit::plex(frame.body), AuthKit::kMutedText, card, Qt::AlignCenter);
    message->setObjectName(QStringLiteral("resetLinkMessage"));
    AuthKit::addInset(column, message);
    column->addSpacing(24);

    auto* button = new PrimaryButton(QStringLiteral("Enter Code"), card);
    button->setObjectName(QStringLiteral("enterCodeButton"));
    // The handler holds its own copy of the address and so does not need the form.
    button->setOnPressed([address = m_address] {
        // With no address the route is opened without arguments, not with an empty "email" entry.
        if (address.isEmpty())
            Navigator::instance().toNamed(QStringLiteral("/verify_reset_code"));
        else
            Navigator::instance().toNamed(QStringLiteral("/verify_reset_code"),
                                          QVariantMap{{QStringLiteral("email"), address}});
    });
    AuthKit::addInset(column, button);
    column->addSpacing(18);
    AuthKit::addSignInLine(column, kind != AuthKit::Kind::Desktop, frame.body, card);
}
