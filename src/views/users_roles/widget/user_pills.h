#pragma once

#include <QColor>
#include <QString>

class StatusPill;
class TextChip;
class QWidget;

// The role and status pills of a user.
namespace UserPills {

struct Look {
    QColor text;
    QColor background;
    QColor dot;  // status pills only
    bool operator==(const Look&) const = default;
};

// By the role trimmed and lower-cased: amber for "admin", blue for "manager", grey otherwise.
Look roleLook(const QString& role);
// By the status trimmed and lower-cased: green for "active", red for "suspended", grey otherwise.
Look statusLook(const QString& status);

// The role as held, on its pill.
TextChip* rolePill(const QString& role, QWidget* parent = nullptr);
// A dot and the status as held.
StatusPill* statusPill(const QString& status, QWidget* parent = nullptr);
// Gives a pill made above another role or status (a table that reuses its rows).
void setRole(TextChip* pill, const QString& role);
void setStatus(StatusPill* pill, const QString& status);

}  // namespace UserPills
