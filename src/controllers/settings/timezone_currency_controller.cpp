/*
 * Loads the business's time zone and currency with two reads that run side by side, holds the
 * chosen values, and writes each one back on its own. Fetched text passes through
 * _normalizeTimezoneId and _applyCurrency before it reaches the members, which the saves then send
 * and compare. A save copies its choice first, lets a ReadBackStep decide whether the write goes
 * out, and then takes over what the server stored. Every coroutine here checks its QPointer after
 * an await before it touches a member, and changed() tells listeners to read the getters again.
 */
#include "controllers/settings/timezone_currency_controller.h"

#include "controllers/read_back_step.h"
#include "platform/registry.h"
#include "platform/user_notices.h"
#include "services/time_zones.h"
#include "utils/error_text.h"

#include <QPointer>

#include <cstdlib>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {
// One read of the load: its answer, or its failure and when it failed among the two.
struct Outcome {
    // Empty when the read threw, so it may be dereferenced only when the load counted no failure.
    std::optional<QJsonObject> value;
    QString error;
    // Stays 0 when the read did not fail.
    int failedAs = 0;  // 1: the first failure of the load, 2: the second
};

// Turns a thrown std::exception into data, so that a failure of one read does not stop the load
// from awaiting the other. The outcome and the counter are held by shared pointers in the
// coroutine's own frame, so writing to them stays valid even after the controller is gone.
QCoro::Task<void> capture(QCoro::Task<QJsonObject> read, std::shared_ptr<Outcome> out,
                          std::shared_ptr<int> failures) {
    try {
        out->value = co_await std::move(read);
    } catch (const std::exception& e) {
        out->error = ErrorText::of(e);
        // Counted up before it is stored: if the zone read fails first and the currency read
        // later, the zone gets 1 and the currency 2.
        out->failedAs = ++*failures;
    }
}

// The keys of the two saves in the controller's WriteDoubt.
const QString kZoneSave = u"timezone"_s;
const QString kCurrencySave = u"currency"_s;

// These zones have an empty name in zones(), and _prettyTimezoneName builds theirs from the city.
// A zone added to the table without a name must be added here too, or its label ends after the
// offset.
bool centralEuropean(const QString& id) {
    static const QStringList group{u"Europe/Paris"_s, u"Europe/Berlin"_s, u"Europe/Madrid"_s,
                                   u"Europe/Rome"_s, u"Europe/Amsterdam"_s};
    return group.contains(id);
}
}  // namespace

QString TimezoneCurrencyController::CurrencyOption::label() const {
    return code + u" \u2013 "_s + name;
}

// Codes are unique but symbols are not: "$" stands for USD, CAD and AUD. The order therefore
// matters to fetchSettings, which takes the first match when it has only a symbol to go by.
const QList<TimezoneCurrencyController::CurrencyOption>& TimezoneCurrencyController::currencies() {
    static const QList<CurrencyOption> table{
        {u"NGN"_s, u"Nigerian Naira"_s, u"\u20A6"_s},
        {u"USD"_s, u"United States Dollar"_s, u"$"_s},
        {u"GBP"_s, u"British Pound"_s, u"\u00A3"_s},
        {u"EUR"_s, u"Euro"_s, u"\u20AC"_s},
        {u"GHS"_s, u"Ghanaian Cedi"_s, u"\u20B5"_s},
        {u"KES"_s, u"Kenyan Shilling"_s, u"KSh"_s},
        {u"ZAR"_s, u"South African Rand"_s, u"R"_s},
        {u"CAD"_s, u"Canadian Dollar"_s, u"$"_s},
        {u"AUD"_s, u"Australian Dollar"_s, u"$"_s},
        {u"AED"_s, u"UAE Dirham"_s, u"\u062F.\u0625"_s},
        {u"SAR"_s, u"Saudi Riyal"_s, u"\uFDFC"_s},
    };
    return table;
}

// The order carries over to m_timezoneIds, whose first entry is the fallback selection in onInit.
const QList<TimezoneCurrencyController::ZoneOption>& TimezoneCurrencyController::zones() {
    static const QList<ZoneOption> table{
        {u"Africa/Lagos"_s, u"West Africa Time - Lagos"_s},
        {u"Africa/Accra"_s, u"Greenwich Mean Time - Accra"_s},
        {u"Africa/Nairobi"_s, u"East Africa Time - Nairobi"_s},
        {u"Africa/Cairo"_s, u"Eastern European Time - Cairo"_s},
        {u"Africa/Johannesburg"_s, u"South Africa Standard Time - Johannesburg"_s},
        {u"Africa/Casablanca"_s, u"Western European Time - Casablanca"_s},
        {u"Europe/London"_s, u"Greenwich Mean Time - London"_s},
        {u"Europe/Paris"_s, {}},
        {u"Europe/Berlin"_s, {}},
        {u"Europe/Madrid"_s, {}},
        {u"Europe/Rome"_s, {}},
        {u"Europe/Amsterdam"_s, {}},
        {u"Europe/Moscow"_s, u"Moscow Standard Time - Moscow"_s},
        {u"America/New_York"_s, u"Eastern Time - New York"_s},
        {u"America/Chicago"_s, u"Central Time - Chicago"_s},
        {u"America/Denver"_s, u"Mountain Time - Denver"_s},
        {u"America/Los_Angeles"_s, u"Pacific Time - Los Angeles"_s},
        {u"America/Toronto"_s, u"Eastern Time - Toronto"_s},
        {u"America/Mexico_City"_s, u"Central Time - Mexico City"_s},
        {u"America/Sao_Paulo"_s, u"Brasilia Time - Sao Paulo"_s},
        {u"Asia/Dubai"_s, u"Gulf Standard Time - Dubai"_s},
        {u"Asia/Riyadh"_s, u"Arabia Standard Time - Riyadh"_s},
        {u"Asia/Kolkata"_s, u"India Standard Time - Kolkata"_s},
        {u"Asia/Shanghai"_s, u"China Standard Time - Shanghai"_s},
        {u"Asia/Tokyo"_s, u"Japan Standard Time - Tokyo"_s},
        {u"Asia/Singapore"_s, u"Singapore Standard Time - Singapore"_s},
        {u"Asia/Hong_Kong"_s, u"Hong Kong Time - Hong Kong"_s},
        {u"Australia/Sydney"_s, u"Australian Eastern Time - Sydney"_s},
        {u"Australia/Melbourne"_s, u"Australian Eastern Time - Melbourne"_s},
        {u"Pacific/Auckland"_s, u"New Zealand Time - Auckland"_s},
    };
    return table;
}

TimezoneCurrencyController::TimezoneCurrencyController(QObject* parent) : Controller(parent) {}

TimezoneCurrencyController* TimezoneCurrencyController::findOrRegister() {
    return Registry::instance().findOrPut<TimezoneCurrencyController>(
        [] { return new TimezoneCurrencyController(); }, Registry::Lifetime::RouteScoped);
}

// Settles a usable selection before the load starts, since the getters can be read while the
// answers are still on their way.
void TimezoneCurrencyController::onInit() {
    m_timezoneIds.clear();
    for (const ZoneOption& zone : zones())
        if (TimeZones::isKnown(zone.id.toUtf8())) m_timezoneIds.append(zone.id);
    // With no known zone at all the list is empty and first() would be invalid, hence the fixed
    // identifier.
    if (!TimeZones::isKnown(m_selectedTimezoneId.toUtf8()))
        m_selectedTimezoneId = m_timezoneIds.isEmpty() ? u"Africa/Lagos"_s : m_timezoneIds.first();
    // Replaces the symbol with the table's one for the current code, so the two agree from the
    // start.
    _applyCurrency(m_currencyCode, m_currencySymbol);
    // A QCoro task starts when it is called and runs on when the returned object is dropped, so
    // onInit does not wait for the load.
    fetchSettings();
}

void TimezoneCurrencyController::notify() {
    Q_EMIT changed();
}

// A call during a running load returns at once and does not wait for that load. The two answers
// are applied together or not at all: if either read fails, both selections stay as they were.
QCoro::Task<void> TimezoneCurrencyController::fetchSettings() {
    if (m_isLoading) co_return;
    m_isLoading = true;
    notify();
    QPointer<TimezoneCurrencyController> self(this);
    auto currency = std::make_shared<Outcome>();
    auto zone = std::make_shared<Outcome>();
    auto failures = std::make_shared<int>(0);
    // Both reads are under way before either is awaited.
    QCoro::Task<void> currencyRead =
        capture(m_currencyRepo.fetchCurrencySettings(), currency, failures);
    QCoro::Task<void> zoneRead = capture(m_timezoneRepo.fetchTimezoneSettings(), zone, failures);
    // The order of these two awaits does not decide which failure is told; failedAs recorded that
    // when each read ended.
    co_await std::move(currencyRead);
    co_await std::move(zoneRead);
    if (!self) co_return;

    // With a failure counted, exactly one outcome carries 1, so if it is not the currency's it is
    // the zone's. One message is shown even when both reads failed.
    if (*failures > 0) {
        UserNotices::tell(NoticeLook::failedRoundLong, kTitle,
                          currency->failedAs == 1 ? currency->error : zone->error);
    } else {
        // No failure was counted, so both outcomes hold a value.
        const QString code = currency->value->value("currency_code"_L1).toString();
        const QString symbol = currency->value->value("currency_symbol"_L1).toString();
        if (!code.isEmpty()) {
            _applyCurrency(code, symbol);
        } else if (!symbol.isEmpty()) {
            for (const CurrencyOption& option : currencies()) {
                if (option.symbol == symbol) {
                    _applyCurrency(option.code, symbol);
                    break;
                }
            }
        }
        const QString timezone = zone->value->value("timezone"_L1).toString();
        if (!timezone.isEmpty()) {
            const QString id = _normalizeTimezoneId(timezone);
            // The test is against the time-zone database, not the offered list, so a known zone
            // outside zones() is kept as the selection. An unknown one leaves the earlier
            // selection.
            if (TimeZones::isKnown(id.toUtf8())) m_selectedTimezoneId = id;
        }
    }
    m_isLoading = false;
    notify();
}

// No value means nothing was picked and changes nothing. The identifier is taken as given, without
// a check against the database.
void TimezoneCurrencyController::setTimezoneId(const std::optional<QString>& id) {
    if (!id) return;
    m_selectedTimezoneId = *id;
    notify();
}

// Passes the present symbol as the fallback: picking EUR brings its own symbol from the table,
// while a code outside the table keeps the symbol held now.
void TimezoneCurrencyController::setCurrencyCode(const std::optional<QString>& code) {
    if (!code) return;
    _applyCurrency(*code, m_currencySymbol);
    notify();
}

// Opening one section closes the other, so the two toggles never leave both open; closing one
// leaves both closed.
void TimezoneCurrencyController::toggleTimezone() {
    m_isTimezoneExpanded = !m_isTimezoneExpanded;
    if (m_isTimezoneExpanded) m_isCurrencyExpanded = false;
    notify();
}

void TimezoneCurrencyController::toggleCurrency() {
    m_isCurrencyExpanded = !m_isCurrencyExpanded;
    if (m_isCurrencyExpanded) m_isTimezoneExpanded = false;
    notify();
}

QCoro::Task<void> TimezoneCurrencyController::saveTimezone() {
    if (m_isSavingTimezone) co_return;
    m_isSavingTimezone = true;
    notify();
    QPointer<TimezoneCurrencyController> self(this);
    // Copied once, so that a new pick made while the save is waiting cannot change what is
    // compared, sent and named in the messages.
    const QString sent = m_selectedTimezoneId;
    ReadBackStep press = savePress(m_timezoneWords, kZoneSave, buildTimezoneLabel(sent));
    // After a save whose answer was lost, the server's time zone decides whether this one goes.
    const ReadBackStep::Reading<QJsonObject> reading{
        .read = [this] { return m_timezoneRepo.fetchTimezoneSettings(); },
        .isDone =
            [sent](const QJsonObject& record) {
                // The server's text is normalized as in fetchSettings, so " utc " counts as equal
                // to a sent "UTC".
                return _normalizeTimezoneId(record.value("timezone"_L1).toString()) == sent;
            }};
    const ReadBackStep::Found found = co_await press.readFirst(reading);
    if (!self) co_return;
    if (ReadBackStep::goesOn(found)) {
        const auto written = co_await press.run(m_updateTimezoneRepo.updateTimezoneSettings(sent));
        if (!self) co_return;
        if (written.outcome.isStored()) {
            const QString stored = written.value->value("timezone"_L1).toString();
            // The server's identifier becomes the selection; an answer without one leaves the
            // selection alone.
            if (!stored.isEmpty()) m_selectedTimezoneId = stored;
            UserNotices::tell(NoticeLook::savedRound, kTitle,
                              written.value->value("message"_L1).toString());
        }
    }
    // Reached as well when nothing was sent or the write was not stored, so that the next press is
    // not turned away by the guard at the top.
    m_isSavingTimezone = false;
    notify();
}

QCoro::Task<void> TimezoneCurrencyController::saveCurrency() {
    if (m_isSavingCurrency) co_return;
    m_isSavingCurrency = true;
    notify();
    QPointer<TimezoneCurrencyController> self(this);
    const QString code = m_currencyCode;
    const QString symbol = m_currencySymbol;
    // A code outside the table is shown bare; "NGN" becomes its full label.
    QString shown = code;
    for (const CurrencyOption& option : currencies())
        if (option.code == code) shown = option.label();
    ReadBackStep press = savePress(m_currencyWords, kCurrencySave, shown);
    // After a save whose answer was lost, the server's currency decides whether this one goes.
    const ReadBackStep::Reading<QJsonObject> reading{
        .read = [this] { return m_currencyRepo.fetchCurrencySettings(); },
        .isDone =
            [code, symbol](const QJsonObject& record) {
                // Code and symbol must both match. The same code with a different symbol on the
                // server does not count as saved already.
                return record.value("currency_code"_L1).toString() == code &&
                       record.value("currency_symbol"_L1).toString() == symbol;
            }};
    const ReadBackStep::Found found = co_await press.readFirst(reading);
    if (!self) co_return;
    if (ReadBackStep::goesOn(found)) {
        const auto written =
            co_await press.run(m_updateCurrencyRepo.updateCurrencySettings(code, symbol));
        if (!self) co_return;
        if (written.outcome.isStored()) {
            const QJsonObject& answer = *written.value;
            const QString storedCode = answer.value("currency_code"_L1).toString();
            const QString storedSymbol = answer.value("currency_symbol"_L1).toString();
            // A field missing from the answer falls back to what was sent. For a code in the table
            // _applyCurrency uses the table's symbol, so the stored symbol matters only for other
            // codes.
            _applyCurrency(storedCode.isEmpty() ? code : storedCode,
                           storedSymbol.isEmpty() ? symbol : storedSymbol);
            UserNotices::tell(NoticeLook::savedRound, kTitle,
                              answer.value("message"_L1).toString());
        }
    }
    m_isSavingCurrency = false;
    notify();
}

// Both saves share m_doubt and are told apart by the key, so a lost answer to one does not make
// the other read first.
ReadBackStep TimezoneCurrencyController::savePress(const SaveWords& words, const QString& key,
                                                   const QString& shown) {
    return ReadBackStep({.kind = WritesOnTheirWay::Kind::Settings,
                         .owner = this,
                         .told = {words.what(), u"saved"_s},
                         .fromPage = true,
                         .doubt = &m_doubt,
                         .doubtKey = key},
                        words.tells({NoticeLook::savedRound, kTitle, {}},
                                    {NoticeLook::failedRoundLong, kTitle, {}}, shown));
}

// Callers may pass the members themselves, as onInit does: the fallback symbol is read only when
// no table entry matched, before which m_currencySymbol has not been changed.
void TimezoneCurrencyController::_applyCurrency(const QString& code, const QString& otherSymbol) {
    m_currencyCode = code;
    for (const CurrencyOption& option : currencies()) {
        if (option.code == code) {
            m_currencySymbol = option.symbol;
            return;
        }
    }
    m_currencySymbol = otherSymbol;
}

// Offsets are in seconds. For -12600 the magnitude is 12600, giving 12600 / 3600 = 3 hours and 210
// % 60 = 30 minutes, so the label begins "(GMT -03:30)". The sign is taken apart first, as
// dividing a negative number would put a minus into both parts.
QString TimezoneCurrencyController::buildTimezoneLabel(const QString& id, const QDateTime& at) {
    const auto offset = TimeZones::offsetFromUtc(id.toUtf8(), at);
    if (!offset) return QString(id).replace(u'_', u' ');
    const int magnitude = std::abs(*offset);
    const QString sign = *offset < 0 ? u"-"_s : u"+"_s;
    const QString hours = QString::number(magnitude / 3600).rightJustified(2, u'0');
    const QString minutes = QString::number((magnitude / 60) % 60).rightJustified(2, u'0');
    return u"(GMT %1%2:%3) %4"_s.arg(sign, hours, minutes, _prettyTimezoneName(id));
}

// The Central European group is tested before the table because its entries there have empty
// names. "Europe/Paris" gives "Central European Time - Paris"; an identifier found nowhere, such
// as "America/St_Johns", gives "America/St Johns".
QString TimezoneCurrencyController::_prettyTimezoneName(const QString& id) {
    if (id == "UTC"_L1) return u"Coordinated Universal Time"_s;
    if (centralEuropean(id)) return u"Central European Time - "_s + _cityFromId(id);
    for (const ZoneOption& zone : zones())
        if (zone.id == id) return zone.name;
    return QString(id).replace(u'_', u' ');
}

// Takes the part after the last slash: "America/Mexico_City" gives "Mexico City", and an
// identifier without a slash is used whole.
QString TimezoneCurrencyController::_cityFromId(const QString& id) {
    return id.section(u'/', -1).replace(u'_', u' ');
}

// Only UTC has its case corrected; other identifiers are just trimmed, and empty text stays empty.
QString TimezoneCurrencyController::_normalizeTimezoneId(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.compare("UTC"_L1, Qt::CaseInsensitive) == 0 ? u"UTC"_s : trimmed;
}
