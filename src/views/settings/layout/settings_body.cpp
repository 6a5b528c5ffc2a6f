/*
 * Builds the settings page: a title above a card that holds a row of tab buttons, a divider and
 * the view of the chosen tab. A click only tells the controller; its change signal then leads to
 * `showTab`, which marks the button and swaps the view. The buttons are kept in the order of
 * `SettingsController::tabs()`, and lookups between tab and button rely on that shared order.
 */
#include "views/settings/layout/settings_body.h"

#include "custom/widgets/app_color.h"
#include "custom/widgets/app_padding.h"
#include "custom/widgets/common_pieces.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/sideways_strip.h"
#include "views/settings/widgets/page_kit.h"
#include "views/settings/widgets/settings_card.h"
#include "views/settings/widgets/top_tab.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

// The view factory is called before this constructor returns, through `showTab`, so it must be
// ready to use when passed in. A null controller is accepted: the page opens on the business
// profile and clicks do nothing.
SettingsBody::SettingsBody(Kind kind, SettingsController* controller, ViewFactory makeView,
                           QWidget* parent)
    : QWidget(parent), m_kind(kind), m_controller(controller), m_makeView(std::move(makeView)) {
    setObjectName(QStringLiteral("settingsBody"));
    CommonPieces::paintBackground(this, AppColor::bgcolor);
    const int gap = kind == Kind::Mobile ? 14 : 18;

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    const PageKit::ScrollColumn scroll = PageKit::scrollColumn(this);
    scroll.area->setObjectName(QStringLiteral("settingsScroll"));
    outer->addWidget(scroll.area);
    QWidget* inner = scroll.area->widget();
    QVBoxLayout* column = scroll.column;
    column->setContentsMargins(AppPadding::pagePadding);
    column->setSpacing(16);
    auto* title = new QLabel(QStringLiteral("Settings"), inner);
    title->setObjectName(QStringLiteral("settingsTitle"));
    title->setFont(KitFont::plexSans(24, QFont::DemiBold));
    title->setStyleSheet(QStringLiteral("color: #101828;"));
    column->addWidget(title);

    m_card = new SettingsCard(inner);
    m_card->setObjectName(QStringLiteral("settingsCard"));
    m_cardColumn = new QVBoxLayout(m_card);
    m_cardColumn->setContentsMargins(gap, gap, gap, gap);
    // No automatic spacing: the only space between the divider and the view is the `gap` added
    // below.
    m_cardColumn->setSpacing(0);
    column->addWidget(m_card);
    column->addStretch(1);

    // The tab row scrolls sideways when the card is narrower than it.
    auto* row = new QWidget();
    row->setObjectName(QStringLiteral("settingsTabRow"));
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(gap);
    const SettingsTab selected =
        controller ? controller->selectedTab() : SettingsTab::businessProfile;
    // Appending in `tabs()` order is what lets a tab's index there find its button in `m_tabs`.
    for (SettingsTab tab : SettingsController::tabs()) {
        auto* button = new TopTab(SettingsController::label(tab), tab == selected, row);
        button->setObjectName(objectNameOf(tab));
        connect(button, &QAbstractButton::clicked, this, [this, tab] {
            if (m_controller) m_controller->setTab(tab);
        });
        rowLayout->addWidget(button);
        m_tabs.append(button);
    }
    rowLayout->addStretch(1);
    // The row's width is measured here, after the buttons are in, since the hint of an empty row
    // would leave them out.
    m_rowScroller =
        new SidewaysStrip(row, row->sizeHint().width(), SidewaysStrip::Height::Content, m_card);
    // The card's white shows through.
    row->setAutoFillBackground(false);
    m_rowScroller->setObjectName(QStringLiteral("settingsTabRowScroll"));
    m_cardColumn->addWidget(m_rowScroller);

    auto* divider = new QFrame(m_card);
    divider->setObjectName(QStringLiteral("settingsTabDivider"));
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: #F2F2F2; border: none;"));
    m_cardColumn->addWidget(divider);
    m_cardColumn->addSpacing(gap);

    // Connecting brings only later changes, so the starting tab is shown by a direct call. That
    // call needs the card column and the strip made above.
    if (controller)
        connect(controller, &SettingsController::selectedTabChanged, this, &SettingsBody::showTab);
    showTab(selected);
}

QString SettingsBody::objectNameOf(SettingsTab tab) {
    switch (tab) {
        case SettingsTab::businessProfile:
            return QStringLiteral("settingsTabBusinessProfile");
        case SettingsTab::productCategory:
            return QStringLiteral("settingsTabProductCategory");
        case SettingsTab::timezoneCurrency:
            return QStringLiteral("settingsTabTimezoneCurrency");
        case SettingsTab::changePassword:
            return QStringLiteral("settingsTabChangePassword");
        case SettingsTab::inventoryThreshold:
            break;
    }
    return QStringLiteral("settingsTabInventoryThreshold");
}

// Gives null for a tab that isn't in `tabs()` or has no button yet.
TopTab* SettingsBody::tabButton(SettingsTab tab) const {
    const int index = int(SettingsController::tabs().indexOf(tab));
    return index >= 0 ? m_tabs.value(index) : nullptr;
}

void SettingsBody::showTab(SettingsTab tab) {
    const QList<SettingsTab> all = SettingsController::tabs();
    for (int i = 0; i < m_tabs.size(); ++i) m_tabs.at(i)->setSelected(all.at(i) == tab);
    // The chosen tab stays in sight in a row narrower than its tabs.
    // Once the row has its size: the first tab from the start, any other with some room around it.
    QTimer::singleShot(0, this, [this, tab] {
        if (TopTab* chosen = tabButton(tab))
            m_rowScroller->ensureWidgetVisible(
                chosen, tab == SettingsController::tabs().first() ? 0 : 24, 0);
    });
    QWidget* view = m_makeView(tab);
    m_view = view;
    if (m_kind == Kind::Tablet) {
        // The first view creates the strip; later ones only replace its content, so the strip
        // keeps its place in the card column.
        if (!m_viewScroller) {
            m_viewScroller =
                new SidewaysStrip(view, kTabletViewWidth, SidewaysStrip::Height::Content, m_card);
            m_cardColumn->addWidget(m_viewScroller);
        } else {
            m_viewScroller->setContent(view);
        }
        // Repeated for each view, after it enters the strip, because a Qt scroll area turns
        // background filling on for the widget it is given.
        view->setAutoFillBackground(false);
        return;
    }
    // The strip, the divider and the spacing hold places 0 to 2, so the view is at 3. On the first
    // call the count is 3 and nothing is taken. Adding another item above the view means changing
    // this index.
    if (QLayoutItem* old = m_cardColumn->count() > 3 ? m_cardColumn->takeAt(3) : nullptr) {
        if (QWidget* w = old->widget()) {
            // `deleteLater` leaves the old view alive until the event loop runs, so it is hidden
            // now to keep it from showing along with the new one.
            w->hide();
            w->deleteLater();
        }
        // `takeAt` hands over the layout item, which doesn't own its widget, so the two are freed
        // separately.
        delete old;
    }
    view->setParent(m_card);
    m_cardColumn->addWidget(view);
}
