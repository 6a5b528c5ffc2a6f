#include "controllers/settings/settings_controller.h"
#include "custom/widgets/category_check_box.h"
#include "custom/widgets/category_confirm_dialog.h"
#include "custom/widgets/elided_label.h"
#include "custom/widgets/kit_menu.h"
#include "custom/widgets/more_button.h"
#include "custom/widgets/pager_numbers.h"
#include "custom/widgets/status_pill.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/snackbar.h"
#include "routes/app_routes.h"
#include "support/answer_gate.h"
#include "support/reply_counter.h"
#include "support/screen_size.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "views/settings/category_test_support.h"
#include "views/settings/layout/product_category/category_row.h"
#include "views/settings/layout/product_category/category_tab.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <memory>

namespace tst_category_tab {

using namespace CategoryTest;

namespace {
void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Opens "/settings" on its "Product Category" tab at a window width and waits for the tab's
// first sync and every other read in flight, whose answer would make the rows again.
CategoryTab* openSettings(TestEnv& env, int width) {
    SettingsController::findOrRegister()->setTab(SettingsTab::productCategory);
    Navigator::instance().setRoutes(AppRoutes::routes());
    env.window()->resize(width, 800);
    env.window()->show();
    Navigator::instance().offAllNamed(QStringLiteral("/settings"));
    settle();
    CategoryTab* tab = nullptr;
    waitUntil([&] {
        tab = env.window()->findChild<CategoryTab*>();
        return tab && tab->isVisible() && requestCount(env, "GET", "/api/category") >= 2 &&
               !tab->controller()->isSyncing();
    });
    waitUntil([] { return !ReplyCounter::anyUnfinished(); });
    settle();
    return tab;
}

CategoryRow* rowNamed(CategoryTab* tab, const QString& name) {
    for (CategoryRow* row : tab->rows())
        if (row->category().name == name) return row;
    return nullptr;
}

QStringList entries(KitMenu* menu) {
    QStringList labels;
    for (QAction* a : menu->actions()) labels << a->text();
    return labels;
}

// The row menu open in the window, if any.
KitMenu* openRowMenu(TestEnv& env) {
    for (KitMenu* menu : env.window()->findChildren<KitMenu*>(QStringLiteral("categoryMenu")))
        if (menu->isVisible()) return menu;
    return nullptr;
}

// The row menu a press opens, once it shows; null when none shows in time.
KitMenu* shownRowMenu(TestEnv& env) {
    KitMenu* menu = nullptr;
    waitUntil([&] { return (menu = openRowMenu(env)) != nullptr; });
    return menu;
}

void choose(KitMenu* menu, const QString& label) {
    for (QAction* a : menu->actions())
        if (a->text() == label) return a->trigger();
    QFAIL(qPrintable("no menu entry " + label));
}
}  // namespace

class TestCategoryTab : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void variantsByWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("variant");
        QTest::newRow("mobile") << 600 << "productCategoryTabMobile";
        QTest::newRow("tablet") << 900 << "productCategoryTabTablet";
        QTest::newRow("desktop") << 1280 << "productCategoryTabDesktop";
    }
    void variantsByWidth() {
        QFETCH(int, width);
        QFETCH(QString, variant);
        TestEnv env(true);
        env.signInAs(kAdmin);
        CategoryTab* tab = openSettings(env, width);
        QVERIFY(tab);
        QCOMPARE(tab->objectName(), variant);
        QCOMPARE(tab->rows().size(), 6);
        if (width >= 1100) {
            QVERIFY(!tab->tableScroll());
            return;
        }
        // The table keeps 1100 of width and scrolls sideways; the heading line stays outside.
        QVERIFY(tab->tableScroll());
        QVERIFY(tab->table()->width() >= CategoryTab::kMinScrollingWidth);
        QVERIFY(tab->tableScroll()->horizontalScrollBar()->maximum() > 0);
        QVERIFY(!tab->tableScroll()->isAncestorOf(tab->addButton()));
    }

    // The three-dot button stands at the right of the Action cell, on the row's line, where the
    // heading's "Action" ends.
    void moreButtonEndsTheRow() {
        TestEnv env(true);
        env.signInAs(kAdmin);
        CategoryTab* tab = openSettings(env, 1280);
        QVERIFY(tab && !tab->rows().isEmpty());
        CategoryRow* row = tab->rows().first();
        auto* more = row->findChild<QWidget*>(QStringLiteral("categoryMoreButton"));
        QVERIFY(more && more->isVisible());
        QWidget* line = more->parentWidget();
        QCOMPARE(more->geometry().right() + 1, line->width() - 16);
        const int middle = more->geometry().center().y();
        QVERIFY(qAbs(middle - line->height() / 2) <= 1);
    }

    // The band that moves the table sideways is as high as the table whatever page it shows:
    // the rows of a new page show from a queued call, and a layout pass that comes before them
    // (one asked for earlier by anything on the page) must not leave the band at the height of
    // the head and the pager, with the rows scrolled out of sight inside it.
    void tableBandKeepsTheRowsHeight_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("rows");
        for (int width : {600, 900}) {
            QTest::addRow("%d, full page", width) << width << 2 << 6;
            QTest::addRow("%d, last page", width) << width << 3 << 1;
        }
    }
    void tableBandKeepsTheRowsHeight() {
        QFETCH(int, width);
        QFETCH(int, page);
        QFETCH(int, rows);
        TestEnv env(true);
        env.signInAs(kAdmin);
        keepCategories(env, 13);
        CategoryTab* tab = openSettings(env, width);
        QVERIFY(tab && tab->tableScroll());
        const auto fits = [&] {
            const int bar = tab->tableScroll()->horizontalScrollBar()->sizeHint().height();
            return tab->tableScroll()->height() == tab->table()->sizeHint().height() + bar &&
                   tab->table()->height() == tab->table()->sizeHint().height();
        };
        QVERIFY(fits());

        tab->controller()->goToPage(page);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY(waitUntil([&] {
            int shown = 0;
            for (CategoryRow* row : tab->rows()) shown += row->isVisible();
            return shown == rows;
        }));
        QVERIFY2(waitUntil(fits), qPrintable(QStringLiteral("band %1 high for a table of %2")
                                                 .arg(tab->tableScroll()->height())
                                                 .arg(tab->table()->sizeHint().height())));
        QWidget* viewport = tab->tableScroll()->viewport();
        for (CategoryRow* row : tab->rows()) {
            const QRect inBand(row->mapTo(viewport, QPoint(0, 0)), row->size());
            QVERIFY(inBand.top() >= 0 && inBand.bottom() < viewport->height());
        }
    }

    void pagerAndTicks() {
        TestEnv env(true);
        env.signInAs(kAdmin);
        keepCategories(env, 13);
        CategoryTab* tab = openSettings(env, 1280);
        QCOMPARE(tab->pager()->totalPages(), 3);
        QVERIFY(!tab->previousButton()->isEnabled());

        CategoryRow* first = tab->rows().at(0);
        WindowInput::click(first->checkBox());
        QVERIFY(first->isTicked());
        QVERIFY(!tab->headCheckBox()->isChecked());
        WindowInput::click(tab->headCheckBox());
        for (CategoryRow* row : tab->rows()) QVERIFY(row->isTicked());
        QVERIFY(tab->headCheckBox()->isChecked());

        WindowInput::click(tab->nextButton());
        settle();
        QCOMPARE(tab->pager()->currentPage(), 2);
        for (CategoryRow* row : tab->rows()) QVERIFY(!row->isTicked());
        QVERIFY(!tab->headCheckBox()->isChecked());

        emit tab->pager()->pageSelected(3);
        settle();
        QCOMPARE(tab->rows().size(), 1);
        QVERIFY(!tab->nextButton()->isEnabled());
        QVERIFY(tab->previousButton()->isEnabled());
    }

    void emptyList() {
        TestEnv env(true);
        env.signInAs(kAdmin);
        keepCategories(env, 0);
        CategoryTab* tab = openSettings(env, 1280);
        QVERIFY(tab->rows().isEmpty());
        WindowInput::click(tab->headCheckBox());
        QVERIFY(!tab->headCheckBox()->isChecked());
        QVERIFY(tab->controller()->selectedIds().isEmpty());
        QCOMPARE(tab->pager()->totalPages(), 1);
        QVERIFY(!tab->previousButton()->isEnabled());
        QVERIFY(!tab->nextButton()->isEnabled());
    }

    void rowShowsTheRecord() {
        TestEnv env(true);
        env.signInAs(kAdmin);
        CategoryTab* tab = openSettings(env, 1280);
        tab->controller()->goToPage(2);  // the tenth category
        settle();
        CategoryRow* row = rowNamed(tab, "Beauty & Cosmetics");
        QVERIFY(row);
        QCOMPARE(row->descriptionLabel()->text(), QStringLiteral("—"));
        QCOMPARE(row->statusPill()->text(), QStringLiteral("Active"));

        // The "more" button reports where the pointer went down; a release elsewhere does nothing.
        QSignalSpy menu(row, &CategoryRow::menuRequested);
        QWidget* more = row->moreButton();
        QTest::mousePress(more, Qt::LeftButton, {}, QPoint(10, 12));
        QTest::mouseRelease(more, Qt::LeftButton, {}, QPoint(200, 12));
        QCOMPARE(menu.size(), 0);
        WindowInput::click(more, QPoint(10, 12));
        QCOMPARE(menu.size(), 1);
        QCOMPARE(menu.at(0).at(0).toPoint(), more->mapToGlobal(QPoint(10, 12)));
        DialogHost::closeAll();
    }

    void statusPillLooks_data() {
        QTest::addColumn<bool>("active");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("foreground");
        QTest::addColumn<QColor>("dot");
        QTest::newRow("active") << true << "Active" << QColor(0xECFDF3) << QColor(0x027A48)
                                << QColor(0x12B76A);
        QTest::newRow("inactive") << false << "Inactive" << QColor(0xF2F4F7) << QColor(0x344054)
                                  << QColor(0x667085);
    }
    void statusPillLooks() {
        QFETCH(bool, active);
        std::unique_ptr<StatusPill> pill(CategoryRow::makeStatusPill(
            active ? CategoryStatus::active : CategoryStatus::inactive));
        QTEST(pill->text(), "text");
        QTEST(pill->background(), "background");
        QTEST(pill->foreground(), "foreground");
        QTEST(pill->dotColor(), "dot");
        QCOMPARE(pill->font().pixelSize(), 12);
        QCOMPARE(pill->font().weight(), QFont::Medium);
        QCOMPARE(pill->cornerRadius(), 16.0);
        // As wide as its content at any offered width: 10 at each side, the dot, its gap, the text.
        pill->resize(60, pill->sizeHint().height());
        const StatusPill::Geometry g = pill->geometry();
        const QFontMetricsF fm(pill->font());
        QCOMPARE(g.sideSpace, 10);
        QCOMPARE(g.verticalSpace, 6);
        QCOMPARE(g.dot.left(), 10.0);
        QCOMPARE(g.textRect.left(), 10.0 + StatusPill::kDot + 6);
        QCOMPARE(g.pill.height(), fm.height() + 12);
    }

    void statusEntryFollowsTheCategory() {
        TestEnv env(true);
        env.signInAs(kAdmin);
        CategoryTab* tab = openSettings(env, 1280);
        tab->controller()->goToPage(2);  // "Furniture" (inactive) is the eighth
        settle();
        CategoryRow* row = rowNamed(tab, "Furniture");
        QVERIFY(row);
        QCOMPARE(row->statusPill()->text(), QStringLiteral("Inactive"));
        KitMenu* menu = tab->openCategoryMenu(row->category(), QPoint(5, 5));
        QCOMPARE(entries(menu), (QStringList{"View category", "Edit category", "Enable category",
                                             "Delete category"}));
        choose(menu, "Enable category");
        QVERIFY(waitUntil([&] {
            return rowNamed(tab, "Furniture")->statusPill()->text() == QStringLiteral("Active");
        }));
        QCOMPARE(Snackbar::latestMessage(), QStringLiteral("Furniture enabled"));
        menu = tab->openCategoryMenu(rowNamed(tab, "Furniture")->category(), QPoint(5, 5));
        QCOMPARE(entries(menu).at(2), QStringLiteral("Disable category"));
        menu->close();
    }

    // Every variant asks before deleting; only "Delete" deletes.
    void deleteAsksFirst_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("answer");
        for (int width : {600, 900, 1280}) {
            for (const char* answer : {"cancel", "outside", "delete"})
                QTest::addRow("%d, %s", width, answer) << width << QString::fromLatin1(answer);
        }
    }
    void deleteAsksFirst() {
        QFETCH(int, width);
        QFETCH(QString, answer);
        TestEnv env(true);
        env.signInAs(kAdmin);
        CategoryTab* tab = openSettings(env, width);
        const ProductCategory snacks = rowNamed(tab, "Snacks")->category();
        choose(tab->openCategoryMenu(snacks, QPoint(5, 5)), "Delete category");
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 1; }));
        auto* dialog = qobject_cast<CategoryConfirmDialog*>(DialogHost::topContent());
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel*>("confirmMessage")->text(),
                 QStringLiteral("Are you sure you want to delete category?"));
        if (answer == "cancel") WindowInput::click(dialog->cancelButton());
        if (answer == "outside") DialogHost::closeTop();
        if (answer == "delete") WindowInput::click(dialog->confirmButton());
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 0; }));
        // The answer reaches the tab through a posted call; a delete it starts keeps the
        // controller busy until the server has answered.
        QCoreApplication::sendPostedEvents();
        const bool deleted = answer == "delete";
        QVERIFY(waitUntil(
            [&] { return !tab->controller()->isBusy() && !rowNamed(tab, "Snacks") == deleted; }));
        QCOMPARE(requestCount(env, "DELETE", "/api/deleteCategory"), deleted ? 1 : 0);
        QCOMPARE(serverCategory(env, "Snacks").isEmpty(), deleted);
    }

    // After "Delete" is confirmed from the keyboard the focus leaves the row's "more" button, so
    // a second Enter while the server has not answered opens nothing; a menu opened anyway for the
    // row (a click) closes when the list comes back without it. One DELETE goes out.
    void confirmedDeleteLeavesTheRow_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("clickMoreMeanwhile");
        for (int width : {600, 1280}) {
            QTest::addRow("%d, Enter again", width) << width << false;
            QTest::addRow("%d, menu clicked open", width) << width << true;
        }
    }
    void confirmedDeleteLeavesTheRow() {
        QFETCH(int, width);
        QFETCH(bool, clickMoreMeanwhile);
        TestEnv env(true);
        env.signInAs(kAdmin);
        CategoryTab* tab = openSettings(env, width);
        QVERIFY(env.showActive(width, 800));
        const QString route = QStringLiteral("/api/deleteCategory/([^/]+)");
        AnswerGate gate;
        env.server()->override("DELETE", route, gate.hold(env.server()->usual("DELETE", route)));
        QWidget* window = env.window();

        QVERIFY(WindowInput::tabTo(rowNamed(tab, "Snacks")->moreButton()));
        WindowInput::pressKey(window, Qt::Key_Return);
        KitMenu* menu = shownRowMenu(env);
        QVERIFY(menu);
        choose(menu, "Delete category");
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 1; }));
        auto* dialog = qobject_cast<CategoryConfirmDialog*>(DialogHost::topContent());
        QVERIFY(dialog);
        QVERIFY(WindowInput::tabTo(dialog->confirmButton()));
        WindowInput::pressKey(window, Qt::Key_Return);
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 0; }));
        QVERIFY(waitUntil([&] { return requestCount(env, "DELETE", "/api/deleteCategory") == 1; }));

        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        QVERIFY2(!qobject_cast<MoreButton*>(focused), "the focus went back to a row's button");
        QVERIFY2(focused == tab || tab->isAncestorOf(focused), qPrintable(focused->objectName()));
        // The key reached what has the focus, and opened nothing there.
        QCOMPARE(WindowInput::pressKey(window, Qt::Key_Return), focused);
        QVERIFY(!openRowMenu(env));
        QCOMPARE(DialogHost::openCount(), 0);

        QPointer<KitMenu> late;
        if (clickMoreMeanwhile) {
            // While the deletion is on its way, no row offers another change: the controller
            // would send nothing for it.
            QVERIFY(WindowInput::click(rowNamed(tab, "Beverages")->moreButton()));
            KitMenu* other = shownRowMenu(env);
            QVERIFY(other);
            QCOMPARE(entries(other), (QStringList{"View category", "Edit category"}));
            other->close();
            QVERIFY(!openRowMenu(env));
            QVERIFY(WindowInput::click(rowNamed(tab, "Snacks")->moreButton()));
            late = shownRowMenu(env);
            QVERIFY(late);
            QCOMPARE(entries(late), (QStringList{"View category", "Edit category"}));
        }
        gate.release();
        QVERIFY(
            waitUntil([&] { return !tab->controller()->isBusy() && !rowNamed(tab, "Snacks"); }));
        QVERIFY(late.isNull() || !late->isVisible());
        QVERIFY(!openRowMenu(env));
        QCOMPARE(requestCount(env, "DELETE", "/api/deleteCategory"), 1);
        QVERIFY(serverCategory(env, "Snacks").isEmpty());
    }

    // The row menu opened from the "more" button at the right end of a row, on a screen wider
    // than the window: its card stands off the window's right edge, as the other lists' row menus
    // do, and the menu lies wholly inside the window.
    void rowMenuStaysInsideTheWindow_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("1280") << 1280;
        QTest::newRow("1440") << 1440;
    }
    void rowMenuStaysInsideTheWindow() {
        QFETCH(int, width);
        ScreenSize size(QSize(1920, 1080), ScreenSize::Frames::None);
        QVERIFY(size.ok());
        TestEnv env(true);
        env.signInAs(kAdmin);
        env.window()->move(0, 0);
        CategoryTab* tab = openSettings(env, width);
        QVERIFY(env.showActive(width, 800));
        // A read still landing would make the rows again, and close the menu opened below.
        QVERIFY(waitUntil([] { return !ReplyCounter::anyUnfinished(); }));
        settle();
        QVERIFY(!tab->rows().isEmpty());
        QWidget* more = tab->rows().first()->moreButton();
        QVERIFY(WindowInput::click(more, QPoint(more->width() - 4, more->height() / 2)));
        KitMenu* menu = shownRowMenu(env);
        QVERIFY(menu);
        const QRect card = menu->geometry().adjusted(KitMenu::kShadow, KitMenu::kShadow,
                                                     -KitMenu::kShadow, -KitMenu::kShadow);
        const QRect window(env.window()->mapToGlobal(QPoint(0, 0)), env.window()->size());
        QVERIFY2(window.contains(menu->geometry()),
                 qPrintable(QStringLiteral("menu %1,%2 %3x%4 in a window %5 wide")
                                .arg(menu->x() - window.x())
                                .arg(menu->y() - window.y())
                                .arg(menu->width())
                                .arg(menu->height())
                                .arg(window.width())));
        QVERIFY2(card.right() <= window.right() - KitMenu::kEdgeMargin,
                 qPrintable(QStringLiteral("card's right edge %1, window's %2")
                                .arg(card.right())
                                .arg(window.right())));
        menu->close();
    }

    void addButtonOpensTheAddPage() {
        TestEnv env(true);
        env.signInAs(kAdmin);
        CategoryTab* tab = openSettings(env, 1280);
        WindowInput::click(tab->addButton());
        QCOMPARE(Navigator::instance().currentPage()->objectName(),
                 QStringLiteral("addCategoryDesktop"));
        Navigator::instance().goBack();
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("/settings"));
    }
};

}  // namespace tst_category_tab

OVRA_TEST_MAIN(tst_category_tab::TestCategoryTab)
#include "tst_category_tab.moc"
