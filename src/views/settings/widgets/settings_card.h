#pragma once

#include <QFrame>

// A white card with a thin light border and rounded corners, as the settings tabs draw their
// sections.
class SettingsCard : public QFrame {
    Q_OBJECT
public:
    explicit SettingsCard(QWidget* parent = nullptr, int radius = 12);
};
