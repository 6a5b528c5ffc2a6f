/*
 * Gives a status its text form; a value other than active reads as inactive.
 */
#include "models/category_status.h"

QString categoryStatusText(CategoryStatus status) {
    return status == CategoryStatus::active ? QStringLiteral("CategoryStatus.active")
                                            : QStringLiteral("CategoryStatus.inactive");
}
