#pragma once

#include <QWidget>

// The settings page of medium windows: a top bar with the drawer's menu button.
class SettingsTablet : public QWidget {
    Q_OBJECT
public:
    explicit SettingsTablet(QWidget* parent = nullptr);
};
