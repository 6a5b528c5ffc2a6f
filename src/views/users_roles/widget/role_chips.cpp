/*
 * Turns a role's permission texts into chips and works out the page numbers of the roles table.
 * forPermissions() gathers sections and actions in two parallel lists, sorts an index over them
 * and lets chipText() word each chip. The functions work from their arguments and share no
 * changing state.
 */
#include "views/users_roles/widget/role_chips.h"

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace RoleChips {

namespace {
bool lowerLess(const QString& a, const QString& b) {
    return a.toLower() < b.toLower();
}

// For example, "Sales" with {"Export", "Read", "Create"} gives "Sales (Create, Read, Export)".
QString chipText(const QString& section, const QStringList& actions) {
    static const QStringList crud{u"Create"_s, u"Read"_s, u"Update"_s, u"Delete"_s};
    const bool everything = actions.isEmpty() || actions.contains(u"All"_s) ||
                            std::all_of(crud.begin(), crud.end(), [&actions](const QString& a) {
                                return actions.contains(a);
                            });
    if (everything) return section;
    QStringList ordered;
    for (const QString& action : crud)
        if (actions.contains(action)) ordered.append(action);
    QStringList others;
    for (const QString& action : actions)
        if (!crud.contains(action)) others.append(action);
    std::stable_sort(others.begin(), others.end(), lowerLess);
    return section + u" ("_s + (ordered + others).join(u", "_s) + u')';
}
}  // namespace

QList<PermChip> forPermissions(const QStringList& permissions) {
    if (permissions.isEmpty()) return {{u"No Permissions"_s, false}};
    // Runs over the whole list before any grouping, so the single chip wins wherever its text
    // stands.
    for (const QString& permission : permissions)
        if (permission.trimmed().toLower() == "all sections"_L1) return {{u"All Sections"_s, true}};

    // Sections in the order first met, each with its actions in the order first met.
    QStringList sections;
    QList<QStringList> actions;
    // Finds or adds a section and returns its action list. The reference holds only until the next
    // section is added, so it is used at once.
    auto sectionAt = [&](const QString& section) -> QStringList& {
        qsizetype at = sections.indexOf(section);
        if (at < 0) {
            sections.append(section);
            actions.append(QStringList());
            at = sections.size() - 1;
        }
        return actions[at];
    };
    for (const QString& raw : permissions) {
        const QString permission = raw.trimmed();
        if (permission.isEmpty()) continue;
        if (!permission.contains(u':')) {
            // Adds the section without an action. "Orders" alone thus shows as "Orders", but
            // "Orders" with "Orders:Read" shows as "Orders (Read)".
            sectionAt(permission);
            continue;
        }
        const QStringList parts = permission.split(u':');
        if (parts.size() != 2) continue;
        const QString section = parts[0].trimmed();
        const QString action = parts[1].trimmed();
        if (section.isEmpty()) continue;
        QStringList& list = sectionAt(section);
        if (!action.isEmpty() && !list.contains(action)) list.append(action);
    }
    if (sections.isEmpty()) return {{u"No Permissions"_s, false}};

    // Sorting positions instead of the sections keeps each section paired with its actions.
    QList<qsizetype> order(sections.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&sections](qsizetype a, qsizetype b) {
        return lowerLess(sections[a], sections[b]);
    });
    QList<PermChip> chips;
    for (qsizetype i : order) chips.append({chipText(sections[i], actions[i]), false});
    return chips;
}

int totalPages(qsizetype count) {
    if (count <= 0) return 1;
    // Rounds up: 10 rows give 19 / 10 = 1 page, 11 give 20 / 10 = 2.
    return int(std::clamp<qsizetype>((count + 9) / 10, 1, 999999));
}

QList<int> pageNumbers(int totalPages, int page) {
    const int n = std::max(1, totalPages);
    const int k = std::clamp(page, 1, n);
    QList<int> numbers;
    if (n <= 7) {
        for (int i = 1; i <= n; ++i) numbers.append(i);
        return numbers;
    }
    // With n = 10, page 5 gives 1 2 0 4 5 6 0 9 10 and page 1 gives 1 2 3 0 9 10. At page 4 the
    // middle starts at 3, right after 2, so no gap is added.
    numbers << 1 << 2;
    if (k > 4) numbers << 0;
    const int from = std::clamp(k - 1, 3, n - 2);
    const int to = std::clamp(k + 1, 3, n - 2);
    for (int i = from; i <= to; ++i) numbers << i;
    if (k < n - 3) numbers << 0;
    numbers << n - 1 << n;
    return numbers;
}

}  // namespace RoleChips
