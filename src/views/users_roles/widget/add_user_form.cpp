/*
 * Builds the add-user page and runs its submission. The constructor fetches the shared controller,
 * resets its add form, lays out the bar, the back link and the scrolling card, and then fills the
 * role list, which is refilled at each rolesChanged. Typed text stays in the fields until submit()
 * reads it, while the chosen role is kept apart in m_role, because a refill clears the drop-down.
 * submit() is a coroutine that locks the page through setSaving(), waits for the controller and
 * checks after each wait that the page is still there.
 */
#include "views/users_roles/widget/add_user_form.h"

#include "custom/widgets/app_color.h"
#include "custom/widgets/category_page_kit.h"
#include "custom/widgets/form_label.h"
#include "custom/widgets/form_text_field.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/material_glyph.h"
#include "custom/widgets/primary_button.h"
#include "platform/widgets/after_first_frame.h"
#include "platform/widgets/navigator.h"
#include "views/settings/widgets/settings_dropdown.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// Mobile breaks out to the final return, so a value outside the enum gets a name as well.
QString addUserObjectName(UsersRolesKit::Kind kind) {
    switch (kind) {
        case UsersRolesKit::Kind::Desktop:
            return u"addUserDesktop"_s;
        case UsersRolesKit::Kind::Tablet:
            return u"addUserTablet"_s;
        case UsersRolesKit::Kind::Mobile:
            break;
    }
    return u"addUserMobile"_s;
}

// The label above its control.
QWidget* labeled(const QString& label, QWidget* control) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    // Aligned left, the label keeps its own width; the control below has no alignment and fills
    // the column.
    column->addWidget(new FormLabel(label), 0, Qt::AlignLeft);
    column->addWidget(control);
    return box;
}

FormTextField* field(const QString& hint, const QString& name, Qt::InputMethodHints hints) {
    auto* edit = new FormTextField(hint);
    edit->setObjectName(name);
    edit->setInputMethodHints(hints);
    return edit;
}

// The kit's drop-down (rounded outline, its own chevron, no platform arrow), in the text size of
// the form's fields.
QComboBox* makeRoleDropdown() {
    auto* box = new SettingsDropdown(44);
    box->setObjectName(u"addUserRole"_s);
    box->setFont(KitFont::plexSans(14.7));
    return box;
}
}  // namespace

AddUserForm::AddUserForm(Kind kind, QWidget* parent) : QWidget(parent), m_kind(kind) {
    setObjectName(addUserObjectName(kind));
    // Opened only over pages that have registered the controller; else it lives with this page.
    m_controller = UsersRolesController::findOrRegister(Registry::Lifetime::RouteScoped);
    // A form opened anew starts afresh.
    m_controller->startAddForm();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(CategoryPageKit::topBar(this));

    auto* body = new QWidget(this);
    body->setObjectName(u"addUserBody"_s);
    body->setAutoFillBackground(true);
    QPalette pal = body->palette();
    // Window is the palette role that the automatic fill paints with, so the colour shows only
    // together with setAutoFillBackground().
    pal.setColor(QPalette::Window, AppColor::bgcolor);
    body->setPalette(pal);
    column->addWidget(body, 1);

    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(24, 20, 24, 24);
    bodyColumn->setSpacing(16);
    m_back = CategoryPageKit::backLink(body, [] { Navigator::instance().goBack(); });
    m_back->setObjectName(u"addUserBack"_s);
    bodyColumn->addWidget(m_back, 0, Qt::AlignLeft);

    // The card scrolls in every kind, so that a window too low for it still reaches the last
    // fields and "Add User". Wide kinds centre it; the desktop's also stands a little above the
    // middle while there is room.
    QWidget* card = buildCard();
    auto* inner = new QWidget;
    auto* innerColumn = new QVBoxLayout(inner);
    innerColumn->setContentsMargins(0, 0, 0, 0);
    // A stretch of 1 above and 2 below leaves a third of the spare height over the desktop card:
    // 300 spare pixels become 100 above and 200 below. The other kinds have no stretch above, so
    // their card starts at the top.
    if (kind == Kind::Desktop) innerColumn->addStretch(1);
    if (kind == Kind::Mobile) {
        innerColumn->addWidget(card);
    } else {
        auto* centre = new QHBoxLayout;
        centre->addStretch(1);
        centre->addWidget(card);
        centre->addStretch(1);
        innerColumn->addLayout(centre);
    }
    innerColumn->addStretch(kind == Kind::Desktop ? 2 : 1);
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(u"addUserScroll"_s);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Lets the inner widget grow to the viewport. Without this it would keep its size hint and the
    // stretches would have no room to share out.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    inner->setAutoFillBackground(false);
    m_scroll->setWidget(inner);
    bodyColumn->addWidget(m_scroll, 1);

    // The veil is a child of the body, so it can cover the back link and the card but not the top
    // bar.
    m_veil = new CategoryPageKit::Veil(QColor(16, 24, 40, 40), body);

    // The signal tells only of later changes, so the direct call to refreshRoles() takes in the
    // roles the controller already has.
    connect(m_controller, &UsersRolesController::rolesChanged, this, &AddUserForm::refreshRoles);
    refreshRoles();
    fitCard();
}

// Creates the inputs, stores them in their members and returns the card for the constructor to
// place. It has to run before refreshRoles() and setSaving(), which use those members without a
// null check.
QWidget* AddUserForm::buildCard() {
    auto* card = new CategoryPageKit::Card;
    m_card = card;
    auto* column = new QVBoxLayout(card);
    // Each margin is the shadow's band plus 24 of padding. fitCard() adds two such bands to the
    // width, so a card of 640 leaves 640 - 48 = 592 for the inputs.
    column->setContentsMargins(
        CategoryPageKit::Card::kShadow + 24, CategoryPageKit::Card::kShadow + 24,
        CategoryPageKit::Card::kShadow + 24, CategoryPageKit::Card::kShadow + 24);
    column->setSpacing(20);

    auto* heading = new QVBoxLayout;
    heading->setSpacing(4);
    auto* title = UsersRolesKit::text(u"Add User"_s, KitFont::plexSans(22, QFont::DemiBold),
                                      UsersRolesKit::kInk, card);
    title->setObjectName(u"addUserTitle"_s);
    auto* subtitle = UsersRolesKit::text(u"Add a new user to your business"_s,
                                         KitFont::plexSans(14), AppColor::grey, card);
    subtitle->setObjectName(u"addUserSubtitle"_s);
    subtitle->setWordWrap(true);
    const bool mobile = m_kind == Kind::Mobile;
    if (mobile) {
        title->setAlignment(Qt::AlignCenter);
        subtitle->setAlignment(Qt::AlignCenter);
    }
    heading->addWidget(title);
    heading->addWidget(subtitle);
    column->addLayout(heading);

    m_fullName = field(u"Enter full name"_s, u"addUserFullName"_s, Qt::ImhNone);
    m_email = field(u"Enter email"_s, u"addUserEmail"_s,
                    Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    m_phone = field(u"Enter phone number"_s, u"addUserPhone"_s, Qt::ImhDialableCharactersOnly);
    // Input hints only steer the on-screen keyboard, here away from storing or suggesting the
    // password. They do not check the text.
    const Qt::InputMethodHints secret =
        Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase;
    m_password = field(u"Enter password"_s, u"addUserPassword"_s, secret);
    m_confirmation = field(u"Confirm password"_s, u"addUserConfirmation"_s, secret);
    for (FormTextField* secretField : {m_password, m_confirmation}) {
        // setStyleSheet() replaces the whole sheet, so the rule for the hidden character is added
        // to the sheet the field already has.
        secretField->setEchoMode(QLineEdit::Password);
        // Hidden characters show as "•".
        secretField->setStyleSheet(secretField->styleSheet() +
                                   u"QLineEdit { lineedit-password-character: 8226; }"_s);
    }
    m_passwordEye = addEye(m_password, u"addUserPasswordEye"_s);
    m_confirmationEye = addEye(m_confirmation, u"addUserConfirmationEye"_s);
    m_roles = makeRoleDropdown();
    // activated comes from the user's choice alone and not from changes made in code, so a refill
    // in refreshRoles() cannot overwrite m_role.
    connect(m_roles, &QComboBox::activated, this, [this](int index) {
        if (index >= 0) m_role = m_roles->itemText(index);
    });

    // "Next" moves on; submitting the confirmation submits the form.
    connect(m_fullName, &FormTextField::submitted, m_email, [this] { m_email->setFocus(); });
    connect(m_email, &FormTextField::submitted, m_phone, [this] { m_phone->setFocus(); });
    connect(m_phone, &FormTextField::submitted, m_password, [this] { m_password->setFocus(); });
    connect(m_password, &FormTextField::submitted, m_confirmation,
            [this] { m_confirmation->setFocus(); });
    // The returned task is dropped here. The coroutine starts at once and goes on by itself after
    // each wait.
    connect(m_confirmation, &FormTextField::submitted, this, [this] { submit(); });

    // The order of this list decides each input's place in the grid and so which two stand side by
    // side.
    const QList<QWidget*> inputs{
        labeled(u"Full name"_s, m_fullName), labeled(u"Email"_s, m_email),
        labeled(u"Phone number"_s, m_phone), labeled(u"Assign role"_s, m_roles),
        labeled(u"Password"_s, m_password),  labeled(u"Confirm password"_s, m_confirmation)};
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(16);
    // Wide kinds fill two columns row by row: "Assign role" at index 3 goes to row 3 / 2 = 1,
    // column 3 % 2 = 1, beside the phone number. Mobile uses the index as the row.
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        if (mobile)
            grid->addWidget(inputs[i], int(i), 0);
        else
            grid->addWidget(inputs[i], int(i / 2), int(i % 2));
    }
    column->addLayout(grid);

    m_submit = new PrimaryButton(u"Add User"_s, card);
    m_submit->setObjectName(u"addUserSubmit"_s);
    m_submit->setColor(AppColor::primaryColor);
    m_submit->setOnPressed([this] { submit(); });
    column->addWidget(m_submit);
    return card;
}

// Puts an eye at the right end of the field that shows or hides its text. The field's echo mode is
// itself the state, so there is no separate flag to keep in step, and each password field switches
// on its own.
QAction* AddUserForm::addEye(FormTextField* field, const QString& name) {
    QAction* eye =
        field->addAction(MaterialGlyph::icon(MaterialGlyph::visibility, AppColor::grey, 20),
                         QLineEdit::TrailingPosition);
    eye->setObjectName(name);
    connect(eye, &QAction::triggered, field, [field, eye] {
        const bool show = field->echoMode() == QLineEdit::Password;
        field->setEchoMode(show ? QLineEdit::Normal : QLineEdit::Password);
        // A crossed-out eye while the text shows, an open one while it is hidden.
        eye->setIcon(MaterialGlyph::icon(
            show ? MaterialGlyph::visibilityOff : MaterialGlyph::visibility, AppColor::grey, 20));
    });
    return eye;
}

// Refills the drop-down from the controller and puts the user's choice back by name, since its
// index may have moved. With names {"Admin", "Cashier"} and "Cashier" chosen, the index becomes 1.
void AddUserForm::refreshRoles() {
    if (!m_controller) return;
    const QStringList names = m_controller->roleNames();
    {
        // Clearing and refilling moves the current index for a moment; the blocker keeps those
        // steps from being signalled.
        const QSignalBlocker block(m_roles);
        m_roles->clear();
        m_roles->addItems(names);
        m_roles->setPlaceholderText(names.isEmpty() ? u"No roles yet"_s : u"Choose role"_s);
        // Filling an empty box may select its first item, so the index is set explicitly.
        // indexOf() gives -1 for a name no longer listed, which shows the placeholder just as no
        // choice does.
        m_roles->setCurrentIndex(m_role ? int(names.indexOf(*m_role)) : -1);
    }
    // The m_saving test keeps a role reload during a submission from unlocking the drop-down.
    m_roles->setEnabled(!names.isEmpty() && !m_saving);
    // A chosen role that the reload dropped is let go after this frame.
    if (m_role && !names.contains(*m_role)) {
        // The form may be gone when the delayed call runs, hence the guarded pointer. The names
        // are looked up again there, so a role that has come back in the meantime stays chosen.
        QPointer<AddUserForm> self(this);
        afterFirstFrame(this, [self] {
            if (self && self->m_controller && self->m_role &&
                !self->m_controller->roleNames().contains(*self->m_role))
                self->m_role.reset();
        });
    }
}

// Switches the whole page between editing and busy. submit() turns it on before its first wait and
// off again only when the user was not added; after a success the page closes while still busy.
void AddUserForm::setSaving(bool saving) {
    m_saving = saving;
    for (QWidget* w :
         QList<QWidget*>{m_fullName, m_email, m_phone, m_password, m_confirmation, m_back})
        w->setEnabled(!saving);
    m_passwordEye->setEnabled(!saving);
    m_confirmationEye->setEnabled(!saving);
    // Ending the busy state must not enable an empty list, so this repeats the rule of
    // refreshRoles() and also allows for a controller that is gone.
    m_roles->setEnabled(!saving && m_controller && !m_controller->roleNames().isEmpty());
    // This attribute holds for the card's children too, so no click reaches any input while the
    // request runs.
    m_card->setAttribute(Qt::WA_TransparentForMouseEvents, saving);
    m_submit->setButtonDisabled(saving);
    m_submit->setLoading(saving);
    m_submit->setLabel(saving ? QString() : u"Add User"_s);
    m_veil->setVisible(saving);
    // Raised above its siblings in the body, or it could be covered by the widgets it is meant to
    // veil.
    if (saving) m_veil->raise();
}

QCoro::Task<void> AddUserForm::submit() {
    // m_saving is set before the first wait, so a second click or Enter during the request ends
    // here.
    if (m_saving || !m_controller) co_return;
    QPointer<AddUserForm> self(this);
    // A separate pointer in the coroutine's own frame, because m_controller cannot be read once
    // the form is destroyed.
    QPointer<UsersRolesController> controller = m_controller;
    // Still open: its page is in the stack (it may have been left while the request ran).
    auto stillOpen = [&self] { return self && Navigator::instance().entryOf(self.data()) != 0; };
    // Locks the inputs first; the call below then reads their text before it can suspend. A role
    // that was not chosen goes out as an empty string.
    setSaving(true);
    // The controller tells every refusal and failure itself.
    const bool added = co_await controller->addUserFromForm(
        m_fullName->text(), m_email->text(), m_phone->text(), m_role.value_or(QString()),
        m_password->text(), m_confirmation->text());
    // After a wait no member may be touched before this check. If the page was left, the coroutine
    // ends without a message.
    if (!stillOpen()) co_return;
    // The fields are not cleared, so after a refusal the user can correct what was typed and
    // submit again.
    if (!added || !controller) {
        setSaving(false);
        co_return;
    }
    // Stays busy while the list reloads, then leaves.
    co_await controller->refreshUsers();
    if (!stillOpen() || !controller) co_return;
    // Added: this page goes, whatever dialog stands over it.
    Navigator::instance().closePageOf(this);
    // Goes through the local pointer, since closing the page may take the form and its members
    // with it.
    controller->showSuccess(u"User added successfully"_s);
}

void AddUserForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitCard();
}

// Sets the card's width for the kind; the constructor calls it once and each resize again. The
// mobile card gets no fixed width, so its layout stretches it.
void AddUserForm::fitCard() {
    if (!m_card) return;
    const int shadow = 2 * CategoryPageKit::Card::kShadow;
    switch (m_kind) {
        case Kind::Desktop:
            m_card->setFixedWidth(640 + shadow);
            break;
        case Kind::Tablet: {
            const int w = window() ? window()->width() : width();
            // 86 % of the window, held within 520 to 640: a window of 700 gives 602, one of 600
            // gives 516 and so 520, one of 800 gives 688 and so 640. The shadow is added after the
            // limits, so they hold for the visible card.
            m_card->setFixedWidth(std::clamp(int(w * 0.86), 520, 640) + shadow);
            break;
        }
        case Kind::Mobile:
            break;
    }
}
