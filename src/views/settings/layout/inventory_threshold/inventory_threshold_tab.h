#pragma once

#include "controllers/settings/inventory_threshold_controller.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class FillButton;
class QAbstractButton;
class QLabel;
class SettingsDropdown;

// The "Inventory Threshold" tab: the low-stock threshold chosen from a drop-down, the three
// "Notify" choices, and "Save Changes" in a card of its own. Its controls wait while the
// threshold loads or saves.
class InventoryThresholdTab : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Desktop, Tablet, Mobile };

    explicit InventoryThresholdTab(Kind kind, QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }
    InventoryThresholdController* controller() const { return m_controller; }
    SettingsDropdown* thresholdField() const { return m_threshold; }
    // "Super Admin", "Manager", "Cashier".
    QList<QAbstractButton*> roleChecks() const { return m_checks; }
    FillButton* saveButton() const { return m_save; }
    QWidget* loadingMark() const { return m_loadingMark; }
    QWidget* formCard() const { return m_formCard; }

private:
    void refresh();

    Kind m_kind;
    QPointer<InventoryThresholdController> m_controller;
    QWidget* m_formCard;
    QWidget* m_buttonCard;
    QWidget* m_loadingMark;
    SettingsDropdown* m_threshold;
    QList<QAbstractButton*> m_checks;
    FillButton* m_save;
};
