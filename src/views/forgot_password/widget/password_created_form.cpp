/*
 * Builds a fixed confirmation card from top to bottom: check picture, title, message and a button
 * back to sign-in. Everything is settled in the constructor, since no state changes afterwards.
 * The frame comes from ResetFrames::notice(), while this page's own text sizes and gaps come from
 * sizesFor().
 */
#include "views/forgot_password/widget/password_created_form.h"

#include "custom/widgets/primary_button.h"
#include "platform/widgets/navigator.h"
#include "views/forgot_password/widget/reset_frames.h"

#include <QBoxLayout>
#include <QLabel>

namespace {
// The initialisers in sizesFor() fill these fields by position, so a reordered field would
// silently change the layout.
struct Sizes {
    int check;
    qreal title;
    qreal message;
    int gapToTitle;
    int gapToMessage;
    int gapToButton;
};

// Desktop leaves the switch and shares the final return with any value outside the enumeration, so
// a result is always given.
Sizes sizesFor(AuthKit::Kind kind) {
    switch (kind) {
        case AuthKit::Kind::Mobile:
            return {48, 18, 12.8, 14, 6, 16};
        case AuthKit::Kind::Tablet:
            return {56, 20, 13.6, 16, 6, 18};
        case AuthKit::Kind::Desktop:
            break;
    }
    return {72, 29.52, 16.6, 20, 8, 24};
}
}  // namespace

PasswordCreatedForm::PasswordCreatedForm(AuthKit::Kind kind, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("passwordCreatedForm"));
    const ResetFrames::Frame frame = ResetFrames::notice(kind);
    // The title and message use these sizes, not the frame's title and body.
    const Sizes sizes = sizesFor(kind);

    const AuthKit::Body body = AuthKit::cardPage(this, frame.bar, frame.card);
    QVBoxLayout* column = body.column;
    QWidget* card = body.card;

    auto* check = new QLabel(card);
    check->setObjectName(QStringLiteral("successCheck"));
    check->setFixedSize(sizes.check, sizes.check);
    check->setAlignment(Qt::AlignCenter);
    const QPixmap picture(QStringLiteral(":/assets/check1.png"));
    // If the picture cannot be loaded the label stays empty but keeps its fixed square, so the
    // text below does not move.
    if (!picture.isNull())
        check->setPixmap(picture.scaled(sizes.check, sizes.check, Qt::KeepAspectRatio,
                                        Qt::SmoothTransformation));
    AuthKit::addInset(column, check, Qt::AlignHCenter);
    column->addSpacing(sizes.gapToTitle);

    auto* title = AuthKit::label(QStringLiteral("Password Created"),
                                 AuthKit::plex(sizes.title, QFont::DemiBold),
                                 QColor::fromRgba(0xFF344054), card, Qt::AlignCenter);
    title->setObjectName(QStringLiteral("pageTitle"));
    AuthKit::addInset(column, title);
    column->addSpacing(sizes.gapToMessage);
    AuthKit::addInset(
        column,
        AuthKit::label(QStringLiteral("You have successfully created a new password."),
                       AuthKit::plex(sizes.message), AuthKit::kMutedText, card, Qt::AlignCenter));
    column->addSpacing(sizes.gapToButton);

    auto* button = new PrimaryButton(QStringLiteral("Back to log in"), card);
    button->setObjectName(QStringLiteral("backToLoginButton"));
    // The handler captures nothing and so does not depend on the form's lifetime; offAllNamed()
    // replaces the pages on the stack with the sign-in route.
    button->setOnPressed([] { Navigator::instance().offAllNamed(QStringLiteral("/")); });
    AuthKit::addInset(column, button);
}
