#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class FilterButton;
class FormTextField;
class InventoryController;
class QBoxLayout;
class QScrollArea;

// The search field and the three filter menus ("Stock Level", "Category", "All Status") of the
// inventory page. The field writes every change to the controller's search and shows the search
// the controller holds (kept from an earlier visit, or emptied by "Clear filters"); a choice in a
// menu goes to the matching filter. The category menu reads "Loading..." with no entries while the
// categories load, and a press on it reloads them silently.
//
// Arrangements: Desktop: the field on the left (five elevenths), the menus right-aligned in the
// rest, wrapping onto a second line when they do not fit. Tablet: the menus after the field in
// one row; below 700 wide they go on their own line, aligned right. Mobile: the field, and under
// it the menus in a row that scrolls sideways.
class InventoryFilterBar : public QWidget {
    Q_OBJECT
public:
    enum class Arrangement { Desktop, Tablet, Mobile };
    static constexpr int kTabletWrapBelow = 700;

    InventoryFilterBar(InventoryController* controller, Arrangement arrangement, QWidget* parent = nullptr);

    FormTextField* searchField() const { return m_search; }
    FilterButton* categoryButton() const { return m_category; }
    FilterButton* statusButton() const { return m_status; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refreshCategories();
    void showSearch();
    void arrange();

    QPointer<InventoryController> m_controller;
    Arrangement m_arrangement;
    FormTextField* m_search;
    FilterButton* m_stock;
    FilterButton* m_category;
    FilterButton* m_status;
    QBoxLayout* m_outer = nullptr;
    QBoxLayout* m_menus = nullptr;
    QBoxLayout* m_menus2 = nullptr;
    bool m_wrapped = false;
    bool m_showingSearch = false;  // the field is being given the controller's search
    int m_firstLine = -1;          // menus on the first line at the last arrangement
};
