/*
 * Shows the role drop-down and the status pills, and keeps them in step with the controller's
 * filters. A choice is only sent to the controller; what is shown as chosen changes in refresh,
 * which runs on the controller's rolesChanged and filtersChanged signals and once at the end of
 * construction.
 */
#include "views/users_roles/widget/users_filter_row.h"

#include "custom/widgets/choice_pill.h"
#include "custom/widgets/filter_button.h"
#include "custom/widgets/kit_font.h"
#include "platform/widgets/after_first_frame.h"
#include "utils/menu_text.h"
#include "views/users_roles/widget/users_roles_kit.h"

#include <QHBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace {
struct PillDef {
    UsersFilter value;
    QString label;
    QString name;
};

// The order here is the order of the pills on screen and in m_pills. refresh matches the two by
// index, so both must be walked the same way.
const QList<PillDef>& pillDefs() {
    static const QList<PillDef> defs{
        {UsersFilter::all, u"All"_s, u"statusPillAll"_s},
        {UsersFilter::active, u"Active"_s, u"statusPillActive"_s},
        {UsersFilter::inactive, u"Inactive"_s, u"statusPillInactive"_s},
        {UsersFilter::suspended, u"Suspended"_s, u"statusPillSuspended"_s}};
    return defs;
}

}  // namespace

UsersFilterRow::UsersFilterRow(UsersRolesController* controller, QWidget* parent)
    : QWidget(parent), m_controller(controller) {
    setObjectName(u"usersFilterRow"_s);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* title = UsersRolesKit::text(u"All Users"_s, KitFont::inter(16, QFont::DemiBold),
                                      UsersRolesKit::kInk, this);
    title->setObjectName(u"allUsersTitle"_s);
    row->addWidget(title);
    row->addStretch(1);

    m_roles = new FilterButton(UsersRolesController::kAllRoles, {}, this);
    m_roles->setObjectName(u"roleFilter"_s);
    m_roles->setFixedWidth(170);
    connect(m_roles, &FilterButton::selected, this, [this](const QVariant& value) {
        if (m_controller) m_controller->setRoleFilter(value.toString());
    });
    row->addWidget(m_roles);
    row->addSpacing(4);

    for (const PillDef& def : pillDefs()) {
        auto* pill = new ChoicePill(
            def.label,
            {QColor::fromRgb(0xF2F4F7), QColor::fromRgb(0x344054), QColor::fromRgb(0xEAECF0)},
            this);
        pill->setObjectName(def.name);
        pill->setFont(KitFont::inter(13, QFont::Medium));
        // The filter value is copied into the handler, which runs long after the loop has ended.
        connect(pill, &QPushButton::clicked, this, [this, value = def.value] {
            if (m_controller) m_controller->setFilter(value);
        });
        row->addWidget(pill);
        m_pills.append(pill);
    }

    connect(controller, &UsersRolesController::rolesChanged, this, &UsersFilterRow::refresh);
    connect(controller, &UsersRolesController::filtersChanged, this, &UsersFilterRow::refresh);
    // Comes last because refresh uses the drop-down and every pill.
    refresh();
}

// Brings the whole row in line with the controller, whichever signal came. Once the controller is
// gone, the row keeps what it last showed.
void UsersFilterRow::refresh() {
    if (!m_controller) return;
    const QStringList options = m_controller->roleFilterOptions();
    // The drop-down's entries change only with the roles (not with a status or a page).
    if (options != m_roleOptions) {
        QList<FilterButton::Item> items;
        for (const QString& option : options) items.append({option, MenuText::literal(option)});
        m_roles->setEntries(items);
        m_roleOptions = options;
    }
    // A role that is no longer loaded shows as "All Roles", and the controller follows what shows.
    const bool known = options.contains(m_controller->roleFilter());
    // Say the filter is "Editor" and that role disappears from the options: the label changes to
    // all roles at once, and the controller's own filter is reset afterwards.
    m_roles->setLabel(known ? m_controller->roleFilter() : UsersRolesController::kAllRoles);
    if (!known) {
        QPointer<UsersRolesController> controller = m_controller;
        // Setting the filter right here would change the controller while it may still be sending
        // the signal that led to this call. The test is repeated later because the role may be
        // back or another one chosen by then.
        afterFirstFrame(this, [controller] {
            if (controller && !controller->roleFilterOptions().contains(controller->roleFilter()))
                controller->setRoleFilter(UsersRolesController::kAllRoles);
        });
    }
    for (qsizetype i = 0; i < m_pills.size(); ++i)
        m_pills[i]->setChosen(pillDefs().at(i).value == m_controller->filter());
}
