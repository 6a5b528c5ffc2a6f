/*
 * Keeps one number in step with the server: it is read at registration, picked from a list and
 * written back on save(). Values from the server enter through readThreshold() and adopt(), which
 * extend the list where needed, while the user's pick passes setThreshold(), which accepts listed
 * values only. The loading and saving flags together close canSave(), so a save starts neither
 * during the first read nor during another save. Both coroutines check after each wait that the
 * controller still exists.
 */
#include "controllers/settings/inventory_threshold_controller.h"

#include "controllers/read_back_step.h"
#include "models/model_json.h"
#include "platform/registry.h"
#include "platform/user_notices.h"
#include "utils/error_text.h"

#include <QPointer>

#include <algorithm>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kThresholdTitle = u"Inventory Threshold"_s;
}  // namespace

InventoryThresholdController::InventoryThresholdController(QObject* parent) : Controller(parent) {}

InventoryThresholdController* InventoryThresholdController::findOrRegister() {
    return Registry::instance().findOrPut<InventoryThresholdController>(
        [] { return new InventoryThresholdController(); }, Registry::Lifetime::RouteScoped);
}

void InventoryThresholdController::onInit() {
    // The task is not awaited: the call returns at its first suspension, and the read reports its
    // own failures, so nothing here has to handle them.
    fetchSettings();
}

std::optional<int> InventoryThresholdController::readThreshold(const QJsonValue& value) {
    // A whole JSON number counts whatever way it was written (7 or 7.0): the reader keeps no
    // difference, and the server's 7.0 is its threshold 7.
    const auto whole = ModelJson::wholeNumber(value);
    // The range is tested before the cast, which would otherwise change the number: 3000000000
    // lies above the int maximum of 2147483647 and gives no value.
    if (!whole || *whole < std::numeric_limits<int>::min() ||
        *whole > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*whole);
}

void InventoryThresholdController::adopt(int threshold) {
    m_threshold = threshold;
    // With the options 1 to 10, a server value of 12 is appended and becomes the eleventh entry,
    // while 0 is sorted to the front. No signal is sent here; both callers emit changed() when
    // they finish.
    if (!m_thresholdOptions.contains(threshold)) {
        m_thresholdOptions.append(threshold);
        std::sort(m_thresholdOptions.begin(), m_thresholdOptions.end());
    }
}

void InventoryThresholdController::setThreshold(int threshold) {
    // A value outside the list is ignored without a signal, which keeps the chosen threshold among
    // the options.
    if (!m_thresholdOptions.contains(threshold)) return;
    m_threshold = threshold;
    Q_EMIT changed();
}

void InventoryThresholdController::setNotifySuperAdmin(bool on) {
    m_notifySuperAdmin = on;
    Q_EMIT changed();
}

void InventoryThresholdController::setNotifyManager(bool on) {
    m_notifyManager = on;
    Q_EMIT changed();
}

void InventoryThresholdController::setNotifyCashier(bool on) {
    m_notifyCashier = on;
    Q_EMIT changed();
}

QCoro::Task<void> InventoryThresholdController::fetchSettings() {
    QPointer<InventoryThresholdController> self(this);
    m_isLoading = true;
    Q_EMIT changed();
    try {
        const QJsonObject record = co_await m_thresholdRepository.fetchInventoryThreshold();
        if (!self) co_return;
        // A missing or unreadable value is passed over, so the threshold held before stays, at
        // first the default 5.
        if (const auto value = readThreshold(record.value("low_stock_threshold"_L1))) adopt(*value);
    } catch (const std::exception& e) {
        if (!self) co_return;
        UserNotices::tell(NoticeLook::refused, kThresholdTitle, ErrorText::of(e));
    }
    // Reached after a failed read as well, so saving opens again with the threshold that was held
    // before.
    m_isLoading = false;
    Q_EMIT changed();
}

QCoro::Task<void> InventoryThresholdController::save() {
    if (!canSave()) co_return;
    QPointer<InventoryThresholdController> self(this);
    m_isSaving = true;
    Q_EMIT changed();
    // Taken once, so the request, the comparison with the server's record and the notice all speak
    // of the same number, even if another is picked during the waits.
    const int wanted = m_threshold;
    // Until its outcome is told: leaving the page meanwhile asks first.
    ReadBackStep press(
        {.kind = WritesOnTheirWay::Kind::Settings,
         .owner = this,
         .told = {u"the low-stock threshold"_s, u"saved"_s},
         .fromPage = true,
         .doubt = &m_doubt},
        m_words.tells({NoticeLook::saved, kThresholdTitle, {}},
                      {NoticeLook::refused, kThresholdTitle, {}}, QString::number(wanted)));
    // After a save whose answer was lost, the server's threshold decides whether this one goes.
    const ReadBackStep::Reading<QJsonObject> reading{
        .read = [this] { return m_thresholdRepository.fetchInventoryThreshold(); },
        .isDone =
            [wanted](const QJsonObject& record) {
                // An unreadable value compares unequal to any number, so it never counts as the
                // save already made.
                return readThreshold(record.value("low_stock_threshold"_L1)) == wanted;
            }};
    const ReadBackStep::Found found = co_await press.readFirst(reading);
    if (!self) co_return;
    // When the reading ends the matter, the request is skipped, but control still reaches the
    // lines below that lower the saving flag.
    if (ReadBackStep::goesOn(found)) {
        const auto written =
            co_await press.run(m_updateRepository.updateInventoryThreshold(wanted));
        if (!self) co_return;
        if (written.outcome.isStored()) {
            // The value is dereferenced only inside the stored branch.
            const QJsonObject& answer = *written.value;
            // The server's answer has the last word: if 12 was sent and the answer says 10, the
            // form shows 10. An answer without a readable threshold leaves the choice alone.
            if (const auto value = readThreshold(answer.value("low_stock_threshold"_L1)))
                adopt(*value);
            // A missing message or one that is not text becomes an empty string, and it gets the
            // standard wording just as a blank one does.
            const QString message = answer.value("message"_L1).toString();
            UserNotices::tell(NoticeLook::saved, kThresholdTitle,
                              message.trimmed().isEmpty() ? u"Saved successfully"_s : message);
        }
    }
    m_isSaving = false;
    Q_EMIT changed();
}
