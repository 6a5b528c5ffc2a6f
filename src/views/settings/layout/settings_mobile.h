#pragma once

#include <QWidget>

// The settings page of narrow windows: a top bar with the drawer's menu button.
class SettingsMobile : public QWidget {
    Q_OBJECT
public:
    explicit SettingsMobile(QWidget* parent = nullptr);
};
