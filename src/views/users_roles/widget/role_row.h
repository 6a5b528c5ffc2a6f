#pragma once

#include "models/app_role.h"
#include "views/users_roles/widget/role_chips.h"

#include <QList>
#include <QWidget>

class CategoryCheckBox;
class ElidedLabel;
class QHBoxLayout;
class QLabel;
class TextChip;

// One line of the roles table: the tick box, the name, the description, the number of users
// holding the role and its permission chips, wrapped onto as many lines as they need.
class RoleRow : public QWidget {
    Q_OBJECT
public:
    // The columns after the tick box: "Name", "Description", "Assigned Users", "Permissions".
    static constexpr int kWeights[4] = {2, 3, 2, 5};

    RoleRow(const AppRole& role, bool ticked, QWidget* parent = nullptr);

    const AppRole& role() const { return m_role; }
    void setTicked(bool ticked);
    bool isTicked() const;
    CategoryCheckBox* checkBox() const { return m_check; }
    QList<TextChip*> chips() const { return m_chips; }
    ElidedLabel* nameLabel() const { return m_name; }
    QLabel* countLabel() const { return m_count; }

    // The heading line, lined up with the rows; its tick box is returned through `box`.
    static QWidget* makeHead(CategoryCheckBox** box, QWidget* parent = nullptr);
    static TextChip* makeChip(const RoleChips::PermChip& chip, QWidget* parent = nullptr);

Q_SIGNALS:
    void tickTapped();

private:
    // A line of the table: the tick box, a gap, then the four cells sharing the rest by weight.
    static QHBoxLayout* columns(QWidget* line, CategoryCheckBox* check,
                                const QList<QWidget*>& cells);

    AppRole m_role;
    CategoryCheckBox* m_check;
    ElidedLabel* m_name;
    QLabel* m_count;
    QList<TextChip*> m_chips;
};
