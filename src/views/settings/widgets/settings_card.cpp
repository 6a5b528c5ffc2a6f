#include "views/settings/widgets/settings_card.h"

SettingsCard::SettingsCard(QWidget* parent, int radius) : QFrame(parent) {
    setObjectName(QStringLiteral("settingsCard"));
    setAttribute(Qt::WA_StyledBackground, true);
    // Only this frame takes the look: its children keep their own.
    setStyleSheet(
        QStringLiteral(
            "SettingsCard { background: #FFFFFF; border: 1px solid #EAECF0; border-radius: %1px; }")
            .arg(radius));
}
