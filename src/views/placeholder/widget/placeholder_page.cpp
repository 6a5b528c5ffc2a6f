/*
 * Shows a route's name as a centred title, standing in for the page itself. A public route gets
 * the bare title; every other route gets it through Layout, whose three builders each make a fresh
 * title block inside the mobile, tablet or desktop frame.
 */
#include "views/placeholder/widget/placeholder_page.h"

#include "custom/layout/layout.h"
#include "custom/layout/main_page_frame.h"
#include "utils/role_access.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
QWidget* titleBlock(const QString& routeName) {
    auto* body = new QWidget();
    auto* layout = new QVBoxLayout(body);
    auto* title = new QLabel(routeName, body);
    title->setObjectName(QStringLiteral("placeholderTitle"));
    title->setAlignment(Qt::AlignCenter);
    QFont f = title->font();
    f.setPixelSize(24);
    title->setFont(f);
    layout->addWidget(title);
    return body;
}
}  // namespace

PlaceholderPage::PlaceholderPage(const QString& routeName, QWidget* parent)
    : QWidget(parent), m_route(routeName) {
    setObjectName(QStringLiteral("placeholderPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (RoleAccess::isPublicRoute(routeName)) {
        layout->addWidget(titleBlock(routeName));
        return;
    }
    // The builders hold their own copy of the name, so none depends on the constructor's reference
    // parameter still being alive when it runs.
    layout->addWidget(
        new Layout([routeName] { return MainPageFrame::mobile(titleBlock(routeName)); },
                   [routeName] { return MainPageFrame::tablet(titleBlock(routeName)); },
                   [routeName] { return MainPageFrame::desktop(titleBlock(routeName)); }));
}
