#pragma once

#include "custom/layout/layout.h"

// The page of "/settings": the business settings behind a row of tabs (business profile, product
// categories, time zone and currency, password, low-stock threshold).
class SettingsPage : public Layout {
    Q_OBJECT
public:
    explicit SettingsPage(QWidget* parent = nullptr);
};
