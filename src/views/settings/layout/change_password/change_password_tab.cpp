/*
 * Lays out the three password fields and the save button, and connects them to the shared
 * ChangePasswordController. Typing, eye presses and focus changes go from a field to the
 * controller; its `changed` signal runs refresh(), which writes texts, visibility, errors and
 * enabled states back to the widgets. The tab judges no password itself. It also registers as a
 * placement and reports when it is hidden, which lets the controller know whether the form is
 * still on the screen.
 */
#include "views/settings/layout/change_password/change_password_tab.h"

#include "custom/widgets/kit_font.h"
#include "views/settings/layout/change_password/password_field.h"
#include "views/settings/widgets/centred.h"
#include "views/settings/widgets/fill_button.h"
#include "views/settings/widgets/settings_card.h"

#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

ChangePasswordTab::ChangePasswordTab(Kind kind, QWidget* parent) : QWidget(parent), m_kind(kind) {
    setObjectName(QStringLiteral("changePasswordTab"));
    m_controller = ChangePasswordController::findOrRegister();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    // QWIDGETSIZE_MAX is Qt's own upper bound for a widget's size, so on Mobile the width is in
    // effect unlimited.
    const int formWidth = kind == Kind::Desktop  ? 759
                          : kind == Kind::Tablet ? 820
                                                 : QWIDGETSIZE_MAX;
    const int buttonWidth = kind == Kind::Desktop ? 789 : formWidth;

    m_formCard = new SettingsCard(this);
    m_formCard->setObjectName(QStringLiteral("changePasswordCard"));
    auto* form = new QVBoxLayout(m_formCard);
    form->setContentsMargins(18, 18, 18, 18);
    form->setSpacing(14);
    auto* title = new QLabel(QStringLiteral("Change Password"), m_formCard);
    title->setFont(KitFont::plexSans(16, QFont::DemiBold));
    title->setStyleSheet(QStringLiteral("color: #101828; border: none;"));
    form->addWidget(title);
    m_current = new PasswordField(QStringLiteral("Current Password"),
                                  QStringLiteral("Enter password"), m_formCard);
    m_current->setObjectName(QStringLiteral("currentPasswordField"));
    m_new = new PasswordField(QStringLiteral("New Password"), QStringLiteral("Enter new password"),
                              m_formCard);
    m_new->setObjectName(QStringLiteral("newPasswordField"));
    m_confirm = new PasswordField(QStringLiteral("Confirm Password"),
                                  QStringLiteral("Re-enter new password"), m_formCard);
    m_confirm->setObjectName(QStringLiteral("confirmPasswordField"));
    form->addWidget(m_current);
    form->addWidget(m_new);
    form->addWidget(m_confirm);
    Centred::add(column, m_formCard, formWidth);

    m_buttonCard = new SettingsCard(this);
    m_buttonCard->setObjectName(QStringLiteral("changePasswordButtonCard"));
    auto* buttonLayout = new QVBoxLayout(m_buttonCard);
    buttonLayout->setContentsMargins(18, 18, 18, 18);
    m_save = new FillButton(QStringLiteral("Save Changes"), m_buttonCard);
    m_save->setObjectName(QStringLiteral("changePasswordSave"));
    m_save->setBusyAlpha(0.35);  // as when disabled
    buttonLayout->addWidget(m_save);
    Centred::add(column, m_buttonCard, buttonWidth);

    // The lambdas below capture this weak pointer by value and test it on every call, since the
    // controller may be destroyed while the form still stands.
    QPointer<ChangePasswordController> c = m_controller;
    // `edited` comes from user input only, not from setText(), so the write-back in refresh() does
    // not return here and loop.
    connect(m_current, &PasswordField::edited, this, [c](const QString& text) {
        if (c) c->setCurrentText(text);
    });
    // The text goes in before the field is marked as touched, so a refresh caused by the mark
    // already reads the new text.
    connect(m_new, &PasswordField::edited, this, [c](const QString& text) {
        if (!c) return;
        c->setNewText(text);
        c->markNewTouched();
    });
    connect(m_confirm, &PasswordField::edited, this, [c](const QString& text) {
        if (!c) return;
        c->setConfirmText(text);
        c->markConfirmTouched();
    });
    // An eye press changes only the controller's flag; the field itself follows when refresh()
    // reads that flag.
    connect(m_current, &PasswordField::eyePressed, this, [c] {
        if (c) c->toggleCurrent();
    });
    connect(m_new, &PasswordField::eyePressed, this, [c] {
        if (c) c->toggleNew();
    });
    connect(m_confirm, &PasswordField::eyePressed, this, [c] {
        if (c) c->toggleConfirm();
    });
    // Enter walks down the form. With the Tab focus reason QLineEdit selects its whole content, so
    // typing replaces what was there.
    connect(m_current, &PasswordField::entered, this,
            [this] { m_new->edit()->setFocus(Qt::TabFocusReason); });
    connect(m_new, &PasswordField::entered, this,
            [this] { m_confirm->edit()->setFocus(Qt::TabFocusReason); });
    // Enter in the last field submits even while the button is disabled: the form then says what
    // is wrong.
    connect(m_confirm, &PasswordField::entered, this, [c] {
        // canSubmit() is left out on purpose here, but a submission already running still blocks a
        // second one.
        if (c && !c->isLoading()) c->submit();
    });
    // The current password has no focus flag in the controller. Its focus change refreshes
    // directly, and refresh() reads hasFocus() when it asks whether the error is due.
    connect(m_current, &PasswordField::focusChanged, this, &ChangePasswordTab::refresh);
    connect(m_new, &PasswordField::focusChanged, this, [c](bool focused) {
        if (c) c->setNewFocused(focused);
    });
    connect(m_confirm, &PasswordField::focusChanged, this, [c](bool focused) {
        if (c) c->setConfirmFocused(focused);
    });
    // Asked again at the click, as the button's enabled state only dates from the last refresh().
    connect(m_save, &QAbstractButton::clicked, this, [c] {
        if (c && c->canSubmit()) c->submit();
    });
    if (c) {
        connect(c, &ChangePasswordController::changed, this, &ChangePasswordTab::refresh);
        // The predicate is how the controller can ask whether this particular form is on the
        // screen.
        c->addPlacement(this, [this] { return isVisible(); });
    }
    refresh();
}

// isVisible() is already false when this event arrives, so the predicate given to addPlacement()
// no longer counts this form.
void ChangePasswordTab::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A minimised window hides its widgets spontaneously; only a form taken off the screen counts
    // as left.
    if (m_controller && !event->spontaneous()) m_controller->placementHidden();
}

void ChangePasswordTab::refresh() {
    if (!m_controller) return;
    const ChangePasswordController& c = *m_controller;
    // Writing back while the user types is harmless: PasswordField::setText() ignores a text that
    // the field already shows.
    m_current->setText(c.currentText());
    m_new->setText(c.newText());
    m_confirm->setText(c.confirmText());
    m_current->setObscured(c.obscureCurrent());
    m_new->setObscured(c.obscureNew());
    m_confirm->setObscured(c.obscureConfirm());
    m_current->setError(c.currentError().value_or(QString()),
                        c.showCurrentError(m_current->edit()->hasFocus()));
    m_new->setError(c.newError().value_or(QString()), c.showNewError());
    m_confirm->setError(c.confirmError().value_or(QString()), c.showConfirmError());
    // The fields are locked while a submission runs, so the texts cannot be edited under it, and
    // the next refresh after it unlocks them.
    for (PasswordField* field : {m_current, m_new, m_confirm})
        field->setFieldEnabled(!c.isLoading());
    m_save->setBusy(c.isLoading());
    m_save->setEnabled(c.canSubmit());
}
