#pragma once

#include "controllers/profile/own_profile_controller.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <QCoroTask>

class DetailGrid;
class ElidedLabel;
class LetterAvatar;
class QLabel;
class QPushButton;
class TopTab;

// The own-profile page's content: under the heading "Settings", a card with the tabs "Profile"
// and "Change Password", the reload's error banner with "Retry", and the chosen tab: the user's
// picture, name, role, "Edit" and details, or the change-password form.
class ProfileView : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Desktop, Tablet, Mobile };

    ProfileView(Kind kind, OwnProfileController* controller, QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }
    OwnProfileController* controller() const { return m_controller; }
    QList<TopTab*> tabButtons() const { return m_tabs; }
    QWidget* errorBanner() const { return m_banner; }
    QPushButton* retryButton() const { return m_retry; }
    QPushButton* editButton() const { return m_edit; }
    LetterAvatar* avatar() const { return m_avatar; }
    QString shownName() const;
    QString shownRole() const;
    QString shownError() const;
    // The value shown under a detail label ("Full name", "Email", ...).
    QString detailValue(const QString& label) const;
    QList<QStringList> detailRows() const;

    // Opens the edit page of this view's kind and applies what it closes with.
    QCoro::Task<void> _openEdit();

    // "-" when absent or blank, else the trimmed text.
    static QString _safe(const std::optional<QString>& text);

private:
    void refresh();
    void showTab(OwnProfileController::Tab tab);
    QWidget* profileBody();

    Kind m_kind;
    QPointer<OwnProfileController> m_controller;
    QList<TopTab*> m_tabs;
    QWidget* m_card;
    QWidget* m_banner;
    QLabel* m_bannerText;
    QPushButton* m_retry;
    QWidget* m_body = nullptr;
    LetterAvatar* m_avatar = nullptr;
    ElidedLabel* m_name = nullptr;
    ElidedLabel* m_role = nullptr;
    QPushButton* m_edit = nullptr;
    DetailGrid* m_details = nullptr;
};
