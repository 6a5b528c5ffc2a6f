#pragma once

#include "views/settings/layout/timezone_currency/timezone_currency_tab.h"

// The time zone and currency tab of narrow windows: the symbol under the currency.
class TimezoneCurrencySetupTabMobile : public TimezoneCurrencyTab {
    Q_OBJECT
public:
    explicit TimezoneCurrencySetupTabMobile(QWidget* parent = nullptr)
        : TimezoneCurrencyTab(Kind::Mobile, parent) {}
};
