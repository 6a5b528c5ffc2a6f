// Menus of server data that are longer than the screen. The inventory's "Category" filter and the
// till's category menu with 48 categories, in a 1280x800 window on a screen 800 high: each lies
// inside the screen in one column, and its last category can be chosen with the wheel and with
// the keyboard. Then every long drop-down of the program (the category filters, the till's menu
// on the desktop and on the tablet, the product form's categories, the roles of the users filter
// and of the add-user form, the invoice's product picker) with 60 entries on a laptop's 1280x720
// and a tablet's 1024x768: inside the screen, and its last entry reached with the wheel and
// chosen with a click. All through the window system, as a person does it.
#include "controllers/inventory/add_product_controller.h"
#include "controllers/inventory/inventory_controller.h"
#include "controllers/invoice/invoice_controller.h"
#include "controllers/pos/pos_controller.h"
#include "controllers/users_roles_controller.h"
#include "custom/widgets/filter_button.h"
#include "custom/widgets/kit_menu.h"
#include "dev_server.h"
#include "platform/registry.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/tool_tip_text.h"
#include "routes/app_routes.h"
#include "support/answer_gate.h"
#include "support/await_task.h"
#include "support/screen_size.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "views/invoice/widgets/form_select_box.h"
#include "views/invoice/widgets/form_select_popup.h"
#include "views/pos/widget/pos_body.h"
#include "views/pos/widget/pos_category_button.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QtTest>

namespace tst_long_menus {

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int kCategories = 48;

QJsonArray fortyEightCategories() {
    QJsonArray categories;
    for (int i = 1; i <= kCategories; ++i) {
        const QString name =
            i == kCategories ? u"Gift Items"_s : u"Category %1"_s.arg(i, 2, 10, QChar('0'));
        categories.append(
            QJsonObject{{"id", 100 + i}, {"name", name}, {"status", "active"}, {"company_id", 1}});
    }
    return categories;
}

using TestLayout::settle;

// A shop with 48 categories, signed in, in a 1280x800 window on a 1280x800 screen.
struct LongMenuShop {
    ScreenSize screen{QSize(1280, 800)};
    TestEnv env{true};

    LongMenuShop() {
        env.server()->withState([](DemoState& s) {
            s.catalogue.categories = fortyEightCategories();
            return 0;
        });
        env.signInAs(DemoState::kAdminEmail);
        Navigator::instance().setRoutes(AppRoutes::routes());
        env.window()->resize(1280, 800);
        env.window()->show();
    }

    QRect area() const { return env.window()->screen()->availableGeometry(); }
};

// The part of the menu where entries show: the kit's card without its shadow.
QRect entryArea(QMenu* menu) {
    const int shadow = qobject_cast<KitMenu*>(menu) ? KitMenu::kShadow : 0;
    return menu->rect().adjusted(shadow, shadow, -shadow, -shadow);
}

// Whether a click at the middle of the entry reaches it: the entry is wholly in sight, with
// nothing (a scroll arrow) over it.
bool reachable(QMenu* menu, QAction* action) {
    const QRect at = menu->actionGeometry(action);
    return entryArea(menu).contains(at) && menu->actionAt(at.center()) == action &&
           menu->childAt(at.center()) == nullptr;
}

// Opens the inventory and then its "Category" menu with a click, once the categories are in.
QMenu* openInventoryMenu(LongMenuShop& shop, FilterButton*& button) {
    Navigator::instance().offAllNamed(u"/inventory"_s);
    button = nullptr;
    waitUntil([&] {
        settle();
        for (auto* b : shop.env.window()->findChildren<FilterButton*>(u"categoryFilter"_s))
            if (b->isVisible() && b->entries().size() == kCategories + 1) button = b;
        return button != nullptr;
    });
    if (!button) return nullptr;
    WindowInput::click(button);
    auto* controller = Registry::instance().find<InventoryController>();
    // The tap also reloads the categories quietly; a choice counts once they are in again.
    waitUntil([&] { return controller && !controller->isLoadingCategories() && button->menu(); });
    return button->menu();
}

// ---- every long drop-down ----------------------------------------------------------------

constexpr int kMany = 60;

enum class Drop {
    InventoryCategory,
    CategoriesAddedLater,
    Till,
    ProductForm,
    RoleFilter,
    AddUserRole,
    InvoiceProduct
};

// Names as long as a shop gives them, each different from its first words on.
QString longName(int i) {
    return u"%1 Imported Frozen Seafood and Premium Fish Fillets for Wholesale Buyers"_s.arg(
        i, 2, 10, QChar('0'));
}

// Names wider than a screen leaves a menu.
QString wideName(int i) {
    return longName(i) +
           u", Restaurants, Hotels, Caterers and Market Traders in Lagos, Abuja, Ibadan and Port Harcourt"_s;
}

QJsonArray categoriesNamed(const QStringList& names, int firstId) {
    QJsonArray out;
    for (int i = 0; i < names.size(); ++i)
        out.append(QJsonObject{{"id", firstId + i},
                               {"name", names[i]},
                               {"status", "active"},
                               {"company_id", DemoState::kDemoCompanyId}});
    return out;
}

QStringList numbered(const QString& pattern, int count) {
    QStringList out;
    for (int i = 1; i <= count; ++i) out << pattern.arg(i, 2, 10, QChar('0'));
    return out;
}

// A widget of that name on show in the window.
template <class T>
T* shown(QWidget* window, const QString& name) {
    for (T* w : window->findChildren<T*>(name))
        if (w->isVisible()) return w;
    return nullptr;
}

// The drop-down that is open now, whichever kind it is: a menu (the kit's card or a plain one)
// or a list in a pop-up window (a combo box's, the invoice's picker).
struct OpenDrop {
    QPointer<QWidget> window;
    QPointer<QMenu> menu;
    QPointer<QAbstractItemView> list;

    static OpenDrop now() {
        OpenDrop d;
        d.window = QApplication::activePopupWidget();
        d.menu = qobject_cast<QMenu*>(d.window);
        if (d.window && !d.menu) {
            for (auto* view : d.window->findChildren<QAbstractItemView*>())
                if (view->isVisible()) d.list = view;
        }
        return d;
    }
    bool ok() const { return window && window->isVisible() && (menu || list); }
    int count() const { return menu ? int(menu->actions().size()) : list->model()->rowCount(); }
    QString lastText() const {
        if (menu) return menu->actions().last()->text().replace(u"&&"_s, u"&"_s);
        return list->model()->index(count() - 1, 0).data().toString();
    }
    // Where the last entry lies in the pop-up window, when a click there reaches it.
    std::optional<QPoint> lastEntry() const {
        if (menu) {
            QAction* last = menu->actions().last();
            if (!reachable(menu, last)) return std::nullopt;
            return menu->actionGeometry(last).center();
        }
        const QRect row = list->visualRect(list->model()->index(count() - 1, 0));
        if (!list->viewport()->rect().contains(row)) return std::nullopt;
        return list->viewport()->mapTo(window, row.center());
    }
    // Where the wheel turns: over the entries.
    QPoint over() const {
        if (menu) return entryArea(menu).center();
        return list->viewport()->mapTo(window, list->viewport()->rect().center());
    }
    // One column: every entry starts at the same left edge.
    bool oneColumn() const {
        if (!menu) return true;
        const QList<QAction*> all = menu->actions();
        for (QAction* a : all)
            if (menu->actionGeometry(a).left() != menu->actionGeometry(all.first()).left())
                return false;
        return true;
    }
};

// A control a person can click: scrolled into sight in its page.
void bringIntoSight(QWidget* control) {
    for (QWidget* w = control->parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            area->ensureWidgetVisible(control, 0, 60);
            break;
        }
    settle();
}

// A shop whose server holds `kMany` entries for the drop-down, signed in, in a window that fills
// the screen.
struct DropShop {
    ScreenSize screen;
    TestEnv env{true};

    DropShop(QSize size, Drop drop) : screen(size, ScreenSize::Frames::None) {
        env.server()->withState([drop](DemoState& s) {
            const qint64 company = DemoState::kDemoCompanyId;
            switch (drop) {
                case Drop::InventoryCategory:
                case Drop::Till: {
                    QStringList names;
                    for (int i = 1; i <= kMany; ++i) names << wideName(i);
                    s.catalogue.categories = categoriesNamed(names, 900);
                    break;
                }
                case Drop::ProductForm:
                    s.catalogue.categories =
                        categoriesNamed(numbered(u"Category %1"_s, kMany), 900);
                    break;
                case Drop::RoleFilter:
                case Drop::AddUserRole: {
                    QJsonArray roles;
                    for (const QString& name : numbered(u"Role %1"_s, kMany))
                        roles.append(QJsonObject{{"id", roles.size() + 1}, {"name", name}});
                    s.usersRoles.seeded.insert(company);
                    s.usersRoles.people.insert(company, QJsonArray{});
                    s.usersRoles.roles.insert(company, roles);
                    break;
                }
                case Drop::InvoiceProduct: {
                    const QJsonObject model = s.catalogue.products.first().toObject();
                    for (int i = 1; s.catalogue.products.size() < kMany + 5; ++i) {
                        QJsonObject p = model;
                        p.insert("id", s.catalogue.nextProductId++);
                        p.insert("itemName", u"Stocked Item %1"_s.arg(i, 2, 10, QChar('0')));
                        p.insert("barcode", u"99%1"_s.arg(i, 8, 10, QChar('0')));
                        s.catalogue.products.append(p);
                    }
                    break;
                }
                case Drop::CategoriesAddedLater:
                    break;
            }
            return 0;
        });
        env.signInAs(DemoState::kAdminEmail);
        Navigator::instance().setRoutes(AppRoutes::routes());
        env.window()->resize(size);
        env.window()->show();
    }
    QWidget* window() const { return env.window(); }
};

QMenu* openPosMenu(LongMenuShop& shop, PosController*& pos) {
    Navigator::instance().offAllNamed(u"/pos"_s);
    PosBody* body = nullptr;
    waitUntil([&] {
        settle();
        pos = Registry::instance().find<PosController>();
        body = nullptr;
        for (auto* b : shop.env.window()->findChildren<PosBody*>())
            if (b->isVisible() && b->categoryButton()) body = b;
        return pos && body && !pos->isCategoriesLoading() &&
               pos->activeCategories().size() == kCategories;
    });
    if (!body) return nullptr;
    WindowInput::click(body->categoryButton());
    waitUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; });
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}
}  // namespace

class TestLongMenus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyLongMenuMovesWithTheWheel_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("dropKind");
        const struct {
            const char* name;
            Drop drop;
        } drops[] = {
            {"inventory categories", Drop::InventoryCategory},
            {"long categories added while open", Drop::CategoriesAddedLater},
            {"till categories", Drop::Till},
            {"product form categories", Drop::ProductForm},
            {"users role filter", Drop::RoleFilter},
            {"add-user roles", Drop::AddUserRole},
            {"invoice products", Drop::InvoiceProduct},
        };
        for (const QSize screen : {QSize(1280, 720), QSize(1024, 768)})
            for (const auto& d : drops)
                QTest::addRow("%dx%d, %s", screen.width(), screen.height(), d.name)
                    << screen << int(d.drop);
    }
    void everyLongMenuMovesWithTheWheel() {
        QFETCH(QSize, screen);
        QFETCH(int, dropKind);
        const auto drop = Drop(dropKind);
        DropShop shop(screen, drop);
        QVERIFY(shop.screen.ok());
        QWidget* window = shop.window();
        const QRect area = window->screen()->availableGeometry();
        QCOMPARE(area.size(), screen);

        // Opens the page, clicks the control that opens the drop-down, and says what its choice
        // is now.
        QWidget* control = nullptr;
        std::function<QString()> choice;
        QString expected;  // the last entry's whole text, when known beforehand
        switch (drop) {
            case Drop::InventoryCategory:
            case Drop::CategoriesAddedLater: {
                Navigator::instance().offAllNamed(u"/inventory"_s);
                auto* controller = Registry::instance().find<InventoryController>();
                QVERIFY(controller);
                QVERIFY(waitUntil([&] {
                    settle();
                    control = shown<FilterButton>(window, u"categoryFilter"_s);
                    return control && !controller->isLoadingCategories() &&
                           !controller->categories().isEmpty();
                }));
                if (drop == Drop::CategoriesAddedLater) {
                    // Another computer adds long-named categories while this one shows the page:
                    // the tap reloads them quietly, and the menu is already open when they come.
                    // It keeps its entries; the next tap shows the new ones.
                    const int before = int(controller->categories().size());
                    QVERIFY(before < kMany / 2);
                    shop.env.server()->withState([before](DemoState& s) {
                        QStringList names;
                        for (int i = before + 1; i <= kMany; ++i) names << longName(i);
                        for (const QJsonValue& c : categoriesNamed(names, 700))
                            s.catalogue.categories.append(c);
                        return 0;
                    });
                }
                choice = [controller] { return controller->categoryFilter(); };
                expected = drop == Drop::CategoriesAddedLater ? longName(kMany) : wideName(kMany);
                break;
            }
            case Drop::Till: {
                Navigator::instance().offAllNamed(u"/pos"_s);
                PosController* pos = nullptr;
                QVERIFY(waitUntil([&] {
                    settle();
                    pos = Registry::instance().find<PosController>();
                    control = nullptr;
                    for (auto* body : window->findChildren<PosBody*>())
                        if (body->isVisible() && body->categoryButton())
                            control = body->categoryButton();
                    return control && pos && pos->activeCategories().size() == kMany;
                }));
                choice = [pos] { return pos->selectedCategoryLabel(); };
                expected = wideName(kMany);
                break;
            }
            case Drop::ProductForm: {
                Navigator::instance().offAllNamed(u"/inventory/add_product"_s);
                AddProductController* form = nullptr;
                QVERIFY(waitUntil([&] {
                    settle();
                    form = Registry::instance().find<AddProductController>();
                    control = shown<QComboBox>(window, u"categoryDropdown"_s);
                    return form && control && control->isEnabled() &&
                           form->categories().size() == kMany;
                }));
                choice = [form] { return form->selectedCategory().value_or(QString()); };
                expected = u"Category %1"_s.arg(kMany);
                break;
            }
            case Drop::RoleFilter:
            case Drop::AddUserRole: {
                Navigator::instance().offAllNamed(u"/usersRoles"_s);
                UsersRolesController* users = nullptr;
                QVERIFY(waitUntil([&] {
                    settle();
                    users = Registry::instance().find<UsersRolesController>();
                    return users && !users->isLoadingRoles() &&
                           users->roleFilterOptions().size() == kMany + 1;
                }));
                if (drop == Drop::RoleFilter) {
                    QVERIFY(waitUntil([&] {
                        settle();
                        return (control = shown<FilterButton>(window, u"roleFilter"_s)) != nullptr;
                    }));
                    choice = [users] { return users->roleFilter(); };
                    expected = u"Role %1"_s.arg(kMany);
                } else {
                    auto* add = shown<QPushButton>(window, u"addUserButton"_s);
                    QVERIFY(add);
                    WindowInput::click(add);
                    QComboBox* roles = nullptr;
                    QVERIFY(waitUntil([&] {
                        settle();
                        roles = shown<QComboBox>(window, u"addUserRole"_s);
                        return roles && roles->count() >= kMany;
                    }));
                    control = roles;
                    expected = u"Role %1"_s.arg(kMany);
                    choice = [roles = QPointer<QComboBox>(roles)] {
                        return roles ? roles->currentText() : QString();
                    };
                }
                break;
            }
            case Drop::InvoiceProduct: {
                Navigator::instance().offAllNamed(u"/invoicepage"_s);
                QPushButton* add = nullptr;
                QVERIFY(waitUntil([&] {
                    settle();
                    auto* invoices = InvoiceController::find();
                    add = shown<QPushButton>(window, u"addInvoiceButton"_s);
                    return add && invoices && invoices->products().size() >= kMany;
                }));
                WindowInput::click(add);
                FormSelectBox* products = nullptr;
                QVERIFY(waitUntil([&] {
                    settle();
                    products = shown<FormSelectBox>(window, u"productSelect"_s);
                    return products && products->items().size() >= kMany;
                }));
                control = products;
                choice = [products = QPointer<FormSelectBox>(products)] {
                    return products ? products->shownText() : QString();
                };
                break;
            }
        }
        QVERIFY(control);
        bringIntoSight(control);
        QVERIFY(
            window->rect().contains(QRect(control->mapTo(window, QPoint(0, 0)), control->size())));
        AnswerGate categoriesRead;
        if (drop == Drop::CategoriesAddedLater)
            shop.env.server()->override(
                u"GET"_s, u"/api/category"_s,
                categoriesRead.hold(shop.env.server()->usual(u"GET"_s, u"/api/category"_s)));
        WindowInput::click(control);

        if (drop == Drop::CategoriesAddedLater) {
            // The menu opens with the categories held at the tap; the reload the tap started
            // brings the new ones while it is open, and it keeps what it opened with, where it
            // opened. The next opening shows them.
            auto* controller = Registry::instance().find<InventoryController>();
            OpenDrop first;
            QVERIFY(waitUntil([&] {
                settle();
                first = OpenDrop::now();
                return first.ok();
            }));
            const QStringList opened = [&] {
                QStringList texts;
                for (QAction* a : first.menu->actions()) texts << a->text();
                return texts;
            }();
            const QRect placed = first.window->geometry();
            QVERIFY(opened.size() < kMany);
            categoriesRead.release();
            QVERIFY(waitUntil([&] { return controller->categories().size() == kMany; }));
            settle();
            QVERIFY(first.ok());
            QStringList now;
            for (QAction* a : first.menu->actions()) now << a->text();
            QCOMPARE(now, opened);
            QCOMPARE(first.window->geometry(), placed);
            QTest::keyClick(first.window->windowHandle(), Qt::Key_Escape);
            QVERIFY(waitUntil([&] { return first.window.isNull() || !first.window->isVisible(); }));
            shop.env.server()->clearOverrides();
            WindowInput::click(control);
        }

        OpenDrop open;
        QVERIFY(waitUntil([&] {
            settle();
            open = OpenDrop::now();
            return open.ok() && open.count() >= kMany;
        }));
        settle();
        // Inside the screen, shadow and all, one column, taller than the screen's room.
        QVERIFY2(area.contains(open.window->geometry()),
                 qPrintable(u"%1,%2 %3x%4"_s.arg(open.window->x())
                                .arg(open.window->y())
                                .arg(open.window->width())
                                .arg(open.window->height())));
        QVERIFY(open.oneColumn());
        // The last entry, whole, or cut where it is wider than the screen leaves a menu, its whole
        // text then showing on hover.
        const QString shownLast = open.lastText();
        const QString last = expected.isEmpty() ? shownLast : expected;
        if (shownLast != last) {
            QVERIFY2(open.menu && shownLast.endsWith(QChar(0x2026)) &&
                         last.startsWith(shownLast.chopped(1)),
                     qPrintable(shownLast));
            QCOMPARE(open.menu->actions().last()->toolTip(), ToolTipText::plain(last));
            QVERIFY(open.menu->toolTipsVisible());
        }
        QVERIFY(!open.lastEntry());

        for (int turn = 0; turn < 3 * kMany && !open.lastEntry(); ++turn)
            WindowInput::turnWheelAt(open.window, open.over(), QPoint(0, -120));
        QVERIFY2(open.lastEntry(), "the wheel does not reach the last entry");
        // The wheel moved the list, not the page under it: the drop-down is still open and still
        // inside the screen.
        QVERIFY(open.ok());
        QVERIFY(area.contains(open.window->geometry()));

        QTest::mouseClick(open.window->windowHandle(), Qt::LeftButton, {}, *open.lastEntry());
        QVERIFY2(waitUntil([&] { return choice() == last; }),
                 qPrintable(choice() + u" chosen, not "_s + last));
        QVERIFY(waitUntil([&] { return open.window.isNull() || !open.window->isVisible(); }));
    }

    void theLastCategoryCanBeChosen_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("byWheel");
        QTest::newRow("inventory, wheel") << u"inventory"_s << true;
        QTest::newRow("inventory, keyboard") << u"inventory"_s << false;
        QTest::newRow("till, wheel") << u"till"_s << true;
        QTest::newRow("till, keyboard") << u"till"_s << false;
    }
    void theLastCategoryCanBeChosen() {
        QFETCH(QString, page);
        QFETCH(bool, byWheel);
        LongMenuShop shop;
        QVERIFY(shop.screen.ok());
        QCOMPARE(shop.area().size(), QSize(1280, 800));

        FilterButton* button = nullptr;
        PosController* pos = nullptr;
        QPointer<QMenu> menu =
            page == u"inventory"_s ? openInventoryMenu(shop, button) : openPosMenu(shop, pos);
        QVERIFY(menu);
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 15000);
        settle();

        // Inside the screen, shadow and all, and one column: every entry starts at one left edge.
        QVERIFY2(shop.area().contains(menu->geometry()),
                 qPrintable(u"menu at %1,%2 %3x%4"_s.arg(menu->x())
                                .arg(menu->y())
                                .arg(menu->width())
                                .arg(menu->height())));
        const QList<QAction*> entries = menu->actions();
        QCOMPARE(entries.size(), kCategories + 1);
        for (QAction* entry : entries)
            QCOMPARE(menu->actionGeometry(entry).left(),
                     menu->actionGeometry(entries.first()).left());
        QAction* last = entries.last();
        QCOMPARE(last->text(), u"Gift Items"_s);
        QVERIFY(!reachable(menu, last));
        const QString chosen = last->data().toString();

        if (byWheel) {
            const QPoint over = entryArea(menu).center();
            for (int turn = 0; turn < 3 * kCategories && !reachable(menu, last); ++turn)
                WindowInput::turnWheelAt(menu, over, QPoint(0, -120));
            QVERIFY(reachable(menu, last));
            // The wheel moved the list, not the page under it, and the menu is still open.
            QVERIFY(menu && menu->isVisible());
            QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {},
                              menu->actionGeometry(last).center());
        } else {
            for (int step = 0; step < 2 * kCategories && menu->activeAction() != last; ++step) {
                QTest::keyClick(menu->windowHandle(), Qt::Key_Down);
                // The entry the keys reached is always in sight.
                QVERIFY(menu->activeAction());
                QVERIFY2(reachable(menu, menu->activeAction()),
                         qPrintable(menu->activeAction()->text()));
            }
            QCOMPARE(menu->activeAction(), last);
            QTest::keyClick(menu->windowHandle(), Qt::Key_Return);
        }

        if (page == u"inventory"_s) {
            auto* controller = Registry::instance().find<InventoryController>();
            QVERIFY(controller);
            QVERIFY(waitUntil([&] { return controller->categoryFilter() == chosen; }));
        } else {
            QVERIFY(waitUntil(
                [&] { return pos->selectedCategoryId() == std::optional<QString>(chosen); }));
        }
        QTRY_VERIFY_WITH_TIMEOUT(menu.isNull() || !menu->isVisible(), 15000);
    }
};

}  // namespace tst_long_menus

OVRA_TEST_MAIN(tst_long_menus::TestLongMenus)
#include "tst_long_menus.moc"
