#pragma once

#include "controllers/settings/save_words.h"
#include "controllers/write_doubt.h"
#include "platform/controller.h"
#include "repo/settings/inventory_threshold_repository.h"
#include "repo/settings/update_inventory_threshold_repository.h"

#include <QJsonValue>
#include <QList>

#include <QCoroTask>

#include <optional>

// The business's low-stock threshold: loaded from the shop settings record when registered,
// chosen from a list that always holds it, and saved on request. The "Notify" choices live only
// here. Outcomes are told in snackbars titled "Inventory Threshold".
class InventoryThresholdController : public Controller {
    Q_OBJECT
public:
    explicit InventoryThresholdController(QObject* parent = nullptr);

    // The registered controller, or a new one registered for the current page.
    static InventoryThresholdController* findOrRegister();

    void onInit() override;

    bool isLoading() const { return m_isLoading; }
    bool isSaving() const { return m_isSaving; }
    int threshold() const { return m_threshold; }
    bool notifySuperAdmin() const { return m_notifySuperAdmin; }
    bool notifyManager() const { return m_notifyManager; }
    bool notifyCashier() const { return m_notifyCashier; }
    const QList<int>& thresholdOptions() const { return m_thresholdOptions; }
    bool canSave() const { return !m_isLoading && !m_isSaving; }

    void setThreshold(int threshold);
    void setNotifySuperAdmin(bool on);
    void setNotifyManager(bool on);
    void setNotifyCashier(bool on);

    QCoro::Task<void> fetchSettings();
    // Sends the chosen threshold. After a save whose answer was lost, reads the threshold first
    // and sends nothing when the server holds the chosen one already.
    QCoro::Task<void> save();

    // A threshold value as the server sent it: a whole number (7, 7.0 or the text "12"); none for
    // null, a fraction or any other text.
    static std::optional<int> readThreshold(const QJsonValue& value);

Q_SIGNALS:
    void changed();

private:
    // Takes a value from the server: chosen, and added to the options when they lack it.
    void adopt(int threshold);

    InventoryThresholdRepository m_thresholdRepository;
    UpdateInventoryThresholdRepository m_updateRepository;
    bool m_isLoading = false;
    bool m_isSaving = false;
    int m_threshold = 5;
    bool m_notifySuperAdmin = true;
    bool m_notifyManager = false;
    bool m_notifyCashier = false;
    QList<int> m_thresholdOptions{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // A save whose answer was lost: the next press reads the threshold first.
    WriteDoubt m_doubt;
    SaveWords m_words{{QStringLiteral("the low-stock threshold"),
                       QStringLiteral("low-stock threshold change"),
                       QStringLiteral("Save Changes")}};
};
