#pragma once

#include <QString>

// Whether a category is offered to the product form and the point of sale.
enum class CategoryStatus { active, inactive };

// "CategoryStatus.active" or "CategoryStatus.inactive".
QString categoryStatusText(CategoryStatus status);
