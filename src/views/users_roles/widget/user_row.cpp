/*
 * Lays out one user as a line of cells, and the heading line above such lines, on column widths
 * both take from a shared TableColumns. makeColumns defines those columns, the constructor creates
 * one widget per cell and files it under its column's key, and setUser later puts another user
 * into the same widgets. Taps on the tick box and the three-dot button are passed on as the row's
 * own signals, so the row itself carries out no action.
 */
#include "views/users_roles/widget/user_row.h"

#include "custom/widgets/app_color.h"
#include "custom/widgets/category_check_box.h"
#include "custom/widgets/elided_label.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/more_button.h"
#include "custom/widgets/picture_name_cell.h"
#include "custom/widgets/status_pill.h"
#include "custom/widgets/table_columns.h"
#include "custom/widgets/ticked_columns.h"
#include "views/users_roles/widget/text_chip.h"
#include "views/users_roles/widget/user_avatar.h"
#include "views/users_roles/widget/user_pills.h"

using namespace Qt::StringLiterals;

const QMargins UserRow::kPadding(16, 12, 16, 12);

namespace {
const QColor kUserDark = QColor::fromRgb(0x101828);
const QColor kUserGrey = QColor::fromRgb(0x475467);

// The Ignored width leaves the column in charge: the text takes what its cell gives it and is
// shortened when that is too little.
ElidedLabel* userCellText(const QString& text, const QColor& color, QFont::Weight weight,
                          const QString& name) {
    auto* label = new ElidedLabel(text);
    label->setObjectName(name);
    label->setFont(KitFont::inter(14, weight));
    label->setColor(color);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}
}  // namespace

TableColumns* UserRow::makeColumns(QObject* parent) {
    using Kind = TableColumns::Kind;
    // The extra room comes to 32 + 10 + 8 = 50 pixels. The same numbers are passed to UserAvatar
    // and PictureNameCell in the constructor, so they have to change together.
    TableColumns::Column name{u"name"_s, Kind::Name, 3};
    // The name gives way after the avatar, the gap and the room at the cell's end.
    name.textExtra = 32 + 10 + 8;
    // Lists just the six columns in between. The "tick" and "action" columns, which the
    // constructor also fills, are not named here but come with TickedColumns::make.
    return TickedColumns::make({name,
                                {u"email"_s, Kind::Text, 4},
                                {u"role"_s, Kind::Whole, 2},
                                {u"status"_s, Kind::Whole, 2},
                                {u"dateAdded"_s, Kind::Whole, 2},
                                {u"lastActive"_s, Kind::Whole, 2}},
                               kGap, kPadding.left(), kPadding.right(), parent);
}

UserRow::UserRow(TableColumns* columns, const AppUser& user, bool ticked, QWidget* parent)
    : WeightedRow(columns, kPadding.top(), parent), m_user(user) {
    setObjectName(u"userRow"_s);
    setBackground(Qt::white);

    m_check = new CategoryCheckBox(ticked);
    m_check->setObjectName(u"userRowCheck"_s);
    connect(m_check, &CategoryCheckBox::tapped, this, &UserRow::tickTapped);

    // The avatar, then the name on one line; an empty name leaves the avatar alone (the name is
    // hidden, and the room after the avatar stays empty).
    m_avatar = new UserAvatar(user, 32);
    m_name = userCellText(user.fullName, kUserDark, QFont::Medium, u"userRowName"_s);
    m_name->setVisible(!user.fullName.isEmpty());
    auto* nameCell = new PictureNameCell(m_avatar, m_name, 10, 8);

    m_email = userCellText(user.email, AppColor::grey, QFont::Normal, u"userRowEmail"_s);
    m_role = UserPills::rolePill(user.role);
    m_status = UserPills::statusPill(user.status);
    m_dateAdded =
        userCellText(user.dateAddedLabel(), kUserGrey, QFont::Normal, u"userRowDateAdded"_s);
    m_lastActive = userCellText(user.lastActive.value_or(QString()), kUserGrey, QFont::Normal,
                                u"userRowLastActive"_s);
    m_more = new MoreButton;
    m_more->setObjectName(u"userRowMenuButton"_s);
    connect(m_more, &MoreButton::tapped, this, &UserRow::menuRequested);

    // The keys must match those of makeColumns, since they tie each widget to its column.
    setCell(u"tick", m_check);
    setCell(u"name", nameCell);
    setCell(u"email", m_email);
    setCell(u"role", m_role);
    setCell(u"status", m_status);
    setCell(u"dateAdded", m_dateAdded);
    setCell(u"lastActive", m_lastActive);
    setCell(u"action", m_more);
}

// Keeps the widgets and their connections and replaces only their contents, so whoever listens to
// this row stays connected. Anything that shows part of a user has to be refreshed here as well as
// set in the constructor, or a reused row keeps the old value.
void UserRow::setUser(const AppUser& user, bool ticked) {
    m_user = user;
    m_check->setChecked(ticked);
    m_avatar->setUser(user);
    m_name->setText(user.fullName);
    // Asks isHidden, the label's own flag, because isVisible is also false while a parent is
    // hidden. The label is touched only when its state has to change.
    if (m_name->isHidden() != user.fullName.isEmpty()) m_name->setVisible(!user.fullName.isEmpty());
    m_email->setText(user.email);
    UserPills::setRole(m_role, user.role);
    UserPills::setStatus(m_status, user.status);
    m_dateAdded->setText(user.dateAddedLabel());
    m_lastActive->setText(user.lastActive.value_or(QString()));
}

void UserRow::setTicked(bool ticked) {
    m_check->setChecked(ticked);
}

bool UserRow::isTicked() const {
    return m_check->isChecked();
}

QStringList UserRow::cellTexts() const {
    return {m_email->text(), m_dateAdded->text(), m_lastActive->text()};
}

// The heading is a plain WeightedRow with the same top padding and columns as the rows, which
// keeps titles and cells aligned.
WeightedRow* UserRow::makeHead(TableColumns* columns, CategoryCheckBox** box, QWidget* parent) {
    auto* head = new WeightedRow(columns, kPadding.top(), parent);
    head->setObjectName(u"usersTableHead"_s);
    head->setAutoFillBackground(true);
    QPalette pal = head->palette();
    pal.setColor(QPalette::Window, AppColor::navbackgroundColor);
    head->setPalette(pal);
    auto* check = new CategoryCheckBox(false);
    check->setObjectName(u"selectAllCheck"_s);
    head->setCell(0, check);
    // The tick box holds cell 0, so the seven titles start at 1 and end with "Action" in cell 7.
    head->setTitles(1,
                    {u"Name"_s, u"Email"_s, u"Role"_s, u"Status"_s, u"Date Added"_s,
                     u"Last Active"_s, u"Action"_s},
                    KitFont::inter(12, QFont::Medium), kUserGrey);
    columns->setHeader(head);
    // A caller with no use for the tick box may pass null.
    if (box) *box = check;
    return head;
}
