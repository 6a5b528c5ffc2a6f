#pragma once

#include "views/settings/layout/timezone_currency/timezone_currency_tab.h"

// The time zone and currency tab of medium windows: the currency and its symbol side by side.
class TimezoneCurrencySetupTabTablet : public TimezoneCurrencyTab {
    Q_OBJECT
public:
    explicit TimezoneCurrencySetupTabTablet(QWidget* parent = nullptr)
        : TimezoneCurrencyTab(Kind::Tablet, parent) {}
};
