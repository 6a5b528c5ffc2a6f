/*
 * Builds the business step on the SignupController that is already registered, and creates none
 * itself. The constructor lays out four field blocks and the create button, and connects changed
 * to refresh. A press asks for the business errors and submits; on changed, refresh brings the
 * label, loading state, errors and read-only fields up to date. m_fields and the list in refresh
 * share their index, so a field added or moved in one must be added or moved in the other too.
 */
#include "views/signup/widget/signup_business_form.h"

#include "controllers/auth/signup_controller.h"
#include "custom/widgets/auth_text_field.h"
#include "custom/widgets/material_glyph.h"
#include "custom/widgets/primary_button.h"
#include "platform/widgets/navigator.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
struct BusinessFormMetrics {
    AuthKit::BarSpec bar;
    AuthKit::CardSpec card;
    qreal title;
    qreal subtitle;
    bool crumbs;
};

BusinessFormMetrics businessFormMetrics(AuthKit::Kind kind) {
    switch (kind) {
        case AuthKit::Kind::Mobile:
            return {{64, 30, 16, true, 20},
                    {0, 0, QMargins(18, 20, 18, 20), 12, true, 16},
                    18,
                    12.8,
                    false};
        case AuthKit::Kind::Tablet:
            return {{64, 34, 16, true, 24},
                    {600, 0, QMargins(26, 26, 26, 26), 12, true, 16},
                    20,
                    13,
                    false};
        case AuthKit::Kind::Desktop:
            break;
    }
    // Reached by the desktop kind and by a value outside the enum, so each path returns a set of
    // metrics; crumbs are on here alone.
    return {
        {70, 34, 24, true, 0}, {700, 0, QMargins(28, 28, 28, 28), 12, true, 16}, 20, 12.8, true};
}
}  // namespace

SignupBusinessForm::SignupBusinessForm(AuthKit::Kind kind, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("signupBusinessForm"));
    // find can leave this null, unlike findOrPut in the account form; the form is still built
    // then, but refresh disables its create button.
    m_controller = Registry::instance().find<SignupController>();
    SignupController* c = m_controller;
    const BusinessFormMetrics m = businessFormMetrics(kind);

    QVBoxLayout* page = AuthKit::pageColumn(this);
    // Going back needs neither the form nor the controller, so the lambda captures nothing and has
    // no pointer to guard.
    page->addWidget(AuthKit::topBar(m.bar, this, [] { Navigator::instance().goBack(); }));
    if (m.crumbs)
        page->addWidget(SignupKit::crumbs(
            m.card.width, false, [] { Navigator::instance().goBack(); }, this));
    const AuthKit::Body body = AuthKit::scrollingCard(m.card, page, this);
    QVBoxLayout* column = body.column;
    QWidget* card = body.card;

    AuthKit::addInset(column, AuthKit::title(QStringLiteral("Business details"), m.title, card));
    column->addSpacing(4);
    AuthKit::addInset(
        column,
        AuthKit::label(QStringLiteral("Tell us about your business to complete setup."),
                       AuthKit::plex(m.subtitle), AuthKit::kMutedText, card, Qt::AlignCenter));
    column->addSpacing(20);

    using F = SignupController;
    // Gives null for a missing controller, so the blocks can be built without one.
    auto ctrl = [c](F::Field f) { return c ? c->field(f) : nullptr; };
    m_fields[0] = SignupKit::addField(
        column, card, QStringLiteral("businessName"), QStringLiteral("Business Name"),
        QStringLiteral("Enter business name"), MaterialGlyph::storefront, ctrl(F::BusinessName));
    m_fields[1] = SignupKit::addField(
        column, card, QStringLiteral("businessEmail"), QStringLiteral("Business Email"),
        QStringLiteral("Enter business email"), MaterialGlyph::mailOutline, ctrl(F::BusinessEmail));
    m_fields[2] = SignupKit::addField(column, card, QStringLiteral("businessPhone"),
                                      QStringLiteral("Business Phone Number"),
                                      QStringLiteral("Enter business phone number"),
                                      MaterialGlyph::phone, ctrl(F::BusinessPhone));
    m_fields[3] = SignupKit::addField(column, card, QStringLiteral("businessCategory"),
                                      QStringLiteral("Business Category"),
                                      QStringLiteral("e.g. Retail, Pharmacy, Restaurant..."),
                                      MaterialGlyph::category, ctrl(F::BusinessCategory));
    column->addSpacing(8);

    m_create = new PrimaryButton(QStringLiteral("Create account"), card);
    m_create->setObjectName(QStringLiteral("createAccountButton"));
    m_create->setOnPressed([self = QPointer<SignupBusinessForm>(this)] {
        // Either pointer may have turned null since the button was built. setShowBusinessErrors
        // comes first, so a refresh during submitSignup already finds the errors asked for.
        if (!self || !self->m_controller) return;
        self->m_controller->setShowBusinessErrors();
        self->m_controller->submitSignup();
    });
    AuthKit::addInset(column, m_create);
    SignupKit::focusFirstFieldOnShow(this, card, m_fields[0].field);
    column->addSpacing(10);
    AuthKit::addInset(column, SignupKit::logInLink(card), Qt::AlignHCenter);

    if (c) connect(c, &SignupController::changed, this, &SignupBusinessForm::refresh);
    // Sets the first state without waiting for a signal: it disables the button when there is no
    // controller, and picks up a submit already running when there is one.
    refresh();
}

void SignupBusinessForm::refresh() {
    SignupController* c = m_controller;
    if (!c) {
        m_create->setButtonDisabled(true);
        return;
    }
    const SignupController::Field fields[] = {
        SignupController::BusinessName, SignupController::BusinessEmail,
        SignupController::BusinessPhone, SignupController::BusinessCategory};
    for (int i = 0; i < 4; ++i) {
        AuthKit::showError(m_fields[i].frontendError, c->showBusinessErrors(), c->error(fields[i]));
        AuthKit::showError(m_fields[i].backendError, true, c->backendError(fields[i]));
        // What the sign-up sends stays as it is while it is on its way.
        m_fields[i].field->lineEdit()->setReadOnly(c->isSubmitting());
    }
    const bool submitting = c->isSubmitting();
    m_create->setLabel(submitting ? QStringLiteral("Creating...")
                                  : QStringLiteral("Create account"));
    m_create->setLoading(submitting);
    // Enabled only when all is valid and nothing is being sent: valid fields during a submit give
    // false || true = true, so the button stays disabled until that sign-up is over.
    m_create->setButtonDisabled(!c->isAllValid() || submitting);
}
