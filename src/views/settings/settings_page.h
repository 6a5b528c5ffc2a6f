#pragma once

#include "custom/layout/layout.h"

// The page of "/settings": the business settings by tab. For now it holds the "Product
// Category" tab.
class SettingsPage : public Layout {
    Q_OBJECT
public:
    explicit SettingsPage(QWidget* parent = nullptr);
};
