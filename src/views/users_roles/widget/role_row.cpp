/*
 * Builds the lines of the roles table: the heading and one line for each role. Both go through
 * columns(), which gives them the same padding, gap and weights, so that their cells stand under
 * each other. A row keeps its own copy of the role, reports a tap on its box through tickTapped()
 * and shows the tick that setTicked() gives it.
 */
#include "views/users_roles/widget/role_row.h"

#include "custom/layout/wrap_row_layout.h"
#include "custom/widgets/app_color.h"
#include "custom/widgets/category_check_box.h"
#include "custom/widgets/elided_label.h"
#include "custom/widgets/kit_font.h"
#include "views/users_roles/widget/text_chip.h"
#include "views/users_roles/widget/user_row.h"

#include <QHBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace {
const QColor kRoleDark = QColor::fromRgb(0x101828);
const QColor kRoleGrey = QColor::fromRgb(0x475467);

ElidedLabel* roleCellText(const QString& text, const QColor& color, const QFont& font,
                          const QString& name) {
    auto* label = new ElidedLabel(text);
    label->setObjectName(name);
    label->setFont(font);
    label->setColor(color);
    return label;
}
}  // namespace

// Takes at most four cells, because each one reads its weight from kWeights by position.
QHBoxLayout* RoleRow::columns(QWidget* line, CategoryCheckBox* check,
                              const QList<QWidget*>& cells) {
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(UserRow::kPadding);
    // The tick box and every cell keep a gap after them, so that a text cut with an ellipsis
    // stays clear of the next column.
    row->setSpacing(UserRow::kGap);
    row->addWidget(check, 0, Qt::AlignVCenter);
    for (qsizetype i = 0; i < cells.size(); ++i) {
        // Sizes ignored: the weights alone share the width, so the heading and rows line up.
        QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // A new policy starts without the height-for-width flag, so the cell's own answer is
        // carried over. Without it the chips box could not ask for more height when its chips
        // wrap.
        policy.setHeightForWidth(cells[i]->hasHeightForWidth());
        cells[i]->setSizePolicy(policy);
        // The weights add up to 12, so 1200 pixels left for the cells are shared as 200, 300, 200
        // and 500.
        row->addWidget(cells[i], kWeights[i]);
    }
    return row;
}

RoleRow::RoleRow(const AppRole& role, bool ticked, QWidget* parent)
    : QWidget(parent), m_role(role) {
    setObjectName(u"roleRow"_s);
    m_check = new CategoryCheckBox(ticked);
    m_check->setObjectName(u"roleRowCheck"_s);
    connect(m_check, &CategoryCheckBox::tapped, this, &RoleRow::tickTapped);
    m_name = roleCellText(role.name, kRoleDark, KitFont::inter(14, QFont::Medium), u"roleName"_s);
    auto* description =
        roleCellText(role.description, kRoleGrey, KitFont::inter(14), u"roleDescription"_s);
    m_count = new QLabel(QString::number(role.usersCount));
    m_count->setObjectName(u"roleUsersCount"_s);
    m_count->setFont(KitFont::inter(14));
    m_count->setStyleSheet(u"color: #475467;"_s);

    auto* chipsBox = new QWidget;
    chipsBox->setObjectName(u"rolePermissions"_s);
    auto* flow = new WrapRowLayout(8, 8, chipsBox);
    flow->setContentsMargins(0, 0, 0, 0);
    // Chips are made once, from the role given here; a changed role needs a new row.
    for (const RoleChips::PermChip& chip : RoleChips::forPermissions(role.permissions)) {
        TextChip* view = makeChip(chip, chipsBox);
        flow->addWidget(view);
        m_chips.append(view);
    }
    // Comes last because columns() asks each cell for its height-for-width, which the chips box
    // answers through the layout set above. The cells have no parent until this layout takes them
    // in.
    columns(this, m_check, {m_name, description, m_count, chipsBox});
}

void RoleRow::setTicked(bool ticked) {
    m_check->setChecked(ticked);
}

bool RoleRow::isTicked() const {
    return m_check->isChecked();
}

// Static, so a chip in the table's look can be made without a row. The highlighted colours serve
// the single "All Sections" chip.
TextChip* RoleRow::makeChip(const RoleChips::PermChip& chip, QWidget* parent) {
    auto* view = chip.highlighted ? new TextChip(chip.text, QColor::fromRgb(0xEFF8FF),
                                                 QColor::fromRgb(0x175CD3), 16, parent)
                                  : new TextChip(chip.text, QColor::fromRgb(0xF2F4F7),
                                                 QColor::fromRgb(0x344054), 16, parent);
    view->setObjectName(chip.highlighted ? u"permissionChipHighlighted"_s : u"permissionChip"_s);
    return view;
}

QWidget* RoleRow::makeHead(CategoryCheckBox** box, QWidget* parent) {
    auto* head = new QWidget(parent);
    head->setObjectName(u"rolesTableHead"_s);
    head->setAutoFillBackground(true);
    QPalette pal = head->palette();
    pal.setColor(QPalette::Window, AppColor::navbackgroundColor);
    head->setPalette(pal);
    auto* check = new CategoryCheckBox(false);
    check->setObjectName(u"selectAllRolesCheck"_s);
    QList<QWidget*> cells;
    // These labels have to follow the order of the cells in the row's constructor, as only their
    // position ties a heading to its column.
    for (const QString& label :
         {u"Name"_s, u"Description"_s, u"Assigned Users"_s, u"Permissions"_s})
        cells.append(
            roleCellText(label, kRoleGrey, KitFont::inter(12, QFont::Medium), u"headCell"_s));
    columns(head, check, cells);
    // A null `box` is allowed: the tick box then still stands in the line, but the caller gets no
    // pointer to connect to.
    if (box) *box = check;
    return head;
}
