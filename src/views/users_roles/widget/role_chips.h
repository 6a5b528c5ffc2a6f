#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the roles table shows of a role's permissions, and its page numbers.
namespace RoleChips {

struct PermChip {
    QString text;
    bool highlighted = false;
    bool operator==(const PermChip&) const = default;
};

// One chip per section, sections in lower-case order: the section alone when its actions hold
// "All", all four of "Create", "Read", "Update" and "Delete", or none; else the section and
// its actions in brackets (the four first, in that order, then the others in lower-case order).
// "all sections" among the permissions gives the single highlighted chip "All Sections"; no
// usable permission gives "No Permissions". A text with more than one ":" or nothing before
// its ":" is passed over.
QList<PermChip> forPermissions(const QStringList& permissions);

// Pages of `count` rows, ten to a page: at least 1.
int totalPages(qsizetype count);

// The page numbers under the roles table, 0 standing for "...": all of 1 to `totalPages` up
// to 7 pages; above that 1 and 2, the pages around `page` (kept within 3 to n - 2), the last
// two, and "..." where numbers are left out.
QList<int> pageNumbers(int totalPages, int page);

}  // namespace RoleChips
