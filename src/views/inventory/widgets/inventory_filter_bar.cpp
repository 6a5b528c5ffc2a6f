/*
 * Builds the search field and the filter buttons, lays them out for the chosen arrangement and
 * keeps them in step with the controller. What the user types or picks goes out through the
 * lambdas connected in the constructor; filtersChanged and categoriesChanged bring the
 * controller's state back through showSearch() and refreshCategories(). m_showingSearch keeps
 * those two directions from feeding each other. On desktop and tablet each resize runs arrange(),
 * which moves the buttons between two line layouts when the number that belongs on the first line
 * changes. The mobile row is filled once and left to scroll.
 */
#include "views/inventory/widgets/inventory_filter_bar.h"

#include "controllers/inventory/inventory_controller.h"
#include "custom/widgets/filter_button.h"
#include "custom/widgets/form_text_field.h"
#include "custom/widgets/kit_icons.h"
#include "custom/widgets/kit_menu.h"

#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace {
// The layouts and the arithmetic in arrange() both use this gap, so that what is reckoned to fit
// is what the layouts really place.
constexpr int kFilterGap = 12;
}

InventoryFilterBar::InventoryFilterBar(InventoryController* controller, Arrangement arrangement, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_arrangement(arrangement) {
    setObjectName(u"inventoryFilterBar"_s);

    m_search = new FormTextField(u"Search for products..."_s);
    m_search->setObjectName(u"inventorySearch"_s);
    m_search->addAction(KitIcons::material(0xE8B6, QColor::fromRgb(0x667085), 20), QLineEdit::LeadingPosition);

    // The first string of an entry is the value that arrives in the selected handler and goes on
    // to the controller; the second is the text shown.
    m_stock = new FilterButton(u"Stock Level"_s, {{u"all"_s, u"All"_s},
                                                  {u"in"_s, u"In Stock"_s},
                                                  {u"low"_s, u"Low Stock"_s},
                                                  {u"out"_s, u"Out of Stock"_s}});
    m_stock->setObjectName(u"stockFilter"_s);
    m_category = new FilterButton(u"Category"_s, {});
    m_category->setObjectName(u"categoryFilter"_s);
    // The press has to be seen before the button handles it, so that a reload can start as the
    // menu opens; see eventFilter().
    m_category->installEventFilter(this);
    m_status = new FilterButton(u"All Status"_s, {{u"all"_s, u"All Status"_s},
                                                  {u"active"_s, u"Active"_s},
                                                  {u"disabled"_s, u"Disabled"_s}});
    m_status->setObjectName(u"statusFilter"_s);

    // The field shows the search that filters the list: the controller's, also when the page
    // comes back to a search typed before, or when "Clear filters" empties it.
    showSearch();
    // Setting the field's text from showSearch() emits textChanged as well. The flag stops that
    // text from going back to the controller as if it had been typed.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_controller && !m_showingSearch) m_controller->setSearch(text);
    });
    if (m_controller)
        connect(m_controller, &InventoryController::filtersChanged, this,
                &InventoryFilterBar::showSearch);
    connect(m_stock, &FilterButton::selected, this, [this](const QVariant& value) {
        if (m_controller) m_controller->filterStock(value.toString());
    });
    // "none" is the value of the "No Category" entry, which names no category to filter by. A
    // choice that arrives while the categories are loading is dropped too.
    connect(m_category, &FilterButton::selected, this, [this](const QVariant& value) {
        const QString v = value.toString();
        if (!m_controller || m_controller->isLoadingCategories() || v == "none"_L1) return;
        m_controller->filterCategory(v);
    });
    connect(m_status, &FilterButton::selected, this, [this](const QVariant& value) {
        if (m_controller) m_controller->filterStatus(value.toString());
    });
    if (m_controller)
        connect(m_controller, &InventoryController::categoriesChanged, this, &InventoryFilterBar::refreshCategories);
    // The controller may have its categories already, in which case no signal would come to fill
    // the menu.
    refreshCategories();

    // Taken once, from the labels of this moment, so a label that later needs less room does not
    // narrow its button. For the category button that label may be "Loading...".
    for (FilterButton* button : {m_stock, m_category, m_status}) button->setMinimumWidth(button->sizeHint().width());

    switch (m_arrangement) {
        case Arrangement::Desktop: {
            m_outer = new QHBoxLayout(this);
            m_outer->setContentsMargins(0, 0, 0, 0);
            m_outer->setSpacing(kFilterGap);
            // The stretch factors 5 and 6 are the split that arrange() works out as 6/11 of the
            // width; the two have to change together.
            m_outer->addWidget(m_search, 5, Qt::AlignTop);
            auto* right = new QVBoxLayout;
            right->setSpacing(8);
            m_menus = new QHBoxLayout;
            m_menus->setSpacing(kFilterGap);
            m_menus2 = new QHBoxLayout;
            m_menus2->setSpacing(kFilterGap);
            right->addLayout(m_menus);
            right->addLayout(m_menus2);
            m_outer->addLayout(right, 6);
            break;
        }
        case Arrangement::Tablet: {
            m_outer = new QVBoxLayout(this);
            m_outer->setContentsMargins(0, 0, 0, 0);
            m_outer->setSpacing(kFilterGap);
            auto* top = new QHBoxLayout;
            top->setSpacing(kFilterGap);
            // Only the field has a stretch factor, so it takes what the menus leave, and the whole
            // row once they have moved to the second line.
            top->addWidget(m_search, 1);
            m_menus = new QHBoxLayout;
            m_menus->setSpacing(kFilterGap);
            top->addLayout(m_menus);
            m_outer->addLayout(top);
            m_menus2 = new QHBoxLayout;
            m_menus2->setSpacing(kFilterGap);
            m_outer->addLayout(m_menus2);
            break;
        }
        // The buttons go in here for good. m_menus2 stays null in this arrangement and arrange()
        // uses it unchecked, which is why arrange() must not be called for mobile.
        case Arrangement::Mobile: {
            m_outer = new QVBoxLayout(this);
            m_outer->setContentsMargins(0, 0, 0, 0);
            m_outer->setSpacing(kFilterGap);
            m_outer->addWidget(m_search);
            auto* strip = new QWidget;
            m_menus = new QHBoxLayout(strip);
            m_menus->setContentsMargins(0, 0, 0, 0);
            m_menus->setSpacing(kFilterGap);
            m_menus->addWidget(m_stock);
            m_menus->addWidget(m_category);
            m_menus->addWidget(m_status);
            m_menus->addStretch(1);
            auto* scroller = new QScrollArea;
            scroller->setObjectName(u"inventoryFilterScroll"_s);
            scroller->setFrameShape(QFrame::NoFrame);
            // Lets the strip grow to the width of the view, where its closing stretch keeps the
            // buttons at the left; a view narrower than the strip's minimum scrolls instead.
            scroller->setWidgetResizable(true);
            scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            scroller->setWidget(strip);
            // As tall as the buttons, and taller by the scroll bar while the row needs one.
            const int rowHeight = std::max(m_stock->sizeHint().height(), m_stock->minimumHeight()) + 2;
            scroller->setFixedHeight(rowHeight);
            // The range's maximum is 0 while the whole strip fits. With a row height of 42 and a
            // bar of 12, the area is 42 high when everything fits and 54 when it scrolls, so the
            // bar does not cover the buttons.
            connect(scroller->horizontalScrollBar(), &QScrollBar::rangeChanged, scroller,
                    [scroller, rowHeight](int, int max) {
                        const int bar = scroller->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
                        scroller->setFixedHeight(rowHeight + (max > 0 ? bar : 0));
                    });
            // The page's background shows through. No style sheet: one reaching the scroll bar
            // would draw it in the style sheet's look rather than the program's own.
            scroller->viewport()->setAutoFillBackground(false);
            // Has to follow setWidget(), which turns this property on for the widget it is given.
            strip->setAutoFillBackground(false);
            m_outer->addWidget(scroller);
            break;
        }
    }
    // Until this first call the buttons are in no layout and have no parent. The width may still
    // be a provisional one; resizeEvent() arranges again when the real one comes.
    if (m_arrangement != Arrangement::Mobile) arrange();
}

// With "tea " in the field and "tea" in the controller nothing is written, so the blank before the
// next word survives. Without a controller the field is emptied.
void InventoryFilterBar::showSearch() {
    const QString search = m_controller ? m_controller->searchQuery() : QString();
    // The controller keeps the text trimmed: blanks still being typed at its ends stay.
    if (m_search->text().trimmed() == search) return;
    // textChanged is emitted inside setText(), so the flag need only be up for that one call.
    m_showingSearch = true;
    m_search->setText(search);
    m_showingSearch = false;
}

// A controller that is still loading leaves the menu empty and returns. Without a controller the
// code goes on and ends with "All Categories" and "No Category".
void InventoryFilterBar::refreshCategories() {
    if (!m_controller || m_controller->isLoadingCategories()) {
        m_category->setLabel(u"Loading..."_s);
        m_category->setEntries({});
        if (m_controller) return;
    }
    m_category->setLabel(u"Category"_s);
    QList<FilterButton::Item> entries{{u"all"_s, u"All Categories"_s}};
    const QList<CategoryModel> categories = m_controller ? m_controller->categories() : QList<CategoryModel>{};
    if (categories.isEmpty()) entries.append({u"none"_s, u"No Category"_s});
    QSet<QString> seen;
    for (const CategoryModel& category : categories) {
        // Names are compared trimmed and without regard to case, and the first spelling wins:
        // "Tea", " tea " and "" give the single entry "Tea". The trimmed name is also the value
        // the filter receives.
        const QString name = category.name.trimmed();
        const QString key = name.toLower();
        if (name.isEmpty() || seen.contains(key)) continue;
        seen.insert(key);
        entries.append({name, name});
    }
    m_category->setEntries(entries);
}

// A press during a load starts no second one. The event is passed on rather than swallowed, so the
// button still gets its press and can open the menu.
bool InventoryFilterBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_category && event->type() == QEvent::MouseButtonPress && m_controller &&
        !m_controller->isLoadingCategories())
        m_controller->fetchCategories(true);
    return QWidget::eventFilter(watched, event);
}

void InventoryFilterBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_arrangement != Arrangement::Mobile) arrange();
}

// Finds how many buttons belong on the first line and rebuilds both lines if that number has
// changed. On a desktop 1112 wide the room is (1112 - 12) * 6 / 11 = 600; three buttons of 200
// need 200, 412 and 624, so two stay and the third goes below.
void InventoryFilterBar::arrange() {
    const QList<FilterButton*> buttons{m_stock, m_category, m_status};
    int menusWidth = kFilterGap * 2;
    for (FilterButton* b : buttons) menusWidth += b->sizeHint().width();

    bool wrap = false;
    int onFirstLine = 3;
    if (m_arrangement == Arrangement::Tablet) {
        // All or nothing: at 700 wide the three buttons stand beside the field, at 699 none does.
        wrap = width() < kTabletWrapBelow;
        onFirstLine = wrap ? 0 : 3;
    } else {
        // The menus get six elevenths of the width.
        const int room = (width() - kFilterGap) * 6 / 11;
        int used = 0;
        onFirstLine = 0;
        for (FilterButton* b : buttons) {
            const int need = b->sizeHint().width() + (onFirstLine > 0 ? kFilterGap : 0);
            // The first button is placed even when it alone is wider than the room, so the first
            // line is not left empty.
            if (used + need > room && onFirstLine > 0) break;
            used += need;
            ++onFirstLine;
        }
        wrap = onFirstLine < 3;
    }
    // Most steps of a resize change nothing, and the lines are then left alone. m_firstLine starts
    // at -1, a number no count can equal, so the first call gets through.
    if (onFirstLine == m_firstLine) return;
    m_firstLine = onFirstLine;
    m_wrapped = wrap;

    // Deleting a layout item frees the item or stretch but not the button in it, so the same
    // buttons can be added again below.
    for (QBoxLayout* line : {m_menus, m_menus2})
        while (line->count() > 0) delete line->takeAt(0);
    // Right-aligned: a stretch before the menus, except after the tablet's search field, which
    // takes the room itself.
    if (m_arrangement == Arrangement::Desktop) m_menus->addStretch(1);
    m_menus2->addStretch(1);
    for (int i = 0; i < 3; ++i) (i < onFirstLine ? m_menus : m_menus2)->addWidget(buttons[i]);
}
