#pragma once

#include "custom/widgets/weighted_row.h"
#include "models/app_user.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QWidget>

class CategoryCheckBox;
class ElidedLabel;
class MoreButton;
class StatusPill;
class TableColumns;
class TextChip;
class UserAvatar;

// One line of the users table: the tick box, then name (with the avatar), e-mail, role pill,
// status pill, date added, last activity and the three-dot button. Only the tick box and the
// button react; the button reports where the pointer went down (global coordinates).
class UserRow : public WeightedRow {
    Q_OBJECT
public:
    static constexpr int kGap = 12;
    static const QMargins kPadding;

    // The columns the heading line and every row share: the tick box, then "Name" 3, "Email" 4,
    // "Role" 2, "Status" 2, "Date Added" 2, "Last Active" 2 and "Action" 1 (at the right). The
    // name keeps its share; the e-mail gives way first; the pills, dates and button show whole.
    static TableColumns* makeColumns(QObject* parent);

    UserRow(TableColumns* columns, const AppUser& user, bool ticked, QWidget* parent = nullptr);

    const AppUser& user() const { return m_user; }
    // Shows another user (a table that reuses its rows).
    void setUser(const AppUser& user, bool ticked);
    void setTicked(bool ticked);
    bool isTicked() const;

    CategoryCheckBox* checkBox() const { return m_check; }
    MoreButton* moreButton() const { return m_more; }
    UserAvatar* avatar() const { return m_avatar; }
    ElidedLabel* nameLabel() const {
        return m_user.fullName.isEmpty() ? nullptr : m_name;
    }  // null for an empty name
    TextChip* rolePill() const { return m_role; }
    StatusPill* statusPill() const { return m_status; }
    // The plain texts of the e-mail, date added and last active cells.
    QStringList cellTexts() const;

    // The heading line of a table of `columns`: its tick box is returned through `box`.
    static WeightedRow* makeHead(TableColumns* columns, CategoryCheckBox** box,
                                 QWidget* parent = nullptr);

Q_SIGNALS:
    void tickTapped();
    void menuRequested(const QPoint& globalPoint);

private:
    AppUser m_user;
    CategoryCheckBox* m_check;
    UserAvatar* m_avatar;
    ElidedLabel* m_name;  // hidden for an empty name
    ElidedLabel* m_email;
    TextChip* m_role;
    StatusPill* m_status;
    ElidedLabel* m_dateAdded;
    ElidedLabel* m_lastActive;
    MoreButton* m_more;
};
