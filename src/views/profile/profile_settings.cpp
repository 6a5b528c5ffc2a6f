#include "views/profile/profile_settings.h"

#include "views/placeholder/widget/placeholder_page.h"

#include <QVBoxLayout>

ProfileSettings::ProfileSettings(const AppUser& user, QWidget* parent)
    : QWidget(parent), m_user(user) {
    setObjectName(QStringLiteral("profileSettings"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PlaceholderPage(QStringLiteral("My Profile")));
}
