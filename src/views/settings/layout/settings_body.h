#pragma once

#include "controllers/settings/settings_controller.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class TopTab;
class SidewaysStrip;
class QVBoxLayout;

// The scrolling body of the settings layouts: the heading "Settings" and one card holding the tab
// row, a divider and the view of the selected tab, which is built anew when the tab changes. The
// tablet's tab view is 1100 wide (or the room there is, when more) and scrolls sideways.
class SettingsBody : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Desktop, Tablet, Mobile };
    using ViewFactory = std::function<QWidget*(SettingsTab)>;

    static constexpr int kTabletViewWidth = 1100;

    SettingsBody(Kind kind, SettingsController* controller, ViewFactory makeView,
                 QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }
    QList<TopTab*> tabButtons() const { return m_tabs; }
    TopTab* tabButton(SettingsTab tab) const;
    // The view of the selected tab.
    QWidget* tabView() const { return m_view; }
    // The tablet's sideways-scrolling area around the tab view; null otherwise.
    SidewaysStrip* viewScroller() const { return m_viewScroller; }

    static QString objectNameOf(SettingsTab tab);

private:
    void showTab(SettingsTab tab);

    Kind m_kind;
    QPointer<SettingsController> m_controller;
    ViewFactory m_makeView;
    QList<TopTab*> m_tabs;
    QWidget* m_card;
    QVBoxLayout* m_cardColumn;
    QWidget* m_view = nullptr;
    SidewaysStrip* m_rowScroller = nullptr;
    SidewaysStrip* m_viewScroller = nullptr;
};
