/*
 * Shows the current page of product categories and turns taps into calls on the controller, which
 * holds the page, the selection and the sync state. The tab does not change its rows on a tap; it
 * waits for the controller's signals, which rebuild the rows, refresh the ticks or show the veil.
 * The constructor builds the widgets first, then connects those signals, fills the table with what
 * the controller already has, and asks for a sync after the first frame. Row menus work on copies
 * of the category, so they do not depend on the row that opened them.
 */
#include "views/settings/layout/product_category/category_tab.h"

#include "controllers/product_category/product_category_controller.h"
#include "custom/widgets/app_color.h"
#include "custom/widgets/category_check_box.h"
#include "custom/widgets/category_page_kit.h"
#include "custom/widgets/elided_label.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "custom/widgets/kit_menu.h"
#include "custom/widgets/pager_numbers.h"
#include "custom/widgets/table_columns.h"
#include "custom/widgets/weighted_row.h"
#include "platform/widgets/after_first_frame.h"
#include "platform/widgets/focus_handoff.h"
#include "views/settings/layout/product_category/category_row.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>
#include <functional>
#include <memory>

namespace {
constexpr char32_t kEye = 0xE8F4;
constexpr char32_t kTabPencil = 0xE3C9;
constexpr char32_t kTabCheckCircle = 0xE92D;  // outlined check in a circle
constexpr char32_t kTabBlock = 0xE14B;
constexpr char32_t kBin = 0xE92E;
constexpr char32_t kTabArrowBack = 0xE5C4;
constexpr char32_t kArrowForward = 0xE5C8;
const QColor kTabDanger = QColor::fromRgb(0xF04438);
const QColor kTabNormal = QColor::fromRgb(0x344054);

// Mobile leaves the switch and takes the return below it, so every path returns a name. Without a
// default label the compiler can warn when a new kind is not handled.
QString objectNameFor(CategoryTab::Kind kind) {
    switch (kind) {
        case CategoryTab::Kind::Desktop:
            return QStringLiteral("productCategoryTabDesktop");
        case CategoryTab::Kind::Tablet:
            return QStringLiteral("productCategoryTabTablet");
        case CategoryTab::Kind::Mobile:
            break;
    }
    return QStringLiteral("productCategoryTabMobile");
}

QFrame* rule(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: #EAECF0; border: none;"));
    return line;
}

QPushButton* pagerButton(const QString& text, char32_t glyph, bool iconAfter, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(KitFont::inter(14, QFont::Medium));
    button->setIcon(KitIcons::material(glyph, kTabNormal, 18));
    button->setIconSize(QSize(18, 18));
    // A button draws its icon at the leading side, so right-to-left layout puts the arrow after
    // the word.
    if (iconAfter) button->setLayoutDirection(Qt::RightToLeft);
    button->setFixedHeight(36);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: white; color: #344054; border: 1px solid "
                       "#D0D5DD; border-radius: 8px; padding: 0 14px; }"
                       "QPushButton:hover { background: #F9FAFB; }"
                       "QPushButton:disabled { color: #98A2B3; border-color: #EAECF0; }"));
    return button;
}

// One 36-high line of the row menu: the icon, then the label; red when destructive.
QWidget* menuLine(char32_t glyph, const QString& label, bool destructive, QAction* action,
                  const QString& name) {
    // A widget inside a QWidgetAction receives the mouse itself, so the line draws its own hover
    // colour and triggers the action on release.
    class Line : public QWidget {
    public:
        explicit Line(QAction* action) : m_action(action) {
            // Makes Qt repaint the line when the pointer enters or leaves; paintEvent relies on
            // that to draw and to clear the hover colour.
            setAttribute(Qt::WA_Hover);
            setCursor(Qt::PointingHandCursor);
        }

    protected:
        void paintEvent(QPaintEvent*) override {
            if (!underMouse()) return;
            QPainter p(this);
            p.fillRect(rect(), QColor::fromRgb(0xF5F7FA));
        }
        void mouseReleaseEvent(QMouseEvent*) override { m_action->trigger(); }

    private:
        QAction* m_action;
    };
    auto* line = new Line(action);
    line->setObjectName(name);
    line->setFixedHeight(36);
    const QColor color = destructive ? kTabDanger : kTabNormal;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(14, 0, 14, 0);
    row->setSpacing(10);
    auto* icon = new QLabel(line);
    icon->setPixmap(KitIcons::material(glyph, color, 18).pixmap(18, 18));
    auto* text = new QLabel(label, line);
    text->setFont(KitFont::inter(14, QFont::Medium));
    // The colour goes in as text, for example "color: #f04438;" for a destructive entry, so that
    // the label matches its icon.
    text->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    row->addWidget(icon);
    row->addWidget(text, 1);
    return line;
}
}  // namespace

CategoryTab::CategoryTab(Kind kind, QWidget* parent) : QWidget(parent), m_kind(kind) {
    setObjectName(objectNameFor(kind));
    m_controller = ProductCategoryController::findOrRegister();

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_card = new QFrame(this);
    m_card->setObjectName(QStringLiteral("categoryTabCard"));
    m_card->setStyleSheet(QStringLiteral(
        "#categoryTabCard { background: white; border: 1px solid #EAECF0; border-radius: 12px; }"));
    outer->addWidget(m_card);

    auto* column = new QVBoxLayout(m_card);
    // One pixel stays free on each side for the card's border, which the children would otherwise
    // cover.
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);

    // 1. the heading line, which stays in place when the table scrolls sideways
    auto* heading = new QWidget(m_card);
    auto* headingRow = new QHBoxLayout(heading);
    headingRow->setContentsMargins(20, 18, 20, 18);
    // Cut with an ellipsis (whole on hover) rather than making the card wider than a phone.
    auto* title = new ElidedLabel(QStringLiteral("All Categories"), heading);
    title->setFont(KitFont::plexSans(18, QFont::DemiBold));
    title->setColor(QColor::fromRgb(0x101828));
    title->setObjectName(QStringLiteral("categoryTabTitle"));
    headingRow->addWidget(title, 1);
    m_add = new QPushButton(QStringLiteral("Add Category"), heading);
    m_add->setObjectName(QStringLiteral("addCategoryButton"));
    m_add->setCursor(Qt::PointingHandCursor);
    m_add->setFont(KitFont::plexSans(14, QFont::DemiBold));
    m_add->setFixedHeight(40);
    m_add->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: "
                       "8px; padding: 0 18px; }"
                       "QPushButton:hover { background: %2; }")
            .arg(AppColor::primaryColor.name(), AppColor::primaryColor.darker(115).name()));
    // m_controller is a QPointer and turns null when the controller is destroyed, hence the check
    // in each handler.
    connect(m_add, &QPushButton::clicked, this, [this] {
        if (m_controller) m_controller->onAddCategory();
    });
    headingRow->addWidget(m_add);
    column->addWidget(heading);

    // 2.–5. head, rows, a line and the pager line
    m_table = new QWidget();
    m_table->setObjectName(QStringLiteral("categoryTable"));
    auto* tableColumn = new QVBoxLayout(m_table);
    tableColumn->setContentsMargins(0, 0, 0, 0);
    tableColumn->setSpacing(0);
    // One columns object serves the heading and the rows. It gets the tab as parent, so it stays
    // while the rows come and go.
    m_columns = CategoryRow::makeColumns(this);
    m_head = CategoryRow::makeHead(m_columns, &m_headBox, m_table);
    connect(m_headBox, &CategoryCheckBox::tapped, this, [this] {
        if (m_controller) m_controller->toggleSelectAllVisible();
    });
    tableColumn->addWidget(m_head);
    // The rows have a box of their own, so rebuildRows can empty its layout without touching the
    // heading, the line or the pager.
    auto* rowsBox = new QWidget(m_table);
    m_rowsColumn = new QVBoxLayout(rowsBox);
    m_rowsColumn->setContentsMargins(0, 0, 0, 0);
    m_rowsColumn->setSpacing(0);
    tableColumn->addWidget(rowsBox);
    tableColumn->addWidget(rule(m_table));

    auto* pagerLine = new QWidget(m_table);
    auto* pagerRow = new QHBoxLayout(pagerLine);
    pagerRow->setContentsMargins(20, 14, 20, 16);
    m_previous = pagerButton(QStringLiteral("Previous"), kTabArrowBack, false, pagerLine);
    m_previous->setObjectName(QStringLiteral("categoryPrevious"));
    m_next = pagerButton(QStringLiteral("Next"), kArrowForward, true, pagerLine);
    m_next->setObjectName(QStringLiteral("categoryNext"));
    // Page 1 of 1 is a starting value; refreshPager puts in the real numbers when rebuildRows runs
    // at the end of the constructor.
    m_pager = new PagerNumbers(1, 1, pagerLine);
    connect(m_previous, &QPushButton::clicked, this, [this] {
        if (m_controller) m_controller->prevPage();
    });
    connect(m_next, &QPushButton::clicked, this, [this] {
        if (m_controller) m_controller->nextPage();
    });
    connect(m_pager, &PagerNumbers::pageSelected, this, [this](int page) {
        if (m_controller) m_controller->goToPage(page);
    });
    pagerRow->addWidget(m_previous);
    pagerRow->addStretch(1);
    pagerRow->addWidget(m_pager);
    pagerRow->addStretch(1);
    pagerRow->addWidget(m_next);
    tableColumn->addWidget(pagerLine);

    if (kind == Kind::Desktop) {
        m_table->setParent(m_card);
        column->addWidget(m_table);
    } else {
        // m_scroll is set in this branch alone, and fitTable takes a null m_scroll to mean that
        // there is nothing to fit.
        m_scroll = new QScrollArea(m_card);
        m_scroll->setObjectName(QStringLiteral("categoryTableScroll"));
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setWidgetResizable(true);
        m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The bar is always shown, so fitTable can always add its height to that of the table.
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_scroll->viewport()->setAutoFillBackground(false);
        m_scroll->setWidget(m_table);
        // Lets eventFilter see the table's layout requests, which tell that its height may have
        // changed.
        m_table->installEventFilter(this);
        column->addWidget(m_scroll);
    }
    column->addStretch(1);

    // White at 140 of 255, about 55 percent, so the rows stay visible while a sync is running.
    m_veil = new CategoryPageKit::Veil(QColor(255, 255, 255, 140), m_card);

    connect(m_controller, &ProductCategoryController::categoriesChanged, this,
            [this] { rebuildRows(); });
    connect(m_controller, &ProductCategoryController::currentPageChanged, this,
            [this] { rebuildRows(); });
    // A change of selection leaves the rows in place and sets their ticks again.
    connect(m_controller, &ProductCategoryController::selectionChanged, this,
            [this] { refreshTicks(); });
    connect(m_controller, &ProductCategoryController::syncingChanged, this,
            [this](bool syncing) { m_veil->setVisible(syncing); });
    // The signals report later changes, so the present state is read once here, the rows now and
    // the veil next.
    rebuildRows();
    m_veil->setVisible(m_controller->isSyncing());

    // The callback runs later, when the tab may already be gone; the guarded pointer makes it do
    // nothing then.
    QPointer<CategoryTab> self(this);
    afterFirstFrame(this, [self] {
        if (self && self->m_controller) self->m_controller->syncCategoryList();
    });
}

// The layout holds the thin lines between the rows as well, and the cast leaves those out: three
// categories make five items, and the list has three rows.
QList<CategoryRow*> CategoryTab::rows() const {
    QList<CategoryRow*> list;
    for (int i = 0; i < m_rowsColumn->count(); ++i)
        if (auto* row = qobject_cast<CategoryRow*>(m_rowsColumn->itemAt(i)->widget()))
            list.append(row);
    return list;
}

void CategoryTab::rebuildRows() {
    // A menu left open belongs to a row that goes now; its category may be gone or changed.
    if (m_menu) m_menu->close();
    // The old widgets are hidden at once but deleted later from the event loop, so a row whose own
    // signal led here is not destroyed while its handler still runs.
    QLayoutItem* item;
    while ((item = m_rowsColumn->takeAt(0)) != nullptr) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        // takeAt hands the layout item to the caller. Deleting the item does not delete the
        // widget, which is dealt with above.
        delete item;
    }
    // Without a controller the table stays empty, and refreshPager, which reads the controller
    // unchecked, is not reached.
    if (!m_controller) return;
    const QList<ProductCategory> page = m_controller->paged();
    QList<const WeightedRow*> rows;
    for (int i = 0; i < page.size(); ++i) {
        // A line goes before each row but the first, so none stands under the heading or after the
        // last row. addWidget gives it its parent.
        if (i > 0) m_rowsColumn->addWidget(rule(nullptr));
        const ProductCategory category = page.at(i);
        auto* row =
            new CategoryRow(m_columns, category, m_controller->selectedIds().contains(category.id));
        rows.append(row);
        // The id is captured by value, because the loop's category is gone by the time of the tap.
        connect(row, &CategoryRow::tickTapped, this, [this, id = category.id] {
            if (m_controller) m_controller->toggleSelect(id);
        });
        // The whole category is copied into the handler, so the menu shows the state that this row
        // was built from.
        connect(row, &CategoryRow::menuRequested, this,
                [this, category](const QPoint& at) { openCategoryMenu(category, at); });
        m_rowsColumn->addWidget(row);
    }
    // Runs after the loop because the columns are lined up over all rows of the page together; an
    // empty page passes an empty list.
    m_columns->lineUp(rows);
    refreshTicks();
    refreshPager();
    fitTable();
}

// Sets the ticks from the controller's selection, the heading's box included, so a tap on one row
// can also change "select all".
void CategoryTab::refreshTicks() {
    if (!m_controller) return;
    for (CategoryRow* row : rows())
        row->setTicked(m_controller->selectedIds().contains(row->category().id));
    m_headBox->setChecked(m_controller->isAllVisibleSelected());
}

// Needs a live controller, which rebuildRows has checked. On page 1 of 3 "Previous" is off and
// "Next" is on; with a single page both are off.
void CategoryTab::refreshPager() {
    const int page = m_controller->currentPage();
    const int total = m_controller->totalPages();
    m_pager->setPages(page, total);
    m_previous->setEnabled(page > 1);
    m_next->setEnabled(page < total);
}

void CategoryTab::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitTable();
}

bool CategoryTab::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_table && event->type() == QEvent::LayoutRequest) fitTable();
    // The event is watched and not consumed: the table still handles its own layout request.
    return QWidget::eventFilter(watched, event);
}

void CategoryTab::fitTable() {
    if (!m_scroll) return;
    // A viewport 700 wide gives a table of 1100 that scrolls by 400; one 1300 wide gives 1300, so
    // the table fills it.
    m_table->setMinimumWidth(std::max(kMinScrollingWidth, m_scroll->viewport()->width()));
    // The height covers the table and the sideways bar, because the vertical bar is switched off
    // and rows below the edge could not be reached.
    m_scroll->setFixedHeight(m_table->sizeHint().height() +
                             m_scroll->horizontalScrollBar()->sizeHint().height());
}

KitMenu* CategoryTab::openCategoryMenu(const ProductCategory& category, const QPoint& globalPoint) {
    // One menu at a time: the previous one closes before m_menu is pointed at the new one.
    if (m_menu) m_menu->close();
    auto* menu = new KitMenu(this);
    menu->setObjectName(QStringLiteral("categoryMenu"));
    // Added to the menu's own style sheet, because setStyleSheet alone would replace it.
    menu->setStyleSheet(menu->styleSheet() +
                        QStringLiteral("QMenu { min-width: 220px; max-width: 280px; }"));
    QPointer<CategoryTab> self(this);
    QPointer<ProductCategoryController> controller = m_controller;
    // Captures by reference, which is fine as it is called only within this function. The handler
    // connected inside copies the menu pointer and the callback, since it runs after the function
    // has returned.
    auto add = [&](char32_t glyph, const QString& label, bool destructive,
                   std::function<void()> run) {
        auto* action = new QWidgetAction(menu);
        action->setText(label);
        // "categoryMenuView", "categoryMenuEdit", ...: named after the entry's first word.
        const QString name = QStringLiteral("categoryMenu") + label.section(QLatin1Char(' '), 0, 0);
        // The action takes over the line widget, and the line keeps a plain pointer back to the
        // action that it triggers.
        action->setDefaultWidget(menuLine(glyph, label, destructive, action, name));
        // The menu closes before the callback runs, so a page or a question opened by it does not
        // appear under an open menu.
        connect(action, &QAction::triggered, menu, [menu, run] {
            menu->close();
            run();
        });
        menu->addAction(action);
    };
    add(kEye, QStringLiteral("View category"), false, [controller, category] {
        if (controller) controller->onViewCategory(category);
    });
    add(kTabPencil, QStringLiteral("Edit category"), false, [controller, category] {
        if (controller) controller->onEdit(category);
    });
    // While a status change or a deletion is on its way, no row offers another: the controller
    // would send nothing for it.
    if (!(controller && controller->isChanging())) {
        // Exactly one of the two entries is added: "Enable" for an inactive category, "Disable"
        // for any other status.
        if (category.status == CategoryStatus::inactive)
            add(kTabCheckCircle, QStringLiteral("Enable category"), false, [controller, category] {
                if (controller) controller->onEnableCategory(category);
            });
        else
            add(kTabBlock, QStringLiteral("Disable category"), false, [controller, category] {
                if (controller) controller->onDisableCategory(category);
            });
        // Deletion goes through the tab, not straight to the controller, because it asks first and
        // moves the focus.
        add(kBin, QStringLiteral("Delete category"), true, [self, category] {
            if (self) self->confirmAndDelete(category);
        });
    }

    // Remembered so that rebuildRows or the next opening can close it.
    m_menu = menu;
    // Inside the window, standing off its sides, as the other rows' menus are.
    menu->popupCardInside(globalPoint);
    return menu;
}

// The category is copied to shared storage because the reference may be gone by the time the
// question is answered. The returned task is dropped on purpose: a QCoro task starts at once and
// runs on without it.
void CategoryTab::confirmAndDelete(const ProductCategory& category) {
    confirmThenDelete(this, m_controller, std::make_shared<const ProductCategory>(category));
}

// Static, with guarded pointers as parameters: the tab or the controller may be destroyed while
// the question is open, and the coroutine must not rely on "this" after a wait.
QCoro::Task<void> CategoryTab::confirmThenDelete(QPointer<CategoryTab> self,
                                                 QPointer<ProductCategoryController> controller,
                                                 std::shared_ptr<const ProductCategory> category) {
    const bool confirmed = co_await ProductCategoryController::confirmDeleteCategory();
    // A missing controller ends the flow, but a missing tab does not: once confirmed, the deletion
    // goes ahead even if the tab was closed meanwhile.
    if (!confirmed || !controller) co_return;
    // The closed question gave the focus back to the row's "more" button, whose menu would now
    // offer the actions of a category on its way out: the table takes the keys, where Enter does
    // nothing.
    if (self)
        for (CategoryRow* row : self->rows())
            if (row->category().id == category->id) FocusHandoff::passOn(row, self->m_table);
    // Comes after the focus has moved. The shared copy keeps the category alive until the deletion
    // ends, even if the rows are rebuilt meanwhile.
    co_await controller->deleteCategory(*category);
}
