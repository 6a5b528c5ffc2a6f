/*
 * Paints the "Users" and "Roles" tabs and keeps their look in step with the controller. A click
 * changes no tab by itself: it leaves as usersTapped or rolesTapped for the page to act on. Once
 * the controller's tab changes, tabChanged runs refresh, which repaints just the tabs whose state
 * flipped.
 */
#include "views/users_roles/widget/users_roles_tabs.h"

#include "custom/widgets/app_color.h"
#include "custom/widgets/kit_font.h"

#include <QHBoxLayout>
#include <QPainter>

UsersRolesTab::UsersRolesTab(const QString& label, QWidget* parent) : QAbstractButton(parent) {
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setFont(KitFont::inter(15, QFont::DemiBold));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void UsersRolesTab::setSelected(bool selected) {
    if (m_selected == selected) return;
    m_selected = selected;
    update();
}

QSize UsersRolesTab::sizeHint() const {
    // The 24 leaves 12 pixels on each side of the centred label. The size policy is Fixed, so a
    // layout uses this hint as it is: a label 40 wide gives a tab of 64 by 44.
    return {fontMetrics().horizontalAdvance(text()) + 24, 44};
}

void UsersRolesTab::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    p.setPen(m_selected ? AppColor::primaryColor : AppColor::grey);
    // The text area ends 2 pixels early in both states, so the label does not shift when the
    // underline appears.
    p.drawText(rect().adjusted(0, 0, 0, -2), Qt::AlignCenter, text());
    if (m_selected) p.fillRect(QRect(0, height() - 2, width(), 2), AppColor::primaryColor);
}

UsersRolesTabs::UsersRolesTabs(UsersRolesController* controller, QWidget* parent)
    : QWidget(parent), m_controller(controller) {
    setObjectName(QStringLiteral("usersRolesTabs"));
    m_users = new UsersRolesTab(QStringLiteral("Users"), this);
    m_users->setObjectName(QStringLiteral("usersTab"));
    m_roles = new UsersRolesTab(QStringLiteral("Roles"), this);
    m_roles->setObjectName(QStringLiteral("rolesTab"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 4, 16, 0);
    row->setSpacing(16);
    row->addWidget(m_users);
    row->addWidget(m_roles);
    row->addStretch(1);
    connect(m_users, &QAbstractButton::clicked, this, &UsersRolesTabs::usersTapped);
    connect(m_roles, &QAbstractButton::clicked, this, &UsersRolesTabs::rolesTapped);
    connect(controller, &UsersRolesController::tabChanged, this, &UsersRolesTabs::refresh);
    refresh();
}

void UsersRolesTabs::refresh() {
    if (!m_controller) return;
    m_users->setSelected(m_controller->tab() == UsersTab::users);
    m_roles->setSelected(m_controller->tab() == UsersTab::roles);
}
