#pragma once

#include "controllers/read_back_step.h"
#include "controllers/settings/save_words.h"
#include "controllers/write_doubt.h"
#include "platform/controller.h"
#include "repo/settings/currency_settings_repository.h"
#include "repo/settings/timezone_settings_repository.h"
#include "repo/settings/update_currency_settings_repository.h"
#include "repo/settings/update_timezone_settings_repository.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <optional>

// The business's time zone and currency: the zones offered (those of a fixed table that the
// time-zone database knows), the currencies offered, the chosen values, their load from the shop
// settings record and the save of each one on its own. Outcomes are told in snackbars titled
// "Settings". Registered for the settings page by whoever needs it first.
class TimezoneCurrencyController : public Controller {
    Q_OBJECT
public:
    struct CurrencyOption {
        QString code;
        QString name;
        QString symbol;
        // "NGN – Nigerian Naira"
        QString label() const;
    };
    struct ZoneOption {
        QString id;
        QString name;  // empty: "Central European Time - " and the city
    };

    static const QList<CurrencyOption>& currencies();
    static const QList<ZoneOption>& zones();

    explicit TimezoneCurrencyController(QObject* parent = nullptr);

    // The registered controller, or a new one registered for the current page.
    static TimezoneCurrencyController* findOrRegister();

    void onInit() override;

    bool isLoading() const { return m_isLoading; }
    bool isSavingTimezone() const { return m_isSavingTimezone; }
    bool isSavingCurrency() const { return m_isSavingCurrency; }
    const QString& selectedTimezoneId() const { return m_selectedTimezoneId; }
    bool isTimezoneExpanded() const { return m_isTimezoneExpanded; }
    bool isCurrencyExpanded() const { return m_isCurrencyExpanded; }
    const QStringList& timezoneIds() const { return m_timezoneIds; }
    const QString& currencyCode() const { return m_currencyCode; }
    const QString& currencySymbol() const { return m_currencySymbol; }

    QCoro::Task<void> fetchSettings();
    void setTimezoneId(const std::optional<QString>& id);
    void setCurrencyCode(const std::optional<QString>& code);
    void toggleTimezone();
    void toggleCurrency();
    // Each sends its choice. After a save of it whose answer was lost, each reads the setting
    // first and sends nothing when the server holds the choice already.
    QCoro::Task<void> saveTimezone();
    QCoro::Task<void> saveCurrency();

    // "(GMT +01:00) West Africa Time - Lagos" with the offset in effect at `at`; the identifier
    // with blanks for "_" when the database does not know it.
    static QString buildTimezoneLabel(const QString& id,
                                      const QDateTime& at = QDateTime::currentDateTimeUtc());
    static QString _prettyTimezoneName(const QString& id);
    static QString _cityFromId(const QString& id);
    static QString _normalizeTimezoneId(const QString& text);

    // Colours and times of the snackbars.
    static inline const QString kTitle = QStringLiteral("Settings");

Q_SIGNALS:
    void changed();

private:
    // Sets the code and the table's symbol for it; a code the table lacks keeps `otherSymbol`
    // (the server's), so that a save never overwrites the business's symbol with another's.
    void _applyCurrency(const QString& code, const QString& otherSymbol);
    void notify();
    // The save of one of the two settings, kept in doubt under `key` and told in `words` (the
    // earlier save found stored shows `shown`), until its outcome is told: leaving the page
    // meanwhile asks first.
    ReadBackStep savePress(const SaveWords& words, const QString& key, const QString& shown);

    CurrencySettingsRepository m_currencyRepo;
    UpdateCurrencySettingsRepository m_updateCurrencyRepo;
    TimezoneSettingsRepository m_timezoneRepo;
    UpdateTimezoneSettingsRepository m_updateTimezoneRepo;

    bool m_isLoading = false;
    bool m_isSavingTimezone = false;
    bool m_isSavingCurrency = false;
    QString m_selectedTimezoneId = QStringLiteral("Africa/Lagos");
    bool m_isTimezoneExpanded = false;
    bool m_isCurrencyExpanded = true;
    QStringList m_timezoneIds;
    QString m_currencyCode = QStringLiteral("NGN");
    QString m_currencySymbol = QStringLiteral("\u20A6");
    // Saves whose answer was lost, each under its own key: the next press of that save reads the
    // setting first.
    WriteDoubt m_doubt;
    SaveWords m_timezoneWords{{QStringLiteral("the time zone"), QStringLiteral("time zone change"),
                               QStringLiteral("Save changes")}};
    SaveWords m_currencyWords{{QStringLiteral("the currency"), QStringLiteral("currency change"),
                               QStringLiteral("Save changes")}};
};
