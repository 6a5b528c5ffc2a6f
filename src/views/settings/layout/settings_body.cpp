#include "views/settings/layout/settings_body.h"

#include "custom/widgets/app_color.h"
#include "custom/widgets/app_padding.h"
#include "custom/widgets/kit_font.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

SettingsBody::SettingsBody(QWidget* tabBody, bool showTitle, QWidget* parent) : QWidget(parent), m_tabBody(tabBody) {
    setObjectName(QStringLiteral("settingsBody"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, AppColor::bgcolor);
    setPalette(pal);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* inner = new QWidget();
    inner->setAutoFillBackground(false);
    scroll->setWidget(inner);
    outer->addWidget(scroll);

    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(AppPadding::pagePadding);
    column->setSpacing(16);
    if (showTitle) {
        auto* title = new QLabel(QStringLiteral("Settings"), inner);
        title->setObjectName(QStringLiteral("settingsTitle"));
        title->setFont(KitFont::plexSans(24, QFont::DemiBold));
        title->setStyleSheet(QStringLiteral("color: #101828;"));
        column->addWidget(title);
    }

    // The tab strip; "Product Category" is the only tab so far.
    auto* strip = new QWidget(inner);
    auto* stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(0, 0, 0, 0);
    auto* tab = new QPushButton(QStringLiteral("Product Category"), strip);
    tab->setObjectName(QStringLiteral("settingsTabProductCategory"));
    tab->setCheckable(true);
    tab->setChecked(true);
    tab->setFont(KitFont::plexSans(14, QFont::Medium));
    tab->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: #667085; border: none;"
                                      " border-bottom: 2px solid transparent; padding: 8px 4px; }"
                                      "QPushButton:checked { color: %1; border-bottom: 2px solid %1; }")
                           .arg(AppColor::primaryColor.name()));
    stripRow->addWidget(tab);
    stripRow->addStretch(1);
    column->addWidget(strip);

    tabBody->setParent(inner);
    column->addWidget(tabBody);
    column->addStretch(1);
}
