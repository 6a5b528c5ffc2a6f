#pragma once

#include "controllers/settings/settings_controller.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class DetailGrid;
class ElidedLabel;
class LetterAvatar;
class QLabel;
class QPushButton;

// The "Business Profile" tab: while the controller reads the profile a loading card; after a
// failure an error card with the message and "Retry"; otherwise the profile card with the photo,
// name, category, "Edit" (which opens the edit screen of the same kind) and the business details.
class BusinessProfileTab : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Desktop, Tablet, Mobile };
    enum class Shown { Loading, Error, Profile };

    BusinessProfileTab(Kind kind, SettingsController* controller, QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }
    Shown shown() const { return m_shown; }
    QString shownName() const;
    QString shownCategory() const;
    QString shownError() const;
    // The value shown under a detail label ("Email", "Phone Number", ...).
    QString detailValue(const QString& label) const;
    LetterAvatar* avatar() const { return m_avatar; }
    QPushButton* editButton() const { return m_edit; }
    QPushButton* retryButton() const { return m_retry; }
    // The detail labels row by row, as they are laid out.
    QList<QStringList> detailRows() const;

    // The trimmed text, "N/A" when blank.
    static QString _displayText(const QString& text);
    // The trimmed location, "N/A" when blank or a whole number (decimal or "0x" hexadecimal).
    static QString _displayLocation(const QString& location);

    // Opens the edit screen of this tab's kind on top of the page.
    void openEdit();

private:
    void refresh();

    Kind m_kind;
    QPointer<SettingsController> m_controller;
    Shown m_shown = Shown::Profile;
    QWidget* m_loading;
    QWidget* m_error;
    QWidget* m_profile;
    QLabel* m_errorMessage;
    QPushButton* m_retry;
    LetterAvatar* m_avatar;
    ElidedLabel* m_name;
    ElidedLabel* m_category;
    QPushButton* m_edit;
    DetailGrid* m_details;
};
