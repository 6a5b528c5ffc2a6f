/*
 * Drives the add and edit category pages with typed text, clicks and key presses, then compares
 * what the user is told with what the server received. Setup signs in, lays a base page and loads
 * the controller; onAddCategory or onEdit then opens a form and returns a flow that stays pending
 * while the page is open. A test works on the form found by shownForm, closes it by saving or
 * going back, and only then awaits the flow. Server overrides and AnswerGate delay, refuse or lose
 * answers, so that the form can be examined in the middle of a save.
 */
#include "custom/widgets/kit_menu.h"
#include "custom/widgets/primary_button.h"
#include "platform/api_config.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/snackbar.h"
#include "support/answer_gate.h"
#include "support/server_state.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "views/settings/category_test_support.h"
#include "views/settings/layout/product_category/add_category_desktop.h"
#include "views/settings/layout/product_category/category_form.h"
#include "views/settings/layout/product_category/category_form_fields.h"
#include "views/settings/layout/product_category/edit_category.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

namespace tst_category_forms {

using namespace CategoryTest;

namespace {
// Delivers queued calls and pending events once and does not wait for anything still to come, such
// as a server answer; waitUntil is for that.
void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The form is either the page itself or the widget that a Layout page currently shows. Pending
// events are handled first so that a page just opened or closed is taken into account. Returns
// null when the top page holds no form.
CategoryForm* shownForm() {
    settle();
    QWidget* page = Navigator::instance().currentPage();
    if (auto* form = qobject_cast<CategoryForm*>(page)) return form;
    if (auto* layout = qobject_cast<Layout*>(page))
        return qobject_cast<CategoryForm*>(layout->currentWidget());
    return nullptr;
}

// The label must match exactly. A failed check in here returns from this helper only, not from the
// test that called it, though the test is still marked as failed. The loop ends with the trigger,
// so the menu's actions are not touched after the pick.
void pickIcon(CategoryForm* form, const QString& label) {
    KitMenu* menu = form->iconField()->openMenu();
    QVERIFY(menu);
    for (QAction* a : menu->actions())
        if (a->text() == label) return a->trigger();
    QFAIL("no such icon");
}

// Searches from the newest request backwards, so earlier requests of the same method, such as
// those of the set-up, do not hide the one wanted. Gives an empty object if there is none or its
// body is not a JSON object.
QJsonObject lastBody(TestEnv& env, const QString& method) {
    const QList<LoggedRequest> log = env.server()->requests();
    for (qsizetype i = log.size() - 1; i >= 0; --i)
        if (log.at(i).method == method) return QJsonDocument::fromJson(log.at(i).body).object();
    return {};
}

// The state each test starts from. The order in the constructor matters: the controller loads its
// list as the signed-in admin, and the window has its width before a form is opened, because the
// edit page picks its variant by width. The default of 1280 gives the desktop variant.
struct Setup {
    TestEnv env{true};
    ProductCategoryController* c = nullptr;
    explicit Setup(int width = 1280) {
        env.signInAs(kAdmin);
        env.window()->resize(width, 800);
        env.window()->show();
        // Must come before the controller, which is registered for the page on top at that moment.
        // Tied to this base page, it outlives the forms that are opened and closed above it.
        pushBasePage();
        c = loadedController();
    }
    // Returns a copy from the controller's list, not from the server, so a change made on the
    // server shows up only after the list is fetched again. An unknown name gives a category with
    // default values.
    ProductCategory category(const QString& name) const {
        for (const ProductCategory& p : c->categories())
            if (p.name == name) return p;
        return {};
    }
};
}  // namespace

// A flow has to be brought to its end, by a save that closes the page or by going back, before
// awaitTask is called on it; with the form still open there would be nothing to finish it.
class TestCategoryForms : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The snackbar is shared by all tests in the process. One left over from the test before would
    // make backGivesNoSuccess fail, and could pass for the message another test expects.
    void init() { Snackbar::closeCurrent(); }

    void addSendsWhatWasTyped() {
        Setup s;
        auto flow = s.c->onAddCategory();
        CategoryForm* form = shownForm();
        QVERIFY(qobject_cast<AddCategoryDesktop*>(form));
        QCOMPARE(form->iconField()->shownText(), QStringLiteral("Choose icon"));
        QCOMPARE(form->nameField()->placeholderText(), QStringLiteral("Enter name"));
        QCOMPARE(form->descriptionField()->placeholderText(), QStringLiteral("This is for..."));
        // Outer spaces are to be trimmed and inner ones kept: "  Frozen  Food " is sent as "Frozen
        // Food", with both spaces in the middle.
        QTest::keyClicks(form->nameField(), "  Frozen  Food ");
        form->descriptionField()->setPlainText("  Ice cream\nand fish ");
        pickIcon(form, "Food");
        QCOMPARE(form->iconField()->shownText(), QStringLiteral("Food"));
        pickIcon(form, "Beverages");  // another option replaces it; there is no way back to none
        QCOMPARE(form->iconField()->shownText(), QStringLiteral("Beverages"));

        QTest::keyClick(form->nameField(), Qt::Key_Return);  // Enter does not save here
        // A save started by it, at once or through a posted call, keeps the form saving.
        QCoreApplication::processEvents();
        QVERIFY(!form->isSaving());
        QCOMPARE(requestCount(s.env, "POST", "/api/createCategory"), 0);

        WindowInput::click(form->actionButton());
        awaitTask(std::move(flow));
        const QJsonObject sent = lastBody(s.env, "POST");
        QCOMPARE(sent.value("name").toString(), QStringLiteral("Frozen  Food"));
        QCOMPARE(sent.value("description").toString(), QStringLiteral("Ice cream\nand fish"));
        // The code point belongs to "Beverages", the second pick, which shows that the first one
        // left nothing behind.
        QCOMPARE(sent.value("iconCodePoint").toInt(), MaterialIcons::kLocalDrink);
        QCOMPARE(sent.value("iconFontFamily").toString(), QStringLiteral("MaterialIcons"));
        QCOMPARE(Snackbar::latestTitle(), QStringLiteral("Success"));
        QCOMPARE(Snackbar::latestMessage(), QStringLiteral("Category added successfully"));
        // A successful save closes the form by itself, so the base page is on top again.
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("base"));
        QCOMPARE(s.c->currentPage(), 1);
    }

    // A category name pasted with line breaks stays on one line, in the field and in what is
    // sent; the description, a text of several lines, keeps its breaks.
    void pastedLineBreaksBecomeSpaces_data() {
        QTest::addColumn<QString>("pasted");
        QTest::newRow("LF") << QStringLiteral("Line1\nLine2");
        // The two characters of this line break must become one space, not two, to give the same
        // "Line1 Line2" as the other rows.
        QTest::newRow("CR LF") << QStringLiteral("Line1\r\nLine2");
        QTest::newRow("paragraph separator") << QStringLiteral("Line1\u2029Line2");
    }
    void pastedLineBreaksBecomeSpaces() {
        QFETCH(QString, pasted);
        Setup s;
        s.env.window()->activateWindow();
        // The key press below is sent to the window and reaches the field only through keyboard
        // focus, so the window must be active and the field clicked first.
        QVERIFY(QTest::qWaitForWindowActive(s.env.window()));
        auto flow = s.c->onAddCategory();
        CategoryForm* form = shownForm();
        QVERIFY(form);
        WindowInput::click(form->nameField());
        // Goes through the clipboard and Ctrl+V because setText would bypass the paste handling
        // that this test is about.
        QGuiApplication::clipboard()->setText(pasted);
        WindowInput::pressKey(s.env.window(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(form->nameField()->text(), QStringLiteral("Line1 Line2"));
        form->descriptionField()->setPlainText("Ice cream\nand fish");
        pickIcon(form, "Food");
        WindowInput::click(form->actionButton());
        awaitTask(std::move(flow));
        const QJsonObject sent = lastBody(s.env, "POST");
        QCOMPARE(sent.value("name").toString(), QStringLiteral("Line1 Line2"));
        QCOMPARE(sent.value("description").toString(), QStringLiteral("Ice cream\nand fish"));
    }

    void blankNameIsRefused_data() {
        QTest::addColumn<bool>("edit");
        QTest::newRow("add") << false;
        QTest::newRow("edit") << true;
    }
    void blankNameIsRefused() {
        QFETCH(bool, edit);
        Setup s;
        auto flow = edit ? s.c->onEdit(s.category("Snacks")) : s.c->onAddCategory();
        CategoryForm* form = shownForm();
        // Three spaces are not an empty text, so the check for a name has to trim before it looks.
        form->nameField()->setText("   ");
        form->descriptionField()->setPlainText("kept");
        WindowInput::click(form->actionButton());
        // Read straight after the click, without a wait: the refusal comes from the form's side
        // and needs no answer from the server.
        QCOMPARE(Snackbar::latestTitle(), QStringLiteral("Category"));
        QCOMPARE(Snackbar::latestMessage(), QStringLiteral("Category name is required"));
        QCOMPARE(shownForm(), form);
        QCOMPARE(form->descriptionField()->toPlainText(), QStringLiteral("kept"));
        QVERIFY(!form->isSaving());
        // One sum serves both rows, since adding would send a POST and editing a PUT; neither may
        // have gone out.
        QCOMPARE(requestCount(s.env, "POST", "/api/createCategory") +
                     requestCount(s.env, "PUT", "/api/"),
                 0);
        // The refused form stays open, so it is closed by hand to let the flow end.
        Navigator::instance().back();
        awaitTask(std::move(flow));
    }

    // The edit form starts from the stored values; a save without another pick keeps the icon,
    // also one that is not among the options.
    void editKeepsTheStoredIcon_data() {
        QTest::addColumn<int>("codePoint");  // 0: none
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("pick");  // "": none
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("sentCodePoint");  // 0: null
        QTest::newRow("an option's icon") << MaterialIcons::kFastfood << "MaterialIcons"
                                          << ""
                                          << "Food" << MaterialIcons::kFastfood;
        QTest::newRow("an icon of no option") << 0xe574 << "MaterialIcons"
                                              << ""
                                              << "Choose icon" << 0xe574;
        // An option matches only if code point and family both agree. Here the family differs, so
        // the field shows "Choose icon", yet the stored pair must be sent back unchanged.
        QTest::newRow("same glyph, other family") << MaterialIcons::kFastfood << "OtherIcons"
                                                  << ""
                                                  << "Choose icon" << MaterialIcons::kFastfood;
        QTest::newRow("no icon") << 0 << ""
                                 << ""
                                 << "Choose icon" << 0;
        QTest::newRow("another pick replaces it") << 0xe574 << "MaterialIcons"
                                                  << "Pets"
                                                  << "Pets" << MaterialIcons::kPets;
    }
    void editKeepsTheStoredIcon() {
        QFETCH(int, codePoint);
        QFETCH(QString, family);
        QFETCH(QString, pick);
        QFETCH(int, sentCodePoint);
        Setup s;
        s.env.server()->withState([&](DemoState& st) {
            for (qsizetype i = 0; i < st.catalogue.categories.size(); ++i) {
                QJsonObject c = st.catalogue.categories.at(i).toObject();
                if (c.value("name").toString() != "Snacks") continue;
                // A default QJsonValue is null, so the key stays in the record with a null value
                // instead of being removed.
                c.insert("iconCodePoint", codePoint ? QJsonValue(codePoint) : QJsonValue());
                c.insert("iconFontFamily", codePoint ? QJsonValue(family) : QJsonValue());
                c.insert("description", QJsonValue());
                // The object read from the array is a copy, so the changes count only once it is
                // put back.
                st.catalogue.categories.replace(i, c);
            }
            return 0;
        });
        // Setup loaded the list before the record was changed. Without this second fetch the form
        // would open with the old icon and description.
        awaitTask(s.c->fetchCategories());
        auto flow = s.c->onEdit(s.category("Snacks"));
        CategoryForm* form = shownForm();
        QCOMPARE(form->objectName(), QStringLiteral("editCategoryDesktop"));
        QCOMPARE(form->nameField()->text(), QStringLiteral("Snacks"));
        QCOMPARE(form->descriptionField()->toPlainText(), QString());  // "—" opens empty
        if (!pick.isEmpty()) pickIcon(form, pick);
        // QTEST compares with the row's "shown" column by name, which is why that column is not
        // fetched above.
        QTEST(form->iconField()->shownText(), "shown");

        QTest::keyClick(form->nameField(), Qt::Key_Return);  // Enter saves in the edit pages
        awaitTask(std::move(flow));
        const QJsonObject sent = lastBody(s.env, "PUT");
        if (sentCodePoint) {
            QCOMPARE(sent.value("iconCodePoint").toInt(), sentCodePoint);
            // Without a pick the stored family goes back, so the "OtherIcons" row sends
            // "OtherIcons"; a picked option brings its own family, "MaterialIcons".
            QCOMPARE(sent.value("iconFontFamily").toString(),
                     pick.isEmpty() ? family : QStringLiteral("MaterialIcons"));
        } else {
            // A key absent from the body would read as undefined, for which isNull is false. The
            // check therefore demands that null is sent explicitly.
            QVERIFY(sent.value("iconCodePoint").isNull());
            QVERIFY(sent.value("iconFontFamily").isNull());
        }
        QVERIFY(sent.value("description").isNull());
        QCOMPARE(requestCount(s.env, "PUT", "/api/updateCategory"), 1);
        QCOMPARE(Snackbar::latestMessage(), QStringLiteral("Category updated"));
    }

    void backGivesNoSuccess_data() {
        QTest::addColumn<bool>("edit");
        QTest::newRow("add") << false;
        QTest::newRow("edit") << true;
    }
    void backGivesNoSuccess() {
        QFETCH(bool, edit);
        Setup s;
        // Drops the requests made by the sign-in and the first list load. The empty log at the end
        // then proves that opening and leaving the form sent nothing, not even a reload of the
        // list.
        s.env.server()->clearLog();
        auto flow = edit ? s.c->onEdit(s.category("Snacks")) : s.c->onAddCategory();
        CategoryForm* form = shownForm();
        WindowInput::click(form->backLink());
        awaitTask(std::move(flow));
        QVERIFY(!Snackbar::isShowing());
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("base"));
        QVERIFY(s.env.server()->requests().isEmpty());
    }

    void whileSavingNothingElseRuns() {
        Setup s;
        // With the answer held, the form stays in its saving state for as long as the checks and
        // extra presses below need.
        AnswerGate gate;
        s.env.server()->override(
            "PUT", "/api/updateCategory/.*", gate.hold([](const DevRequest&, DemoState&) {
                return DevResponse::json(500,
                                         QJsonObject{{"message", "Exception: Server is busy"}});
            }));
        auto flow = s.c->onEdit(s.category("Snacks"));
        CategoryForm* form = shownForm();
        form->nameField()->setText("Chops");
        WindowInput::click(form->actionButton());
        QVERIFY(form->isSaving());
        QVERIFY(!form->nameField()->isEnabled());
        QVERIFY(!form->descriptionField()->isEnabled());
        // While saving, the icon field opens no menu and returns null, so the icon cannot change
        // under a running request.
        QVERIFY(!form->iconField()->openMenu());
        // The presses reach the page (the veil over the form while it saves).
        QVERIFY(WindowInput::pressAnyway(form->actionButton()));
        QTest::keyClick(form->nameField(), Qt::Key_Return);
        QVERIFY(WindowInput::pressAnyway(form->backLink()));
        QCOMPARE(shownForm(), form);

        // The failure is told; the page stays with what was typed, ready for another try.
        gate.release();
        QVERIFY(waitUntil([&] { return !form->isSaving(); }));
        // Still one update after the extra click and Enter: the presses made during the save were
        // ignored, not queued for later.
        QCOMPARE(requestCount(s.env, "PUT", "/api/updateCategory"), 1);
        QCOMPARE(Snackbar::latestTitle(), QStringLiteral("Category"));
        QCOMPARE(Snackbar::latestMessage(), QStringLiteral("Server is busy"));
        QCOMPARE(shownForm(), form);
        QCOMPARE(form->nameField()->text(), QStringLiteral("Chops"));
        QVERIFY(form->nameField()->isEnabled());
        // The same link that did nothing during the save works again now, and closing the page is
        // what ends the flow.
        WindowInput::click(form->backLink());
        awaitTask(std::move(flow));
    }

    // The answer to a category update is lost after the server stored it (or not), pointed
    // elsewhere, refused, never let through, or held while the user presses again. An update
    // that may have been stored is told so, and the next press reads the category before
    // anything is sent: found stored, the page closes saying so and nothing goes again; found
    // missing, the update is sent once more. A refused or unsent update is the user's to send
    // again.
    void updateSentAgainOnlyWhenNotStored_data() {
        QTest::addColumn<QString>("loss");  // "dropped", "cut", "303", "500", "refused", "held"
        QTest::addColumn<bool>("stores");
        QTest::addColumn<QString>("told");     // after the first press; empty: not looked at
        // Only updates that reached the server count. "dropped" without storing gives 2, the lost
        // one and the repeat; "refused" gives 1, because its first try went to another address and
        // is not in the log.
        QTest::addColumn<int>("sent");         // updates sent once the page has closed
        QTest::addColumn<QString>("closing");  // the message the closed page leaves
        const QString unknown = QStringLiteral(
            "No answer came through after the request was sent; the category may have been "
            "changed. Press Save Changes to check: it is sent again only if it was not saved.");
        const QString foundStored = QStringLiteral(
            "Category updated: your earlier save had been stored, so nothing was sent again.");
        const QString updated = QStringLiteral("Category updated");
        QTest::newRow("answer dropped after storing")
            << "dropped" << true << unknown << 1 << foundStored;
        QTest::newRow("answer cut after storing") << "cut" << true << unknown << 1 << foundStored;
        QTest::newRow("303 after storing") << "303" << true << unknown << 1 << foundStored;
        QTest::newRow("answer dropped, not stored")
            << "dropped" << false << unknown << 2 << updated;
        // A 500 is a clear answer, so there is no doubt to settle: the user is told the server's
        // message and the next press sends the second update.
        QTest::newRow("500") << "500" << false << "Server is busy" << 2 << updated;
        // In our words for the kind, never the system's ("Connection refused").
        QTest::newRow("reset before reaching the server")
            << "refused" << false << "No internet connection. Please try again." << 1 << updated;
        QTest::newRow("held, pressed again") << "held" << true << "" << 1 << updated;
    }
    void updateSentAgainOnlyWhenNotStored() {
        QFETCH(QString, loss);
        QFETCH(bool, stores);
        QFETCH(QString, told);
        QFETCH(int, sent);
        QFETCH(QString, closing);
        Setup s;
        DevServer& server = *s.env.server();
        const QString route = QStringLiteral("/api/updateCategory/([^/]+)");
        AnswerGate gate;
        // Each kind of loss gets its own handler. "held" runs the usual one and so stores
        // normally, the lost answers wrap the usual one, and "refused" needs none because its
        // request is sent to a different address.
        if (loss == "500")
            server.override("PUT", route, [](const DevRequest&, DemoState&) {
                return DevResponse::json(500, QJsonObject{{"message", "Server is busy"}});
            });
        else if (loss == "held")
            server.override("PUT", route, gate.hold(server.usual("PUT", route)));
        else if (loss != "refused")
            server.override("PUT", route,
                            ServerState::lostAnswer(server.usual("PUT", route), loss, stores));
        // Kept so that the address, a setting shared by the whole process, can be put back once
        // the first try has failed.
        const QString apiBase = ApiConfig::baseUrl();
        // Taken before the rename: the name will change from "Snacks" to "Chops", so the id is
        // what still finds the record afterwards.
        const QString id = s.category("Snacks").id;
        QVERIFY(!id.isEmpty());
        auto flow = s.c->onEdit(s.category("Snacks"));
        CategoryForm* form = shownForm();
        QVERIFY(form);
        form->nameField()->selectAll();
        QTest::keyClicks(form->nameField(), "Chops");
        // Counts the PUT requests alone, so the read that checks whether an earlier save was
        // stored does not add to the number.
        const auto updates = [&] { return requestCount(s.env, "PUT", "/api/updateCategory"); };
        const auto storedName = [&] {
            return server.withState([&](DemoState& st) {
                for (const QJsonValue& v : std::as_const(st.catalogue.categories))
                    if (QString::number(v.toObject().value("id").toInteger()) == id)
                        return v.toObject().value("name").toString();
                return QString();
            });
        };

        // Changed only after the list is loaded and the form is open, so that the save is the one
        // request to meet the refusal.
        if (loss == "refused") ApiConfig::setBaseUrl(TestEnv::refusingBaseUrl());
        WindowInput::click(form->actionButton());
        if (loss == "held") {
            // The second press must come while the first update is on its way, so the test waits
            // until the server has logged it.
            QVERIFY(waitUntil([&] { return updates() == 1; }));
            // The second press, while the first is on its way, reaches the page (the veil over the
            // form while it saves).
            QVERIFY(WindowInput::pressAnyway(form->actionButton()));
            QTest::keyClick(form->nameField(), Qt::Key_Return);
            QCOMPARE(updates(), 1);
            gate.release();
        } else {
            QVERIFY(waitUntil([&] { return !form->isSaving(); }));
            ApiConfig::setBaseUrl(apiBase);
            // With the address and the usual handlers restored, the second press gets ordinary
            // answers, both for its check of the stored category and for an update it may send.
            server.clearOverrides();
            if (!told.isEmpty()) QCOMPARE(Snackbar::latestMessage(), told);
            QCOMPARE(Snackbar::latestTitle(), QStringLiteral("Category"));
            QCOMPARE(shownForm(), form);
            // Looks at the server's own record to make sure the row is what it claims: the new
            // name is there exactly when `stores` is true.
            QCOMPARE(storedName() == QStringLiteral("Chops"), stores);
            // Removes the message of the first try, so the title and text compared at the end can
            // only come from the second press.
            Snackbar::clearAll();
            WindowInput::click(form->actionButton());
        }
        awaitTask(std::move(flow));
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("base"));
        QCOMPARE(Snackbar::latestTitle(), QStringLiteral("Success"));
        QCOMPARE(Snackbar::latestMessage(), closing);
        QCOMPARE(updates(), sent);
        QCOMPARE(storedName(), QStringLiteral("Chops"));
        // The controller's list shows the new name under the old id, so the category was changed
        // in place and the list was brought up to date.
        QCOMPARE(s.category("Chops").id, id);
    }

    void editLayoutByWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<int>("cardWidth");
        QTest::addColumn<bool>("sideBySide");
        // The card grows with the window and then stops: 328 at 360, 520 at 600, and 640 at both
        // 900 and 1280. The fields stand side by side only in the two wider variants.
        QTest::newRow("narrow phone") << 360 << "editCategoryMobile" << 328 << false;
        QTest::newRow("phone") << 600 << "editCategoryMobile" << 520 << false;
        QTest::newRow("tablet") << 900 << "editCategoryTablet" << 640 << true;
        QTest::newRow("desktop") << 1280 << "editCategoryDesktop" << 640 << true;
    }
    void editLayoutByWidth() {
        QFETCH(int, width);
        QFETCH(int, cardWidth);
        Setup s(width);
        auto flow = s.c->onEdit(s.category("Snacks"));
        CategoryForm* form = shownForm();
        QTEST(form->objectName(), "variant");
        QCOMPARE(form->cardWidthFor(form->width()), cardWidth);
        QTEST(form->namesSideBySide(), "sideBySide");
        // The edit page is closed and its flow ended before the add page opens, so shownForm below
        // finds the add form and no flow is left pending.
        Navigator::instance().back();
        awaitTask(std::move(flow));

        // The add page keeps its 640 card at every width.
        auto add = s.c->onAddCategory();
        // Given the row's window width, even the 360 one, the add form still answers 640, where
        // the edit form gave 328.
        QCOMPARE(shownForm()->cardWidthFor(width), 640);
        Navigator::instance().back();
        awaitTask(std::move(add));
    }
};

}  // namespace tst_category_forms

OVRA_TEST_MAIN(tst_category_forms::TestCategoryForms)
#include "tst_category_forms.moc"
