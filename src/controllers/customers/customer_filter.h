/*
 * Gives each choice of the customers page's filter its text; `all` and a value outside the enum
 * leave the switch and share the last return.
 */
#pragma once

#include <QString>

// Which customers the customers page lists.
enum class CustomerFilter { all, active, inactive };

inline QString customerFilterText(CustomerFilter filter) {
    switch (filter) {
        case CustomerFilter::active:
            return QStringLiteral("CustomerFilter.active");
        case CustomerFilter::inactive:
            return QStringLiteral("CustomerFilter.inactive");
        case CustomerFilter::all:
            break;
    }
    return QStringLiteral("CustomerFilter.all");
}
