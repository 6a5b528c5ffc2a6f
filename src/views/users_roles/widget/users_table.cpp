#include "views/users_roles/widget/users_table.h"

#include "custom/widgets/category_check_box.h"
#include "custom/widgets/category_page_kit.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "custom/widgets/kit_menu.h"
#include "custom/widgets/load_failure_panel.h"
#include "custom/widgets/pager_numbers.h"
#include "custom/widgets/table_columns.h"
#include "custom/widgets/table_divider.h"
#include "custom/widgets/table_refill.h"
#include "custom/widgets/weighted_row.h"
#include "platform/widgets/focus_handoff.h"
#include "views/users_roles/widget/pager_bar.h"
#include "views/users_roles/widget/user_actions.h"
#include "views/users_roles/widget/user_row.h"
#include "views/users_roles/widget/users_roles_kit.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
constexpr char32_t kPeople = 0xE7EF;

QWidget* usersEmptyState() {
    auto* box = new QWidget;
    box->setObjectName(u"usersEmptyState"_s);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(16, 40, 16, 40);
    column->setSpacing(8);
    auto* icon = new QLabel(box);
    icon->setPixmap(KitIcons::material(kPeople, UsersRolesKit::kMuted, 40).pixmap(40, 40));
    icon->setAlignment(Qt::AlignCenter);
    auto* title = UsersRolesKit::text(u"No users found"_s, KitFont::inter(16, QFont::DemiBold),
                                      UsersRolesKit::kInk, box);
    title->setAlignment(Qt::AlignCenter);
    auto* hint = UsersRolesKit::text(u"Try changing filters."_s, KitFont::inter(14),
                                     UsersRolesKit::kMuted, box);
    hint->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    column->addWidget(title);
    column->addWidget(hint);
    return box;
}

QWidget* usersLoadingState() {
    auto* box = new QWidget;
    box->setObjectName(u"usersLoadingState"_s);
    box->setFixedHeight(160);
    (new CategoryPageKit::Veil(Qt::transparent, box))->show();
    return box;
}
}  // namespace

UsersTable::UsersTable(UsersRolesController* controller, bool compactPager, QWidget* parent)
    : QWidget(parent), m_controller(controller) {
    setObjectName(u"usersTable"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_columns = UserRow::makeColumns(this);
    m_head = UserRow::makeHead(m_columns, &m_headBox, this);
    connect(m_headBox, &CategoryCheckBox::tapped, this, [this] {
        if (m_controller) m_controller->toggleSelectAllVisibleUsers();
    });
    column->addWidget(m_head);

    m_body = new QStackedWidget(this);
    m_body->addWidget(usersLoadingState());
    m_body->addWidget(usersEmptyState());
    m_rowsBox = new QWidget;
    m_rowsColumn = new QVBoxLayout(m_rowsBox);
    m_rowsColumn->setContentsMargins(0, 0, 0, 0);
    m_rowsColumn->setSpacing(0);
    m_body->addWidget(m_rowsBox);
    m_failure = new LoadFailurePanel(u"users"_s);
    m_failure->setContentsMargins(0, 32, 0, 32);
    connect(m_failure, &LoadFailurePanel::retryRequested, this, [this] {
        // "Retry" goes with the failure that holds it: the focus stays on the table, in place.
        FocusHandoff::passOn(m_failure, this);
        if (m_controller) m_controller->refreshUsers();
    });
    m_body->addWidget(m_failure);
    column->addWidget(m_body);
    column->addWidget(UsersRolesKit::hairline(this));

    QWidget* middle = nullptr;
    if (compactPager) {
        m_pageText = UsersRolesKit::text(QString(), KitFont::inter(14, QFont::Medium),
                                         UsersRolesKit::kMuted);
        m_pageText->setObjectName(u"usersPageText"_s);
        middle = m_pageText;
    } else {
        m_numbers = new PagerNumbers(1, 1);
        connect(m_numbers, &PagerNumbers::pageSelected, this, [this](int page) {
            if (m_controller) m_controller->goTo(page);
        });
        middle = m_numbers;
    }
    // The frame holding the table places the pager below what moves sideways.
    m_pager = new PagerBar(middle, compactPager ? u"Prev"_s : u"Previous"_s);
    connect(m_pager, &PagerBar::previousTapped, this, [this] {
        if (m_controller) m_controller->prevPage();
    });
    connect(m_pager, &PagerBar::nextTapped, this, [this] {
        if (m_controller) m_controller->nextPage();
    });

    m_refill = new TableRefill(this, [this] { rebuild(); });
    for (auto changed : {&UsersRolesController::usersChanged, &UsersRolesController::filtersChanged,
                         &UsersRolesController::loadingChanged})
        connect(controller, changed, m_refill, &TableRefill::request);
    connect(controller, &UsersRolesController::selectionChanged, this, &UsersTable::refreshTicks);
    rebuild();
}

UsersTable::BodyState UsersTable::bodyState() const {
    m_refill->now();
    return m_state;
}

CategoryCheckBox* UsersTable::headCheckBox() const {
    m_refill->now();
    return m_headBox;
}

PagerBar* UsersTable::pager() const {
    m_refill->now();
    return m_pager;
}

PagerNumbers* UsersTable::pagerNumbers() const {
    m_refill->now();
    return m_numbers;
}

QLabel* UsersTable::pageText() const {
    m_refill->now();
    return m_pageText;
}

QList<UserRow*> UsersTable::rows() const {
    m_refill->now();
    QList<UserRow*> list;
    for (int i = 0; i < m_rows.shownCount(); ++i) list.append(m_rows[i].row);
    return list;
}

UsersTable::RowParts UsersTable::buildRow(int index) {
    RowParts parts;
    if (index > 0) parts.divider = new TableDivider;
    parts.row = new UserRow(m_columns, AppUser(), false);
    connect(parts.row, &UserRow::tickTapped, this, [this, index] {
        if (m_controller && index < m_rows.shownCount())
            m_controller->toggleUserSelect(m_rows[index].row->user().id);
    });
    connect(parts.row, &UserRow::menuRequested, this, [this, index](const QPoint& at) {
        if (index < m_rows.shownCount()) openUserMenu(m_rows[index].row->user(), at);
    });
    return parts;
}

void UsersTable::rebuild() {
    if (!m_controller) {
        m_rows.show(0);
        return;
    }
    const QList<AppUser> page = m_controller->pagedUsers();
    if (m_controller->isLoadingUsers() && m_controller->users().isEmpty())
        m_state = BodyState::Loading;
    else if (m_controller->users().isEmpty() && m_controller->usersState() == LoadState::Failed)
        m_state = BodyState::Failed;  // nothing was read: no "No users found" under the failure
    else
        m_state = page.isEmpty() ? BodyState::Empty : BodyState::Rows;
    const qsizetype count = m_state == BodyState::Rows ? page.size() : 0;
    // New rows are made only the first time a page is this long; after that the rows are filled
    // in place, and shown or hidden once they hold their user.
    m_rows.reserve(
        m_rowsColumn, count, [this](int index) { return buildRow(index); }, false);
    for (qsizetype i = 0; i < count; ++i) {
        const AppUser& user = page.at(i);
        m_rows[i].row->setUser(user, m_controller->selectedUserIds().contains(user.id));
    }
    // The rows box lays its rows out once, at its new height, rather than once for every row
    // shown or hidden. Without rows to show the box is hidden whole and its rows are left as they
    // are, ready for the next page of rows; the rows are shown or hidden before the box comes back.
    m_rowsColumn->setEnabled(false);
    if (m_state == BodyState::Rows)
        m_rows.show(count);
    else
        m_rows.countAsShown(0);
    // Rows shown in a shown box would stay hidden until the next turn of the event loop and would
    // count for nothing in the height worked out below: they were shown above.
    if (m_state == BodyState::Failed) m_failure->setFailure(m_controller->usersError());
    m_body->setCurrentIndex(int(m_state));
    m_body->setFixedHeight(std::max(0, m_body->currentWidget()->sizeHint().height()));
    m_rowsColumn->setEnabled(true);
    m_rowsColumn->activate();
    lineUpColumns();
    refreshTicks();
    refreshPager();
}

void UsersTable::lineUpColumns() {
    // The heading line and every row take what the rows shown now need (see TableColumns).
    QList<const WeightedRow*> shown;
    shown.reserve(m_rows.shownCount());
    for (int i = 0; i < m_rows.shownCount(); ++i) shown.append(m_rows[i].row);
    m_columns->lineUp(shown);
}

void UsersTable::refreshTicks() {
    // Rows about to be refilled are ticked then.
    if (!m_controller || m_refill->isDue()) return;
    for (UserRow* row : rows())
        row->setTicked(m_controller->selectedUserIds().contains(row->user().id));
    m_headBox->setChecked(m_controller->isAllVisibleUsersSelected());
}

void UsersTable::refreshPager() {
    const int page = m_controller->page();
    const int total = m_controller->totalPages();
    m_pager->setPosition(page, total);
    if (m_numbers) m_numbers->setPages(page, total);
    if (m_pageText) m_pageText->setText(u"%1 / %2"_s.arg(page).arg(total));
}

KitMenu* UsersTable::openUserMenu(const AppUser& user, const QPoint& globalPoint) {
    return UserActions::openMenu(this, user, globalPoint, m_controller);
}
