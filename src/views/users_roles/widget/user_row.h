#pragma once

#include "models/app_user.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QWidget>

class CategoryCheckBox;
class ElidedLabel;
class MoreButton;
class StatusPill;
class TextChip;
class UserAvatar;
class WeightedRow;

// One line of the users table: the tick box, then name (with the avatar), e-mail, role pill,
// status pill, date added, last activity and the three-dot button. Only the tick box and the
// button react; the button reports where the pointer went down (global coordinates).
class UserRow : public QWidget {
    Q_OBJECT
public:
    // The columns after the tick box: "Name", "Email", "Role", "Status", "Date Added",
    // "Last Active", "Action".
    static constexpr int kWeights[7] = {3, 4, 2, 2, 2, 2, 1};
    static constexpr int kGap = 12;
    static const QMargins kPadding;

    UserRow(const AppUser& user, bool ticked, QWidget* parent = nullptr);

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
    WeightedRow* line() const { return m_line; }
    // The plain texts of the e-mail, date added and last active cells.
    QStringList cellTexts() const;

    // A heading line lined up with rows of `weights`: a tick box (returned through `box`), then
    // one label per weight; the last label is set right when `lastAtRight`.
    static WeightedRow* makeHead(const QStringList& labels, const QList<int>& weights,
                                 bool lastAtRight, CategoryCheckBox** box,
                                 QWidget* parent = nullptr);
    static WeightedRow* makeHead(CategoryCheckBox** box, QWidget* parent = nullptr);

Q_SIGNALS:
    void tickTapped();
    void menuRequested(const QPoint& globalPoint);

private:
    AppUser m_user;
    WeightedRow* m_line;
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
