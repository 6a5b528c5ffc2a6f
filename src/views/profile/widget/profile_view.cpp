/*
 * Builds the card with the signed-in user's details and the password form under two tabs, and
 * keeps it in step with its controller. The constructor creates the widgets with empty texts;
 * refresh() then fills them from the controller's user and load state, and runs again on each
 * `changed` signal. Tab clicks go to the controller first and come back through `tabChanged` to
 * showTab(). Editing opens a separate page whose result is handed to the controller, not written
 * to the labels here.
 */
#include "views/profile/widget/profile_view.h"

#include "custom/widgets/app_color.h"
#include "custom/widgets/app_padding.h"
#include "custom/widgets/common_pieces.h"
#include "custom/widgets/elided_label.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "helpers/date_format.h"
#include "platform/api_config.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/tool_tip_text.h"
#include "views/profile/edit_profile/edit_profile_desktop.h"
#include "views/profile/edit_profile/edit_profile_mobile.h"
#include "views/profile/edit_profile/edit_profile_tablet.h"
#include "views/settings/layout/change_password/change_password_tab_desktop.h"
#include "views/settings/layout/change_password/change_password_tab_mobile.h"
#include "views/settings/widgets/detail_grid.h"
#include "views/settings/widgets/letter_avatar.h"
#include "views/settings/widgets/page_kit.h"
#include "views/settings/widgets/settings_card.h"
#include "views/settings/widgets/top_tab.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr char16_t kErrorGlyph = 0xE000;  // error

// The colour lives in the label's own style sheet, so a later setStyleSheet() on the label must
// repeat it or the colour is lost.
QLabel* plain(const QString& text, const QFont& font, const QString& colour, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    l->setStyleSheet(
        QStringLiteral("color: %1; background: transparent; border: none;").arg(colour));
    return l;
}
}  // namespace

ProfileView::ProfileView(Kind kind, OwnProfileController* controller, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_controller(controller) {
    setObjectName(QStringLiteral("profileView"));
    CommonPieces::paintBackground(this, AppColor::bgcolor);
    const bool mobile = kind == Kind::Mobile;
    // profileBody() works out the same 14 or 18 again for its own spacing; change both together to
    // keep the card's margins and inner gaps equal.
    const int gap = mobile ? 14 : 18;

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    const PageKit::ScrollColumn scroll = PageKit::scrollColumn(this);
    outer->addWidget(scroll.area);
    QWidget* inner = scroll.area->widget();
    QVBoxLayout* column = scroll.column;
    column->setContentsMargins(AppPadding::pagePadding);
    column->setSpacing(16);
    // Only the desktop view carries its own title: on the other kinds fillProfileSettingsPage()
    // puts "Settings" in the frame's top bar.
    if (kind == Kind::Desktop) {
        auto* title = plain(QStringLiteral("Settings"), KitFont::plexSans(24, QFont::DemiBold),
                            QStringLiteral("#101828"), inner);
        title->setObjectName(QStringLiteral("profileTitle"));
        column->addWidget(title);
    }

    m_card = new SettingsCard(inner);
    m_card->setObjectName(QStringLiteral("profileCard"));
    auto* card = new QVBoxLayout(m_card);
    card->setContentsMargins(gap, gap, gap, gap);
    card->setSpacing(gap);
    column->addWidget(m_card);
    // Takes up the spare height below, so that the card stays at the top of a tall window instead
    // of stretching.
    column->addStretch(1);

    auto* tabs = new QHBoxLayout();
    tabs->setSpacing(mobile ? 0 : 24);
    // The order matters: showTab() addresses the buttons by position, 0 for Profile and 1 for
    // Change Password.
    const QList<QPair<OwnProfileController::Tab, QString>> entries{
        {OwnProfileController::Tab::Profile, QStringLiteral("Profile")},
        {OwnProfileController::Tab::ChangePassword, QStringLiteral("Change Password")}};
    for (const auto& [tab, label] : entries) {
        auto* button = new TopTab(label, controller && controller->selectedTab() == tab, m_card);
        button->setObjectName(tab == OwnProfileController::Tab::Profile
                                  ? QStringLiteral("profileTabProfile")
                                  : QStringLiteral("profileTabChangePassword"));
        // Narrow windows: two halves with the labels centred.
        button->setCentred(mobile);
        // A click only reports the choice; the page switches when the controller answers with
        // `tabChanged`. The capture is written `tab = tab` because C++17 does not let a lambda
        // capture a structured binding by its plain name.
        connect(button, &QAbstractButton::clicked, this, [this, tab = tab] {
            if (m_controller) m_controller->selectTab(tab);
        });
        tabs->addWidget(button, mobile ? 1 : 0);
        m_tabs.append(button);
    }
    if (!mobile) tabs->addStretch(1);
    auto* top = new QVBoxLayout();
    top->setSpacing(0);
    top->addLayout(tabs);
    auto* divider = new QFrame(m_card);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: #F2F2F2; border: none;"));
    top->addWidget(divider);
    card->addLayout(top);

    // The reload's failure, over both tabs.
    m_banner = new QFrame(m_card);
    m_banner->setObjectName(QStringLiteral("profileErrorBanner"));
    // The selector names the frame's object name, so the border and fill stay off the icon, text
    // and button inside. Renaming the frame without changing the selector would drop the style.
    m_banner->setStyleSheet(
        QStringLiteral("#profileErrorBanner { background: #FEF3F2; border: 1px solid #FECDCA;"
                       " border-radius: 8px; }"));
    auto* banner = new QHBoxLayout(m_banner);
    banner->setContentsMargins(12, 8, 8, 8);
    banner->setSpacing(10);
    auto* icon = new QLabel(m_banner);
    icon->setPixmap(KitIcons::material(kErrorGlyph, QColor::fromRgb(0xD92D20), 20).pixmap(20, 20));
    icon->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
    banner->addWidget(icon, 0, Qt::AlignTop);
    m_bannerText = plain(QString(), KitFont::plexSans(13.5), QStringLiteral("#B42318"), m_banner);
    m_bannerText->setObjectName(QStringLiteral("profileErrorText"));
    m_bannerText->setWordWrap(true);
    banner->addWidget(m_bannerText, 1);
    m_retry = new QPushButton(QStringLiteral("Retry"), m_banner);
    m_retry->setObjectName(QStringLiteral("profileRetryButton"));
    m_retry->setCursor(Qt::PointingHandCursor);
    m_retry->setFont(KitFont::plexSans(14, QFont::Medium));
    m_retry->setStyleSheet(QStringLiteral(
        "QPushButton { border: none; background: transparent; color: #B42318; padding: 4px 8px; }"
        "QPushButton:disabled { color: #FDA29B; }"));
    connect(m_retry, &QPushButton::clicked, this, [this] {
        if (m_controller) m_controller->loadFreshProfile();
    });
    banner->addWidget(m_retry, 0, Qt::AlignVCenter);
    card->addWidget(m_banner);

    m_body = new QWidget(m_card);
    auto* bodyLayout = new QVBoxLayout(m_body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    // The profile body must stay the first item of this layout, since showTab() fetches it as item
    // 0. The password form is appended after it.
    bodyLayout->addWidget(profileBody());
    card->addWidget(m_body);

    // Runs after all widgets exist, because showTab() uses the tabs and the body, and refresh()
    // the banner and the labels. Connecting does not replay the present state, hence the direct
    // calls to both.
    if (controller) {
        connect(controller, &OwnProfileController::changed, this, &ProfileView::refresh);
        connect(controller, &OwnProfileController::tabChanged, this, &ProfileView::showTab);
        showTab(controller->selectedTab());
    }
    refresh();
}

// Creates the Profile tab's content and sets the avatar, name, role, edit button and details
// members that refresh() writes to, so it has to run before the first refresh(). The returned
// widget has no parent until the caller adds it to a layout.
QWidget* ProfileView::profileBody() {
    const bool mobile = m_kind == Kind::Mobile;
    const int gap = mobile ? 14 : 18;
    auto* body = new QWidget();
    body->setObjectName(QStringLiteral("profileTabBody"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(gap);
    auto* head = new QHBoxLayout();
    head->setSpacing(14);
    m_avatar = new LetterAvatar(mobile ? 56 : 64, QColor::fromRgb(0xE1E6FB), body);
    m_avatar->setObjectName(QStringLiteral("profileAvatar"));
    head->addWidget(m_avatar, 0, Qt::AlignVCenter);
    auto* names = new QVBoxLayout();
    names->setSpacing(2);
    m_name = new ElidedLabel(QString(), body);
    m_name->setObjectName(QStringLiteral("profileName"));
    m_name->setFont(KitFont::plexSans(18, QFont::DemiBold));
    m_name->setColor(QColor::fromRgb(0x101828));
    m_role = new ElidedLabel(QString(), body);
    m_role->setObjectName(QStringLiteral("profileRole"));
    m_role->setFont(KitFont::plexSans(14));
    m_role->setColor(AppColor::grey);
    // The equal stretches above and below keep the two lines centred against the taller avatar.
    names->addStretch(1);
    names->addWidget(m_name);
    names->addWidget(m_role);
    names->addStretch(1);
    head->addLayout(names, 1);
    m_edit = PageKit::editButton(body);
    m_edit->setObjectName(QStringLiteral("editProfileButton"));
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on to its end
    // without its handle.
    connect(m_edit, &QPushButton::clicked, this, [this] { _openEdit(); });
    head->addWidget(m_edit, 0, Qt::AlignVCenter);
    column->addLayout(head);

    // These texts are also the keys by which refresh() sets the values and detailValue() reads
    // them, so a changed label must be changed there too.
    const QStringList labels{QStringLiteral("Full name"),    QStringLiteral("Email"),
                             QStringLiteral("Phone Number"), QStringLiteral("Role"),
                             QStringLiteral("Date Added"),   QStringLiteral("Last Active")};
    m_details =
        new DetailGrid(QStringLiteral("User Details"), labels, m_kind == Kind::Desktop ? 3 : 2, gap,
                       KitFont::plexSans(14.5, QFont::DemiBold), body);
    m_details->setObjectName(QStringLiteral("userDetailsCard"));
    column->addWidget(m_details);
    return body;
}

// Every tab other than Profile is treated as Change Password, so a third tab would need its own
// branch here as well as its own button.
void ProfileView::showTab(OwnProfileController::Tab tab) {
    const bool profile = tab == OwnProfileController::Tab::Profile;
    m_tabs.at(0)->setSelected(profile);
    m_tabs.at(1)->setSelected(!profile);
    auto* layout = static_cast<QVBoxLayout*>(m_body->layout());
    QWidget* profileBodyWidget = layout->itemAt(0)->widget();
    profileBodyWidget->setVisible(profile);
    // The form is built when first shown: it registers its controller then.
    QWidget* form = m_body->findChild<QWidget*>(QStringLiteral("changePasswordTab"),
                                                Qt::FindDirectChildrenOnly);
    // A form once built is only hidden, and later calls find it by its object name. That name is
    // not set here: the form classes must carry "changePasswordTab" themselves, or each visit
    // would add another form. Tablet windows share the mobile form.
    if (!profile && !form) {
        form = m_kind == Kind::Desktop ? static_cast<QWidget*>(new ChangePasswordTabDesktop(m_body))
                                       : static_cast<QWidget*>(new ChangePasswordTabMobile(m_body));
        layout->addWidget(form);
    }
    // There is no form yet as long as only the Profile tab has been shown.
    if (form) form->setVisible(!profile);
}

// Gives the trimmed text, or a dash for a missing, empty or blank one: "  Ann " becomes "Ann" and
// "   " becomes "-".
QString ProfileView::_safe(const std::optional<QString>& text) {
    if (!text) return QStringLiteral("-");
    const QString t = text->trimmed();
    return t.isEmpty() ? QStringLiteral("-") : t;
}

// Rewrites every shown value from the controller's current user, so it can be called at any time
// and as often as needed. Without a controller the texts stay empty.
void ProfileView::refresh() {
    if (!m_controller) return;
    const AppUser& user = m_controller->user();
    m_banner->setVisible(m_controller->state() == LoadState::Failed);
    m_bannerText->setText(m_controller->errorText().trimmed());
    // Blocks a second reload from the button while one is still running.
    m_retry->setEnabled(!m_controller->isLoading());

    m_name->setText(_safe(user.fullName));
    // Qt renders tooltip text that looks like HTML as rich text, so the name, which users type
    // themselves, goes through ToolTipText::plain() first.
    m_name->setToolTip(ToolTipText::plain(m_name->text()));
    m_role->setText(_safe(user.role));
    const QString name = user.fullName.trimmed();
    // Uses the trimmed name, so " Ann" gives "A"; a blank name gives "U" while the label beside it
    // shows a dash.
    m_avatar->setLetter(name.isEmpty() ? QStringLiteral("U") : name.left(1));
    // The user's own picture from the server, else the program's default one; never a file here.
    if (!user.image || user.image->trimmed().isEmpty())
        m_avatar->setAssetPicture(user.safeImage(ApiConfig::uploadsBase()));
    else
        m_avatar->setServerPicture(user.safeImage(ApiConfig::uploadsBase()));

    const QString phone = user.phoneNumber.trimmed();
    m_details->setValue(QStringLiteral("Full name"), _safe(user.fullName));
    m_details->setValue(QStringLiteral("Email"), _safe(user.email));
    m_details->setValue(QStringLiteral("Phone Number"),
                        phone.isEmpty() ? QStringLiteral("-") : phone);
    m_details->setValue(QStringLiteral("Role"), _safe(user.role));
    // An unset date gets the dash here and does not reach the formatter.
    m_details->setValue(QStringLiteral("Date Added"), user.joindate
                                                          ? DateFormat::monthDayYear(user.joindate)
                                                          : QStringLiteral("-"));
    m_details->setValue(QStringLiteral("Last Active"), _safe(user.lastActive));
}

QString ProfileView::shownName() const {
    return m_name->text();
}
QString ProfileView::shownRole() const {
    return m_role->text();
}
QString ProfileView::shownError() const {
    // isHidden() tells whether the banner itself was hidden. isVisible() would also be false while
    // a parent is not yet on screen, and a real error would then read as empty.
    return m_banner->isHidden() ? QString() : m_bannerText->text();
}

QString ProfileView::detailValue(const QString& label) const {
    return m_details->value(label);
}

QList<QStringList> ProfileView::detailRows() const {
    return m_details->rows();
}

// Opens the edit page that matches this view's width and waits for it to close. Leaving the page
// without saving changes nothing.
QCoro::Task<void> ProfileView::_openEdit() {
    if (!m_controller) co_return;
    QPointer<ProfileView> self(this);
    // The wait lasts as long as the user stays on the edit page, and the controller may be
    // destroyed meanwhile; the guarded pointer then turns null and the result is dropped.
    QPointer<OwnProfileController> controller = m_controller;
    // A copy, so the edit page starts from a fixed user even if a reload replaces the controller's
    // one.
    const AppUser user = controller->user();
    QWidget* page = nullptr;
    switch (m_kind) {
        case Kind::Desktop:
            page = new EditProfileDesktop(user);
            break;
        case Kind::Tablet:
            page = new EditProfileTablet(user);
            break;
        case Kind::Mobile:
            page = new EditProfileMobile(user);
            break;
    }
    // From here on only locals are used, because this view may be gone when the page closes. The
    // type check lets through only a saved user; closing by the back control brings none.
    const QVariant result =
        co_await Navigator::instance().pushForResult(page, QStringLiteral("EditProfile"));
    // The page's controller outlives a change of width; the edit applies to it even when this view
    // was rebuilt meanwhile.
    if (!controller || result.metaType() != QMetaType::fromType<AppUser>()) co_return;
    // The labels are not touched here: they follow through refresh() when the controller emits
    // `changed`.
    controller->applyEdited(result.value<AppUser>());
}
