#include "views/users_roles/widget/user_row.h"

#include "custom/widgets/app_color.h"
#include "custom/widgets/column_share.h"
#include "custom/widgets/elided_label.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/more_button.h"
#include "custom/widgets/status_pill.h"
#include "views/settings/layout/product_category/category_check_box.h"
#include "views/settings/layout/product_category/weighted_row.h"
#include "views/users_roles/widget/text_chip.h"
#include "views/users_roles/widget/user_avatar.h"
#include "views/users_roles/widget/user_pills.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

const QMargins UserRow::kPadding(16, 12, 16, 12);

namespace {
const QColor kUserDark = QColor::fromRgb(0x101828);
const QColor kUserGrey = QColor::fromRgb(0x475467);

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

UserRow::UserRow(const AppUser& user, bool ticked, QWidget* parent)
    : QWidget(parent), m_user(user) {
    setObjectName(u"userRow"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_line = new WeightedRow(kPadding, this);
    column->addWidget(m_line);

    m_check = new CategoryCheckBox(ticked);
    m_check->setObjectName(u"userRowCheck"_s);
    connect(m_check, &CategoryCheckBox::tapped, this, &UserRow::tickTapped);

    // The avatar, then the name on one line; an empty name leaves the avatar alone (the name is
    // hidden, and the room after the avatar stays empty).
    auto* nameCell = new QWidget;
    nameCell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* nameRow = new QHBoxLayout(nameCell);
    nameRow->setContentsMargins(0, 0, 8, 0);
    nameRow->setSpacing(10);
    m_avatar = new UserAvatar(user, 32, nameCell);
    nameRow->addWidget(m_avatar);
    m_name = userCellText(user.fullName, kUserDark, QFont::Medium, u"userRowName"_s);
    m_name->setParent(nameCell);
    m_name->setVisible(!user.fullName.isEmpty());
    nameRow->addWidget(m_name, 1);
    nameRow->addStretch(0);
    // The name gives way after the avatar, the gap and the room at the cell's end.
    ColumnShare::setTextFloorExtra(nameCell, 32 + 10 + 8);

    m_email = userCellText(user.email, AppColor::grey, QFont::Normal, u"userRowEmail"_s);
    m_role = UserPills::rolePill(user.role);
    m_status = UserPills::statusPill(user.status);
    m_dateAdded = userCellText(user.dateAddedLabel(), kUserGrey, QFont::Normal, u"userRowDateAdded"_s);
    m_lastActive =
        userCellText(user.lastActive.value_or(QString()), kUserGrey, QFont::Normal, u"userRowLastActive"_s);
    // The pills, the date and the last activity keep their width; the name and e-mail give way.
    for (QWidget* whole : {static_cast<QWidget*>(m_role), static_cast<QWidget*>(m_dateAdded),
                           static_cast<QWidget*>(m_lastActive)})
        ColumnShare::keepWhole(whole);
    m_more = new MoreButton;
    m_more->setObjectName(u"userRowMenuButton"_s);
    connect(m_more, &MoreButton::tapped, this, &UserRow::menuRequested);

    m_line->addFixed(m_check, m_check->sizeHint().width());
    m_line->addGap(kGap);
    m_line->addCell(nameCell, kWeights[0]);
    m_line->addCell(m_email, kWeights[1]);
    m_line->addCell(m_role, kWeights[2]);
    m_line->addCell(m_status, kWeights[3]);
    m_line->addCell(m_dateAdded, kWeights[4]);
    m_line->addCell(m_lastActive, kWeights[5]);
    m_line->addCell(m_more, kWeights[6], true);
}

void UserRow::setUser(const AppUser& user, bool ticked) {
    m_user = user;
    m_check->setChecked(ticked);
    m_avatar->setUser(user);
    m_name->setText(user.fullName);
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

WeightedRow* UserRow::makeHead(const QStringList& labels, const QList<int>& weights,
                               bool lastAtRight, CategoryCheckBox** box, QWidget* parent) {
    auto* head = new WeightedRow(kPadding, parent);
    head->setAutoFillBackground(true);
    QPalette pal = head->palette();
    pal.setColor(QPalette::Window, AppColor::navbackgroundColor);
    head->setPalette(pal);
    auto* check = new CategoryCheckBox(false);
    check->setObjectName(u"selectAllCheck"_s);
    head->addFixed(check, check->sizeHint().width());
    head->addGap(kGap);
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const bool right = lastAtRight && i == labels.size() - 1;
        auto* cell = userCellText(labels[i], kUserGrey, QFont::Medium, u"headCell"_s);
        cell->setFont(KitFont::inter(12, QFont::Medium));
        if (right) cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ColumnShare::keepWhole(cell);
        head->addCell(cell, weights.value(i, 1), right);
    }
    if (box) *box = check;
    return head;
}

WeightedRow* UserRow::makeHead(CategoryCheckBox** box, QWidget* parent) {
    auto* head = makeHead({u"Name"_s, u"Email"_s, u"Role"_s, u"Status"_s, u"Date Added"_s,
                           u"Last Active"_s, u"Action"_s},
                          QList<int>(std::begin(kWeights), std::end(kWeights)), true, box, parent);
    head->setObjectName(u"usersTableHead"_s);
    return head;
}
