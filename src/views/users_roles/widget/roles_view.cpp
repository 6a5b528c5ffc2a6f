/*
 * Shows the roles as a paged table with ticks, a loading area and a failure panel. The controller
 * holds the roles and the ticked ids; the view keeps the page number and the status. Taps go to
 * the controller or to setPage(), and the controller's signals lead back to rebuildRows(),
 * refreshTicks() and refreshStatus(), which redraw from its current state. The first load starts
 * after the first frame, through openingLoad() and reload().
 */
#include "views/users_roles/widget/roles_view.h"

#include "custom/layout/main_page_frame.h"
#include "custom/widgets/app_color.h"
#include "custom/widgets/app_padding.h"
#include "custom/widgets/category_check_box.h"
#include "custom/widgets/category_page_kit.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/load_failure_panel.h"
#include "platform/widgets/after_first_frame.h"
#include "views/users_roles/widget/pager_bar.h"
#include "views/users_roles/widget/role_chips.h"
#include "views/users_roles/widget/role_row.h"
#include "views/users_roles/widget/users_roles_tabs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
QString rolesObjectName(UsersRolesKit::Kind kind) {
    switch (kind) {
        case UsersRolesKit::Kind::Desktop:
            return u"rolesDesktopPage"_s;
        case UsersRolesKit::Kind::Tablet:
            return u"rolesTabletPage"_s;
        case UsersRolesKit::Kind::Mobile:
            break;
    }
    return u"rolesMobilePage"_s;
}
}  // namespace

RolesView::RolesView(Kind kind, QWidget* parent) : QWidget(parent), m_kind(kind) {
    setObjectName(rolesObjectName(kind));
    m_controller = UsersRolesController::findOrRegister(Registry::Lifetime::Permanent);
    const bool desktop = kind == Kind::Desktop;
    // The desktop sets the tab before anything is built. The other kinds leave it to the delayed
    // call below, when it is known that the page still shows.
    if (desktop) m_controller->setTab(UsersTab::roles);

    m_add = UsersRolesKit::addUserButton();
    connect(m_add, &QPushButton::clicked, this, [kind] { UsersRolesKit::openAddUser(kind); });

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(AppPadding::pagePadding);
    column->setSpacing(16);
    if (desktop) {
        auto* titleRow = new QHBoxLayout;
        auto* title = UsersRolesKit::text(UsersRolesKit::kTitle,
                                          KitFont::inter(24, QFont::DemiBold), UsersRolesKit::kInk);
        title->setObjectName(u"usersRolesTitle"_s);
        titleRow->addWidget(title);
        titleRow->addStretch(1);
        titleRow->addWidget(m_add);
        column->addLayout(titleRow);
    }
    column->addWidget(buildStatusArea());
    column->addWidget(buildCard());
    // Takes up the spare height, so the card stays at the top when there are few rows.
    column->addStretch(1);

    QWidget* body = UsersRolesKit::pageBody(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_frame = UsersRolesKit::frame(kind, body, UsersRolesKit::kTitle, {m_add});
    outer->addWidget(m_frame);

    // Whenever the roles change, the page is held within the pages there are.
    connect(m_controller, &UsersRolesController::rolesChanged, this, [this] {
        // Has to come before the rows are rebuilt. With ten rows a page, a drop from 25 roles to
        // 12 moves page 3 to page 2. Otherwise m_page would stay 3 while page 2 shows, and the
        // first press of "Previous" would change nothing.
        clampPage();
        rebuildRows();
    });
    connect(m_controller, &UsersRolesController::roleSelectionChanged, this,
            &RolesView::refreshTicks);
    connect(m_controller, &UsersRolesController::loadingChanged, this, &RolesView::refreshStatus);
    // The signals report only later changes, so the state the controller already has is drawn once
    // here.
    rebuildRows();
    refreshStatus();

    QPointer<RolesView> self(this);
    afterFirstFrame(this, [self, desktop] {
        // The view or the controller may be gone by the time the frame has been drawn.
        if (!self || !self->m_controller) return;
        if (!desktop) {
            // isVisibleTo() asks whether this view or a parent below the window is hidden. It does
            // not depend on the window itself being on screen.
            if (!self->isVisibleTo(self->window())) return;  // left already
            if (self->m_controller->tab() != UsersTab::roles)
                self->m_controller->setTab(UsersTab::roles);
        }
        self->openingLoad();
    });
}

// Builds a stack of two pages: 0 is blank and 1 shows loading. refreshStatus() turns a yes or no
// straight into the index, so the order has to stay.
QWidget* RolesView::buildStatusArea() {
    m_statusArea = new QStackedWidget;
    m_statusArea->setObjectName(u"rolesStatusArea"_s);
    m_statusArea->addWidget(new QWidget);

    auto* loading = new QWidget;
    // The veil lies over this box without a layout and so gives it no height; the fixed height
    // does.
    loading->setFixedHeight(64);
    (new CategoryPageKit::Veil(Qt::transparent, loading))->show();
    m_statusArea->addWidget(loading);
    return m_statusArea;
}

// Builds the tabs, the table and the pager. It has to run before rebuildRows() and
// refreshStatus(), which use the members set here without a null check.
QWidget* RolesView::buildCard() {
    QFrame* outer = UsersRolesKit::card(u"rolesCard"_s);
    auto* outerColumn = new QVBoxLayout(outer);
    outerColumn->setContentsMargins(1, 1, 1, 16);
    outerColumn->setSpacing(0);
    m_tabs = new UsersRolesTabs(m_controller, outer);
    const bool desktop = m_kind == Kind::Desktop;
    // The desktop passes every tap on, even on the tab already set; the other kinds set the tab
    // only when it differs.
    connect(m_tabs, &UsersRolesTabs::rolesTapped, this, [this, desktop] {
        if (m_controller && (desktop || m_controller->tab() != UsersTab::roles))
            m_controller->setTab(UsersTab::roles);
    });
    // The tab is set before the move to the users list, so the controller already names that tab
    // when the list is asked for.
    connect(m_tabs, &UsersRolesTabs::usersTapped, this, [this, desktop] {
        if (m_controller && (desktop || m_controller->tab() != UsersTab::users))
            m_controller->setTab(UsersTab::users);
        UsersRolesKit::showUsers(m_kind);
    });
    outerColumn->addWidget(m_tabs);
    outerColumn->addWidget(UsersRolesKit::hairline(outer));
    outerColumn->addSpacing(16);

    QFrame* inner = UsersRolesKit::card(u"rolesTableCard"_s);
    auto* innerColumn = new QVBoxLayout(inner);
    innerColumn->setContentsMargins(1, 1, 1, 1);
    innerColumn->setSpacing(0);
    auto* title = UsersRolesKit::text(u"All Roles"_s, KitFont::inter(16, QFont::DemiBold),
                                      UsersRolesKit::kInk);
    title->setObjectName(u"allRolesTitle"_s);
    title->setContentsMargins(16, 16, 16, 16);
    innerColumn->addWidget(title);

    auto* table = new QWidget;
    table->setObjectName(u"rolesTable"_s);
    auto* tableColumn = new QVBoxLayout(table);
    tableColumn->setContentsMargins(0, 0, 0, 0);
    tableColumn->setSpacing(0);
    tableColumn->addWidget(RoleRow::makeHead(&m_headBox, table));
    connect(m_headBox, &CategoryCheckBox::tapped, this, &RolesView::toggleSelectAllVisibleRoles);
    // The rows have a box of their own, so that rebuildRows() can clear its whole layout without
    // touching the heading, the empty text, the failure panel or the pager.
    auto* rowsBox = new QWidget(table);
    m_rowsColumn = new QVBoxLayout(rowsBox);
    m_rowsColumn->setContentsMargins(0, 0, 0, 0);
    m_rowsColumn->setSpacing(0);
    tableColumn->addWidget(rowsBox);
    m_empty =
        UsersRolesKit::text(u"No roles found."_s, KitFont::inter(14), UsersRolesKit::kMuted, table);
    m_empty->setObjectName(u"noRolesFound"_s);
    m_empty->setContentsMargins(16, 24, 16, 24);
    // On the narrower kinds the table can be wider than the view and scroll sideways, where
    // centred text could lie out of sight.
    m_empty->setAlignment(desktop ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    tableColumn->addWidget(m_empty);
    // A failed load with nothing listed shows its failure in place of the rows, and nothing
    // else: no "No roles found." under it.
    m_failure = new LoadFailurePanel(u"roles"_s, table);
    m_failure->setContentsMargins(0, 32, 0, 32);
    m_failure->hide();
    connect(m_failure, &LoadFailurePanel::retryRequested, this, [self = QPointer<RolesView>(this)] {
        if (self) self->reload();
    });
    tableColumn->addWidget(m_failure);
    tableColumn->addWidget(UsersRolesKit::hairline(table));

    // Starts empty; refreshPager() fills it with page buttons and "..." each time the rows are
    // rebuilt.
    m_chips = new QWidget;
    m_chips->setObjectName(u"rolePageChips"_s);
    auto* chipsRow = new QHBoxLayout(m_chips);
    chipsRow->setContentsMargins(0, 0, 0, 0);
    chipsRow->setSpacing(4);
    m_pager = new PagerBar(m_chips, u"Previous"_s, table);
    connect(m_pager, &PagerBar::previousTapped, this, &RolesView::prevRolePage);
    connect(m_pager, &PagerBar::nextTapped, this, &RolesView::nextRolePage);
    tableColumn->addWidget(m_pager);

    // Below the desktop the table keeps at least kTableMinWidth and is scrolled sideways, so its
    // columns are not squeezed to the window.
    innerColumn->addWidget(desktop ? table : UsersRolesKit::sideways(table, kTableMinWidth));
    auto* innerPadding = new QHBoxLayout;
    innerPadding->setContentsMargins(16, 0, 16, 0);
    innerPadding->addWidget(inner);
    outerColumn->addLayout(innerPadding);
    return outer;
}

// ---------------------------------------------------------------- paging

int RolesView::totalRolePages() const {
    // The result is at least 1, also without a controller, so the clamps to 1 and this total have
    // a valid range. RoleChips::totalPages() counts ten rows to a page, and kRowsPerPage has to
    // agree with it.
    return m_controller ? RoleChips::totalPages(m_controller->roles().size()) : 1;
}

// The roles of the current page. With ten rows a page, 23 roles and page 3, `first` is 20 and
// mid() returns the last three. The page is clamped here as well, so a stale m_page still gives
// rows.
QList<AppRole> RolesView::pagedRoles() const {
    if (!m_controller || m_controller->roles().isEmpty()) return {};
    const QList<AppRole>& roles = m_controller->roles();
    const qsizetype page = std::clamp(m_page, 1, totalRolePages());
    const qsizetype first = (page - 1) * kRowsPerPage;
    if (first >= roles.size()) return {};
    return roles.mid(first, kRowsPerPage);
}

// Goes to the nearest page there is and returns it: asked for page 99 of 3, it shows and returns
// 3.
int RolesView::goToRolePage(int page) {
    setPage(std::clamp(page, 1, totalRolePages()));
    return m_page;
}

void RolesView::nextRolePage() {
    if (m_page < totalRolePages()) setPage(m_page + 1);
}

void RolesView::prevRolePage() {
    if (m_page > 1) setPage(m_page - 1);
}

// Takes the page as given, so callers keep it in range. Rebuilding the rows also redraws the ticks
// and the pager.
void RolesView::setPage(int page) {
    m_page = page;
    rebuildRows();
}

// Changes only the number; drawing is left to the caller.
void RolesView::clampPage() {
    if (totalRolePages() < m_page) m_page = totalRolePages();
    if (m_page < 1) m_page = 1;
}

// Fetches the roles, recounts their users and goes back to page 1. The opening load and the
// failure panel's retry both run it.
QCoro::Task<void> RolesView::reload() {
    QPointer<RolesView> self(this);
    // Held outside the view, so that the coroutine can still test it after the wait, when the view
    // may be gone.
    QPointer<UsersRolesController> controller = m_controller;
    if (!controller) co_return;
    co_await controller->fetchRoles();
    if (!self || !controller) co_return;
    // The fetch's outcome is not looked at here: a failure shows through refreshStatus(), and
    // reloaded() is emitted after a failed fetch too.
    controller->recomputeRoleUserCounts();
    setPage(1);
    Q_EMIT reloaded();
}

QCoro::Task<void> RolesView::openingLoad() {
    QPointer<RolesView> self(this);
    co_await reload();
    // `self` is tested first because m_kind belongs to the view, which may have gone during the
    // load. Users are watched only from here on; reload() has just counted those known so far.
    if (self && m_kind != Kind::Desktop) watchUsers();
}

void RolesView::watchUsers() {
    // The flag keeps this to one connection, as a second would repeat the count at every change of
    // the users.
    if (m_watchingUsers || !m_controller) return;
    m_watchingUsers = true;
    connect(m_controller, &UsersRolesController::usersChanged, this, [this] {
        if (m_controller) m_controller->recomputeRoleUserCounts();
    });
}

// ---------------------------------------------------------------- ticks

bool RolesView::isAllVisibleRolesSelected() const {
    const QList<AppRole> page = pagedRoles();
    // An empty page counts as not selected. all_of() is true for an empty range and would tick the
    // heading over a table without rows.
    if (page.isEmpty() || !m_controller) return false;
    return std::all_of(page.begin(), page.end(), [this](const AppRole& role) {
        return m_controller->selectedRoleIds().contains(role.id);
    });
}

// The heading's tick box acts on the current page only. With two of three rows ticked it ticks all
// three; with all three ticked it clears them. Ids on other pages are not passed on.
void RolesView::toggleSelectAllVisibleRoles() {
    const QList<AppRole> page = pagedRoles();
    if (page.isEmpty() || !m_controller) return;
    QStringList ids;
    for (const AppRole& role : page) ids.append(role.id);
    m_controller->selectRoles(ids, !isAllVisibleRolesSelected());
}

// ---------------------------------------------------------------- what shows

QList<RoleRow*> RolesView::rows() const {
    QList<RoleRow*> list;
    // The layout also holds the lines between rows; the cast gives null for those and they are
    // left out.
    for (int i = 0; i < m_rowsColumn->count(); ++i)
        if (auto* row = qobject_cast<RoleRow*>(m_rowsColumn->itemAt(i)->widget())) list.append(row);
    return list;
}

// Replaces all rows with those of the current page. Ticks come from the controller's ids, so they
// outlast the rows that showed them when the page changes.
void RolesView::rebuildRows() {
    // Cleared before the controller is tested, so that no old rows stay behind when it is gone.
    UsersRolesKit::clearLayout(m_rowsColumn);
    if (!m_controller) return;
    const QList<AppRole> page = pagedRoles();
    for (qsizetype i = 0; i < page.size(); ++i) {
        if (i > 0) m_rowsColumn->addWidget(UsersRolesKit::hairline());
        const AppRole& role = page.at(i);
        auto* row = new RoleRow(role, m_controller->selectedRoleIds().contains(role.id));
        // The id is captured by value, because `role` refers into the local page list, which ends
        // with this function.
        connect(row, &RoleRow::tickTapped, this, [this, id = role.id] {
            if (m_controller) m_controller->toggleRoleSelect(id);
        });
        m_rowsColumn->addWidget(row);
    }
    // Depends on both the roles and the status, so refreshStatus() sets it by the same rule when
    // only the status changes.
    m_empty->setVisible(m_controller->roles().isEmpty() && m_status == Status::None);
    refreshTicks();
    refreshPager();
}

// Updates the ticks in place, without rebuilding the rows. The heading is ticked only when every
// row of the page is.
void RolesView::refreshTicks() {
    if (!m_controller) return;
    for (RoleRow* row : rows())
        row->setTicked(m_controller->selectedRoleIds().contains(row->role().id));
    m_headBox->setChecked(isAllVisibleRolesSelected());
}

void RolesView::refreshPager() {
    const int total = totalRolePages();
    const int page = std::clamp(m_page, 1, total);
    // Uses the clamped page, so the buttons agree with the rows that pagedRoles() returns.
    m_pager->setPosition(page, total);
    UsersRolesKit::clearLayout(m_chips->layout());
    for (int number : RoleChips::pageNumbers(total, page)) {
        // 0 stands for left-out pages and becomes a plain label, which cannot be clicked.
        if (number == 0) {
            auto* gap =
                UsersRolesKit::text(u"..."_s, KitFont::inter(14), UsersRolesKit::kMuted, m_chips);
            gap->setObjectName(u"rolePageEllipsis"_s);
            m_chips->layout()->addWidget(gap);
            continue;
        }
        auto* chip = new QPushButton(QString::number(number), m_chips);
        chip->setObjectName(u"rolePageChip"_s);
        chip->setProperty("current", number == page);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setFixedSize(32, 32);
        chip->setFont(KitFont::inter(14, number == page ? QFont::DemiBold : QFont::Medium));
        chip->setStyleSheet(
            number == page
                ? u"QPushButton { color: %1; background: #F0F4FF; border: none; border-radius: 8px; }"_s
                      .arg(AppColor::primaryColor.name())
                : u"QPushButton { color: #667085; background: transparent; border: none; "
                  u"border-radius: 8px; }"
                  "QPushButton:hover { background: #F9FAFB; }"_s);
        // The number is captured by value. goToRolePage() clamps it to the pages there are at the
        // time of the click.
        connect(chip, &QPushButton::clicked, this, [this, number] { goToRolePage(number); });
        m_chips->layout()->addWidget(chip);
    }
}

// Works out the status from the controller and shows the loading area, the failure panel or
// neither. Loading and Error apply only with no roles listed: if a reload fails with 12 roles on
// the page, the status is None and the rows stay.
void RolesView::refreshStatus() {
    if (!m_controller) return;
    const bool none = m_controller->roles().isEmpty();
    // Loading is tested before the failure, so during a retry the loading area takes the place of
    // the panel.
    if (m_controller->isLoadingRoles() && none)
        m_status = Status::Loading;
    else if (m_controller->rolesState() == LoadState::Failed && none)
        m_status = Status::Error;
    else
        m_status = Status::None;
    if (m_status == Status::Error) m_failure->setFailure(m_controller->rolesError());
    m_failure->setVisible(m_status == Status::Error);
    m_empty->setVisible(m_controller->roles().isEmpty() && m_status == Status::None);
    // True becomes page 1, the loading page, and false page 0, the blank one.
    m_statusArea->setCurrentIndex(int(m_status == Status::Loading));
    m_statusArea->setVisible(m_status == Status::Loading);
}

// The pager's texts from left to right, "..." included: on page 5 of 10 they are 1, 2, ..., 4, 5,
// 6, ..., 9, 10.
QStringList RolesView::pageChipTexts() const {
    QStringList texts;
    for (int i = 0; i < m_chips->layout()->count(); ++i) {
        QWidget* w = m_chips->layout()->itemAt(i)->widget();
        if (auto* button = qobject_cast<QPushButton*>(w))
            texts << button->text();
        else if (auto* label = qobject_cast<QLabel*>(w))
            texts << label->text();
    }
    return texts;
}

// Only the page buttons, without "...", so an index here can differ from the one in
// pageChipTexts(). The pointers serve only until refreshPager() next replaces the chips.
QList<QPushButton*> RolesView::pageChipButtons() const {
    QList<QPushButton*> buttons;
    for (int i = 0; i < m_chips->layout()->count(); ++i)
        if (auto* button = qobject_cast<QPushButton*>(m_chips->layout()->itemAt(i)->widget()))
            buttons << button;
    return buttons;
}
