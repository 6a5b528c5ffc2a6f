/*
 * Builds the users page around the shared controller and joins its parts. The constructor makes
 * the add button, buildContent stacks the title, tabs, filters, banner and table, and the frame of
 * the kind goes around the result. The tabs, the filter row and the table are each handed the
 * controller, while this view listens for loading and user changes to show or hide the error
 * banner. Clicks travel the other way, as calls on the controller or as page moves through
 * UsersRolesKit.
 */
#include "views/users_roles/widget/users_roles_view.h"

#include "custom/layout/main_page_frame.h"
#include "custom/layout/wrap_row_layout.h"
#include "custom/widgets/app_padding.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "custom/widgets/table_frame.h"
#include "platform/widgets/after_first_frame.h"
#include "platform/widgets/focus_handoff.h"
#include "views/users_roles/widget/pager_bar.h"
#include "views/users_roles/widget/users_filter_row.h"
#include "views/users_roles/widget/users_roles_tabs.h"
#include "views/users_roles/widget/users_table.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
constexpr char32_t kErrorOutline = 0xE001;
const QColor kErrorRed = QColor::fromRgb(0xB42318);

// The switch has no default, so a compiler that warns about unhandled enum values can point here
// when a Kind is added. Until it gets a case, such a kind takes the mobile name.
QString usersObjectName(UsersRolesKit::Kind kind) {
    switch (kind) {
        case UsersRolesKit::Kind::Desktop:
            return u"usersRolesDesktop"_s;
        case UsersRolesKit::Kind::Tablet:
            return u"usersRolesTablet"_s;
        case UsersRolesKit::Kind::Mobile:
            break;
    }
    return u"usersRolesMobile"_s;
}
}  // namespace

UsersRolesView::UsersRolesView(Kind kind, QWidget* parent) : QWidget(parent), m_kind(kind) {
    setObjectName(usersObjectName(kind));
    m_controller = UsersRolesController::findOrRegister(Registry::Lifetime::Permanent);

    // Made before buildContent, which puts it in the title row. It has no parent until that layout
    // is attached to its widget.
    m_add = UsersRolesKit::addUserButton();
    connect(m_add, &QPushButton::clicked, this, [kind] { UsersRolesKit::openAddUser(kind); });

    QWidget* body = UsersRolesKit::pageBody(buildContent());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_frame = UsersRolesKit::frame(kind, body, UsersRolesKit::kTitle);
    column->addWidget(m_frame);

    // The banner depends on both the load state and the user list, so either signal has to
    // re-evaluate it. The call after the loop covers a controller that had already failed before
    // this view existed.
    for (auto changed :
         {&UsersRolesController::loadingChanged, &UsersRolesController::usersChanged})
        connect(m_controller, changed, this, &UsersRolesView::refreshBanner);
    refreshBanner();

    // Coming back from the roles page or a profile shows the "Users" tab.
    QPointer<UsersRolesView> self(this);
    // The callback runs later, so it goes through a guarded pointer that turns null if the view is
    // destroyed first. Comparing the tab beforehand avoids a needless setTab.
    afterFirstFrame(this, [self] {
        if (self && self->m_controller && self->m_controller->tab() != UsersTab::users)
            self->m_controller->setTab(UsersTab::users);
    });
}

// Reads m_controller and m_add, so both must be set before the call. It fills m_tabs, m_filters,
// m_banner, m_bannerText and m_table, which is why refreshBanner may run only afterwards.
QWidget* UsersRolesView::buildContent() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(AppPadding::pagePadding);
    column->setSpacing(16);

    auto* title = UsersRolesKit::text(UsersRolesKit::kTitle, KitFont::inter(24, QFont::DemiBold),
                                      UsersRolesKit::kInk);
    title->setObjectName(u"usersRolesTitle"_s);
    if (m_kind == Kind::Mobile) {
        auto* titleBox = new QWidget;
        auto* flow = new WrapRowLayout(16, 12, titleBox);
        flow->addWidget(title);
        flow->addWidget(m_add);
        column->addWidget(titleBox);
    } else {
        auto* titleRow = new QHBoxLayout;
        titleRow->addWidget(title);
        titleRow->addStretch(1);
        titleRow->addWidget(m_add);
        column->addLayout(titleRow);
    }

    QFrame* outer = UsersRolesKit::card(u"usersRolesCard"_s);
    auto* outerColumn = new QVBoxLayout(outer);
    // The one-pixel margins keep the children off the edge of the card, where its border is drawn.
    outerColumn->setContentsMargins(1, 1, 1, 16);
    outerColumn->setSpacing(0);
    m_tabs = new UsersRolesTabs(m_controller, outer);
    connect(m_tabs, &UsersRolesTabs::usersTapped, this, [this] {
        if (m_controller) m_controller->setTab(UsersTab::users);
    });
    connect(m_tabs, &UsersRolesTabs::rolesTapped, this, [this] {
        // The tab is set before the move because showRoles replaces the page on top, which is this
        // one. The controller is registered permanently, so the choice outlasts the page. Keep
        // showRoles last and touch no members after it.
        if (m_controller) m_controller->setTab(UsersTab::roles);
        UsersRolesKit::showRoles(m_kind);
    });
    outerColumn->addWidget(m_tabs);
    outerColumn->addWidget(UsersRolesKit::hairline(outer));
    outerColumn->addSpacing(16);

    QFrame* inner = UsersRolesKit::card(u"usersTableCard"_s);
    auto* innerColumn = new QVBoxLayout(inner);
    innerColumn->setContentsMargins(1, 1, 1, 1);
    innerColumn->setSpacing(0);
    const bool narrow = m_kind != Kind::Desktop;

    auto* filtersBox = new QWidget;
    auto* filtersPadding = new QVBoxLayout(filtersBox);
    filtersPadding->setContentsMargins(16, 16, 16, 16);
    m_filters = new UsersFilterRow(m_controller);
    filtersPadding->addWidget(m_filters);
    // In a strip 600 wide the filters are laid out at 900 and scroll; in one 1000 wide they get
    // the full 1000.
    innerColumn->addWidget(narrow ? UsersRolesKit::sideways(filtersBox, kFiltersMinWidth)
                                  : filtersBox);

    // The banner with its spacing; shown only while there is an error.
    m_banner = new QWidget;
    auto* bannerPadding = new QVBoxLayout(m_banner);
    // No top margin, since the filters already leave 16 pixels below them. The bottom 16 belongs
    // to this wrapper, so hiding the wrapper removes the gap along with the banner.
    bannerPadding->setContentsMargins(16, 0, 16, 16);
    bannerPadding->addWidget(buildBanner());
    innerColumn->addWidget(m_banner);

    // Only the mobile kind gets the compact pager. A tablet keeps the page numbers although its
    // table scrolls sideways too.
    m_table = new UsersTable(m_controller, m_kind == Kind::Mobile);
    // The table moves sideways when the card is narrower than it; the pager stays below.
    TableFrame::Options frame;
    // The desktop table is as wide as the card; the narrow layouts move it sideways.
    frame.width = narrow ? TableFrame::Width::AtLeast : TableFrame::Width::Card;
    frame.minimumTableWidth = kTableMinWidth;
    frame.pager = m_table->pager();
    innerColumn->addWidget(new TableFrame(m_table, frame));

    auto* innerPadding = new QHBoxLayout;
    innerPadding->setContentsMargins(16, 0, 16, 0);
    innerPadding->addWidget(inner);
    outerColumn->addLayout(innerPadding);
    column->addWidget(outer);
    column->addStretch(1);
    return content;
}

QWidget* UsersRolesView::buildBanner() {
    auto* banner = new QFrame;
    banner->setObjectName(u"usersErrorBanner"_s);
    banner->setStyleSheet(
        u"#usersErrorBanner { background: #FEF3F2; border: 1px solid #FDA29B; border-radius: 8px; }"_s);
    auto* row = new QHBoxLayout(banner);
    row->setContentsMargins(12, 8, 8, 8);
    row->setSpacing(10);
    auto* icon = new QLabel(banner);
    icon->setPixmap(KitIcons::material(kErrorOutline, kErrorRed, 20).pixmap(20, 20));
    row->addWidget(icon, 0, Qt::AlignTop);
    m_bannerText =
        UsersRolesKit::text(QString(), KitFont::inter(14, QFont::Medium), kErrorRed, banner);
    m_bannerText->setObjectName(u"usersErrorText"_s);
    m_bannerText->setWordWrap(true);
    // The message comes from a failed load and may contain characters such as "<". Plain text
    // shows them as they are, where the label's default would guess whether the string is rich
    // text.
    m_bannerText->setTextFormat(Qt::PlainText);
    row->addWidget(m_bannerText, 1);
    auto* retry = new QPushButton(u"Retry"_s, banner);
    retry->setObjectName(u"usersRetryButton"_s);
    retry->setCursor(Qt::PointingHandCursor);
    retry->setFont(KitFont::inter(14, QFont::DemiBold));
    retry->setStyleSheet(
        u"QPushButton { color: #B42318; background: transparent; border: none; padding: 4px 8px; }"_s);
    connect(retry, &QPushButton::clicked, this, [this] {
        if (m_controller) m_controller->refreshUsers();
    });
    row->addWidget(retry, 0, Qt::AlignVCenter);
    return banner;
}

// The test looks at users(), not at the current page. If users are listed but the page comes out
// empty, a failed reload still puts the banner above "No users found". If the controller is gone,
// the banner stays as it was.
void UsersRolesView::refreshBanner() {
    if (!m_controller) return;
    // With nothing listed the table shows the failure in place of its rows; the banner is for a
    // failed reload over the users already listed.
    const bool failed =
        m_controller->usersState() == LoadState::Failed && !m_controller->users().isEmpty();
    // The text is set before the banner is shown, so it never appears with an old message.
    m_bannerText->setText(failed ? m_controller->usersError().trimmed() : QString());
    // "Retry" hides the banner that holds it: the focus stays on this view, in place.
    if (!failed)
        FocusHandoff::hide(m_banner, this);
    else
        m_banner->setVisible(true);
}
