#pragma once

#include "controllers/settings/timezone_currency_controller.h"

#include <QPointer>
#include <QWidget>

class FillButton;
class QAbstractButton;
class QLabel;
class SettingsDropdown;

// The "Timezone & Currency Setup" tab: two sections that open one at a time, each with its
// drop-down and its own "Save changes"; the currency section also shows the chosen currency's
// symbol. While the controller loads, a loading card stands in their place.
class TimezoneCurrencyTab : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Desktop, Tablet, Mobile };

    explicit TimezoneCurrencyTab(Kind kind, QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }
    TimezoneCurrencyController* controller() const { return m_controller; }
    QWidget* loadingCard() const { return m_loading; }
    QAbstractButton* timezoneHeader() const { return m_zoneHeader; }
    QAbstractButton* currencyHeader() const { return m_currencyHeader; }
    QWidget* timezoneBody() const { return m_zoneBody; }
    QWidget* currencyBody() const { return m_currencyBody; }
    SettingsDropdown* timezoneField() const { return m_zoneField; }
    SettingsDropdown* currencyField() const { return m_currencyField; }
    QLabel* symbolField() const { return m_symbol; }
    FillButton* timezoneSave() const { return m_zoneSave; }
    FillButton* currencySave() const { return m_currencySave; }

private:
    void refresh();

    Kind m_kind;
    QPointer<TimezoneCurrencyController> m_controller;
    QWidget* m_loading;
    QWidget* m_sections;
    QAbstractButton* m_zoneHeader;
    QAbstractButton* m_currencyHeader;
    QWidget* m_zoneBody;
    QWidget* m_currencyBody;
    SettingsDropdown* m_zoneField;
    SettingsDropdown* m_currencyField;
    QLabel* m_symbol;
    FillButton* m_zoneSave;
    FillButton* m_currencySave;
};
