#pragma once

#include "views/settings/layout/timezone_currency/timezone_currency_tab.h"

// The time zone and currency tab of wide windows: the currency and its symbol side by side.
class TimezoneCurrencySetupTabDesktop : public TimezoneCurrencyTab {
    Q_OBJECT
public:
    explicit TimezoneCurrencySetupTabDesktop(QWidget* parent = nullptr)
        : TimezoneCurrencyTab(Kind::Desktop, parent) {}
};
