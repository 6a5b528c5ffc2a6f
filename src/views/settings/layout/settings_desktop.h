#pragma once

#include <QWidget>

// The settings page of wide windows: the drawer at the left, the header above the body.
class SettingsDesktop : public QWidget {
    Q_OBJECT
public:
    explicit SettingsDesktop(QWidget* parent = nullptr);
};
