/*
 * Runs the category controller against the development server and checks its list, pages, ticks,
 * detail state, requests and the messages it shows. Each case builds a TestEnv, signs in, pushes a
 * base page and takes a loaded controller, in that order; server contents meant for the first read
 * are set before that. A case then overrides server answers, runs controller tasks to their end
 * with awaitTask, and compares the controller with the request log, the server's state and the
 * latest snackbar. Where calls overlap, an AnswerGate holds one answer back so that the order of
 * events is fixed.
 */
#include "bindings/snackbar_notices.h"
#include "bindings/widget_ports.h"
#include "controllers/product_category/product_category_controller.h"
#include "platform/key_value_store.h"
#include "platform/page_routes.h"
#include "platform/user_notices.h"
#include "platform/view_names.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/snackbar.h"
#include "repo/network_failure.h"
#include "services/auth_service.h"
#include "services/session_events.h"
#include "support/answer_gate.h"
#include "support/await_task.h"
#include "support/server_answers.h"
#include "support/server_state.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "views/settings/category_test_support.h"

#include <QPushButton>
#include <QtTest>

#include <atomic>
#include <memory>

namespace tst_product_category_controller {

using namespace Qt::Literals::StringLiterals;

using namespace CategoryTest;

namespace {
// Matches the exact name, case and spaces included, and gives nullptr when there is none. The
// pointer leads into the controller's list, so callers copy the category before a read or a change
// can replace that list.
const ProductCategory* byName(const ProductCategoryController& c, const QString& name) {
    for (const ProductCategory& p : c.categories())
        if (p.name == name) return &p;
    return nullptr;
}

using ServerAnswers::raw;

// Pages that close at once with a set result, recording what was opened.
class ScriptedRoutes final : public NoPageRoutes {
public:
    // An invalid QVariant is a valid choice here: it plays a page that closed without giving a
    // result.
    explicit ScriptedRoutes(QVariant closedWith) : m_closedWith(std::move(closedWith)) {}
    QStringList pushed;
    std::any argument;

    // Recorded in the same list as the pages with a result, so a page opened by the wrong call or
    // opened twice shows up in the comparison of pushed.
    void pushView(const QString& viewName, const std::any& arg) override {
        pushed.append(viewName);
        argument = arg;
    }
    // Ends without waiting, so the page opens and closes within one call. The parameters are taken
    // by value because a coroutine must own what it uses.
    QCoro::Task<QVariant> pushViewForResult(QString viewName, std::any arg) override {
        pushed.append(viewName);
        argument = std::move(arg);
        co_return m_closedWith;
    }

private:
    QVariant m_closedWith;
};

// Ignores dismissals, so shown holds everything that was told, in order.
class RecordedNotices final : public UserNotices {
public:
    QList<Notice> shown;
    void show(const Notice& notice) override { shown.append(notice); }
    void dismiss(const QString&) override {}
    void clearAll() override {}
    bool isShowing() const override { return false; }
};

}  // namespace

class TestProductCategoryController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The current snackbar is shared by all cases in the process. One left over from an earlier
    // case would break the checks that nothing is showing or that read the latest message.
    void init() { Snackbar::closeCurrent(); }

    // A page holds six rows and there is always at least one page, even an empty one. Thirteen
    // categories make pages of 6, 6 and 1, so asking for page 99 gives page 3 with one row, and
    // asking for page 0 gives page 1 with six.
    void paging_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("askedPage");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("rows");
        QTest::newRow("no categories") << 0 << 1 << 1 << 1 << 0;
        QTest::newRow("six fit one page") << 6 << 2 << 1 << 1 << 6;
        QTest::newRow("seventh opens page two") << 7 << 2 << 2 << 2 << 1;
        QTest::newRow("page 0 shows page 1") << 13 << 0 << 1 << 3 << 6;
        QTest::newRow("page 99 shows the last") << 13 << 99 << 3 << 3 << 1;
    }
    void paging() {
        QFETCH(int, count);
        QFETCH(int, askedPage);
        TestEnv env(true);
        env.signInAs(kAdmin);
        // Set before the controller loads, so that its first read already brings this number of
        // categories.
        keepCategories(env, count);
        pushBasePage();
        ProductCategoryController* c = loadedController();
        QCOMPARE(c->categories().size(), count);
        // Ticked so that the page change has something to clear. The ticks must go even when the
        // page number stays the same, as with six categories where asking for page 2 leaves page
        // 1.
        c->toggleSelect(QStringLiteral("1"));
        c->goToPage(askedPage);
        QTEST(c->currentPage(), "page");
        QTEST(c->totalPages(), "total");
        QTEST(int(c->paged().size()), "rows");
        QVERIFY(c->selectedIds().isEmpty());
    }

    void selectionAndPageChanges() {
        TestEnv env(true);
        env.signInAs(kAdmin);
        // Nine categories give a first page of six rows and a second of three.
        keepCategories(env, 9);
        pushBasePage();
        ProductCategoryController* c = loadedController();
        const QList<ProductCategory> first = c->paged();

        // Head box: one of the page ticked ticks all; all ticked unticks all.
        c->toggleSelect(first.at(1).id);
        QVERIFY(!c->isAllVisibleSelected());
        c->toggleSelectAllVisible();
        // All six rows of the page, not the nine of the list: the head box reaches only what is
        // visible.
        QCOMPARE(c->selectedIds().size(), 6);
        QVERIFY(c->isAllVisibleSelected());
        c->toggleSelectAllVisible();
        QVERIFY(c->selectedIds().isEmpty());

        // Ticks do not survive a page change, whatever moves the page.
        c->toggleSelect(first.at(0).id);
        c->toggleSelect(first.at(2).id);
        c->nextPage();
        QCOMPARE(c->currentPage(), 2);
        QVERIFY(c->selectedIds().isEmpty());
        // With nothing ticked on the new page the head box must be off, although the page before
        // had ticks.
        QVERIFY(!c->isAllVisibleSelected());
        // A tick on page two, so that the reload below has one to clear.
        c->toggleSelect(c->paged().at(0).id);

        // A reload with fewer categories moves to the new last page (and clears the ticks).
        keepCategories(env, 4);
        // Four categories fit one page, so page 2 no longer exists after this read and the
        // controller has to step back.
        awaitTask(c->fetchCategories());
        QCOMPARE(c->currentPage(), 1);
        QCOMPARE(c->totalPages(), 1);
        QVERIFY(c->selectedIds().isEmpty());
    }

    void syncStartsOnPageOneAndReloads() {
        TestEnv env(true);
        env.signInAs(kAdmin);
        keepCategories(env, 13);
        pushBasePage();
        ProductCategoryController* c = loadedController();
        // Page 3 is chosen so that the result tells two rules apart: eight categories still fill
        // two pages, so merely stepping back to the last page would end on page 2, while a sync
        // must end on page 1.
        c->goToPage(3);
        keepCategories(env, 8);
        // Counts the changes of the syncing state. One run gives two, on and off; a second run
        // that was not ignored would add more.
        QSignalSpy syncing(c, &ProductCategoryController::syncingChanged);
        auto first = c->syncCategoryList();
        auto second = c->syncCategoryList();  // ignored while the first runs
        awaitTask(std::move(first));
        awaitTask(std::move(second));
        QCOMPARE(syncing.size(), 2);
        QCOMPARE(c->currentPage(), 1);
        QCOMPARE(c->categories().size(), 8);
        QVERIFY(!c->isSyncing());
    }

    // These rules are checked before anything is sent. Names are trimmed and compared without
    // regard to case, and a category is not held to clash with itself.
    void validationMessages_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");  // empty: accepted
        QTest::newRow("add, blank name") << "add"
                                         << ""
                                         << "   "
                                         << "Category name is required";
        QTest::newRow("update, blank name") << "update"
                                            << "Snacks"
                                            << " "
                                            << "Category name is required";
        QTest::newRow("update, unknown id") << "update"
                                            << "?"
                                            << "Snacks"
                                            << "Category not found";
        // "  BEVERAGES " becomes "BEVERAGES", which clashes with Beverages whatever the capitals.
        // The message repeats the name as typed, without the outer spaces.
        QTest::newRow("update, another's name") << "update"
                                                << "Snacks"
                                                << "  BEVERAGES "
                                                << "Category 'BEVERAGES' already exists";
        // The only category with this name is the one being changed, so the new spelling is
        // accepted and has to reach the server.
        QTest::newRow("update, own name in capitals") << "update"
                                                      << "Snacks"
                                                      << "SNACKS"
                                                      << "";
    }
    void validationMessages() {
        QFETCH(QString, op);
        QFETCH(QString, target);
        QFETCH(QString, name);
        QFETCH(QString, message);
        TestEnv env(true);
        env.signInAs(kAdmin);
        pushBasePage();
        ProductCategoryController* c = loadedController();
        // Forgets the requests made while loading, so that the count at the end covers this
        // operation alone.
        env.server()->clearLog();
        bool result = false;
        if (op == QLatin1String("add")) {
            result = awaitTask(c->addCategory(name, QStringLiteral("x"), std::nullopt));
        } else {
            // The question mark stands for an id that is not in the list; looking it up by name
            // would give a null pointer to read through.
            const QString id =
                target == QLatin1String("?") ? QStringLiteral("9999") : byName(*c, target)->id;
            result = awaitTask(c->updateCategory(id, name, QStringLiteral("x"), std::nullopt));
        }
        if (message.isEmpty()) {
            QVERIFY(result);
            // Looked up on the server by the new spelling, so a change made only in the
            // controller's list would not pass.
            QCOMPARE(serverCategory(env, name.trimmed()).value("name").toString(), name.trimmed());
            return;
        }
        QVERIFY(!result);
        QCOMPARE(Snackbar::latestTitle(), QStringLiteral("Category"));
        QCOMPARE(Snackbar::latestMessage(), message);
        // A rejected name must cost no request, neither a create nor any kind of update.
        QCOMPARE(
            requestCount(env, "POST", "/api/createCategory") + requestCount(env, "PUT", "/api/"),
            0);
    }

    void addAndUpdateReachTheList() {
        TestEnv env(true);
        env.signInAs(kAdmin);
        // Twenty categories make four pages, the last with two rows. Starting the add from page 4
        // shows that it really moves back to page 1.
        keepCategories(env, 20);
        pushBasePage();
        ProductCategoryController* c = loadedController();
        c->goToPage(4);
        QVERIFY(awaitTask(
            c->addCategory(QStringLiteral("  Frozen  Food "), QStringLiteral("  "), std::nullopt)));
        // Sent trimmed, a blank description as null; the list is the server's again, on page 1.
        const QJsonObject sent =
            QJsonDocument::fromJson(
                env.server()->requests().at(env.server()->requests().size() - 2).body)
                .object();
        // The create is the last request but one, because the list read follows it. Trimming
        // touches only the ends, so the two spaces inside the name stay.
        QCOMPARE(sent.value("name").toString(), QStringLiteral("Frozen  Food"));
        QVERIFY(sent.value("description").isNull());
        QCOMPARE(c->currentPage(), 1);
        // The twenty from before and the new one, as the server now lists them.
        QCOMPARE(c->categories().size(), 21);
        QVERIFY(byName(*c, "Frozen  Food"));
        QVERIFY(!c->isBusy());

        // A copy and not a reference, because the update below changes the list that byName points
        // into.
        const ProductCategory snacks = *byName(*c, "Snacks");
        // Selecting the category first lets the test see that an update also renews the selected
        // one and not just its row in the list.
        c->showCategory(snacks);
        QVERIFY(awaitTask(
            c->updateCategory(snacks.id, "Small Chops", "", CategoryIcon::material(0xe57a))));
        QCOMPARE(c->selectedCategory()->name, QStringLiteral("Small Chops"));
        QVERIFY(byName(*c, "Small Chops"));
        // The code point has to arrive at the server unchanged along with the new name.
        QCOMPARE(serverCategory(env, "Small Chops").value("iconCodePoint").toInt(), 0xe57a);
    }

    // Each change ends in a snackbar: green with the caller's title on success, red "Category"
    // with the cleaned failure text otherwise.
    void outcomes_data() {
        // An empty route leaves the server's usual handler in place, and the row's status and body
        // are then not used. Rows with a route replace the answer by exactly that status and body.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("route");  // overridden route ("" for none)
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        // Furniture is used for enabling and Snacks for disabling because asking for a status the
        // category already has sends nothing and would tell nothing.
        QTest::newRow("enable") << "enable"
                                << "Furniture"
                                << "" << 0 << QByteArray() << "Category"
                                << "Furniture enabled";
        QTest::newRow("disable") << "disable"
                                 << "Snacks"
                                 << "" << 0 << QByteArray() << "Category"
                                 << "Snacks disabled";
        QTest::newRow("delete") << "delete"
                                << "Snacks"
                                << "" << 0 << QByteArray() << "Success"
                                << "Category deleted successfully";
        // With field errors in the body, the text of the field's error is what gets shown.
        QTest::newRow("disable refused")
            << "disable"
            << "Snacks"
            << "/api/toggleCategoryStatus/.*" << 422
            << QByteArray(R"({"errors": {"status": ["Status is locked"]}})") << "Category"
            << "Status is locked";
        // The prefix "Exception: " is cut off, so "Exception: Database offline" is told as
        // "Database offline".
        QTest::newRow("delete refused")
            << "delete"
            << "Snacks"
            << "/api/deleteCategory/.*" << 500
            << QByteArray(R"({"message": "Exception: Database offline"})") << "Category"
            << "Database offline";
        // The body is not JSON and holds no message, so the general text is shown and never the
        // raw page.
        QTest::newRow("update refused")
            << "update"
            << "Snacks"
            << "/api/updateCategory/.*" << 500 << QByteArray("<html>") << "Category"
            << "Something went wrong";
        QTest::newRow("add refused")
            << "add"
            << ""
            << "/api/createCategory" << 422
            << QByteArray(R"({"message": "The name has already been taken."})") << "Category"
            << "The name has already been taken.";
    }
    void outcomes() {
        QFETCH(QString, action);
        QFETCH(QString, target);
        QFETCH(QString, route);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        TestEnv env(true);
        env.signInAs(kAdmin);
        pushBasePage();
        ProductCategoryController* c = loadedController();
        // A copy of the whole list, so that a failure can be checked against every category and
        // not only the one it was about.
        const QList<ProductCategory> before = c->categories();
        // The method has to fit the route for the override to catch the request: POST to add,
        // DELETE to delete, PUT for updates and status changes.
        if (!route.isEmpty())
            env.server()->override(action == "add"      ? "POST"
                                   : action == "delete" ? "DELETE"
                                                        : "PUT",
                                   route, raw(status, body));
        // The add row has no target, so byName must not be asked for one; an empty category fills
        // the place.
        const ProductCategory category = target.isEmpty() ? ProductCategory() : *byName(*c, target);
        // Enabling, disabling and deleting are checked by what they leave behind, the snackbar and
        // the list, while update and add also return whether they were accepted.
        if (action == "enable") awaitTask(c->onEnableCategory(category));
        if (action == "disable") awaitTask(c->onDisableCategory(category));
        if (action == "delete") awaitTask(c->deleteCategory(category));
        if (action == "update")
            QVERIFY(!awaitTask(c->updateCategory(category.id, "Chops", "", std::nullopt)));
        // Snacks is already in the list, yet the request goes out: for an add the refusal shown is
        // the server's own.
        if (action == "add") QVERIFY(!awaitTask(c->addCategory("Snacks", "", std::nullopt)));
        QTEST(Snackbar::latestTitle(), "title");
        QTEST(Snackbar::latestMessage(), "message");
        QVERIFY(!c->isBusy());

        if (!route.isEmpty()) {
            QCOMPARE(c->categories(), before);  // a failure changes nothing
        } else if (action == "delete") {
            // Gone from the controller's list and from the server, so neither side alone can
            // satisfy the check.
            QVERIFY(!byName(*c, target));
            QVERIFY(serverCategory(env, target).isEmpty());
        } else {
            const CategoryStatus wanted =
                action == "enable" ? CategoryStatus::active : CategoryStatus::inactive;
            QCOMPARE(byName(*c, target)->status, wanted);
        }
    }

    // The server makes the change and answers 200/201 with a body that is no answer of it (a
    // page, nothing, another shape): the change may or may not have been made, and it is told so,
    // never as done; the list, read again, shows it; one request went out. An answer that reads
    // (a category, a deletion's object) is a change made, also when it does not describe it.
    void changesWithAnswersThatCannotBeRead_data() {
        // The message depends on the action as well as the body. An unreadable add uses the
        // general text for a lost outcome, while the others say what may have happened to the
        // category.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        const QByteArray html("<html>OK</html>");
        // Taken from the shared function instead of being spelled out, so these rows follow its
        // wording.
        const QString unknown =
            NetworkFailure::standardText(HttpClient::Transport::OutcomeUnknown, {});
        const QString unknownChange = QStringLiteral(
            "No answer came through after the request was sent; the category may have been %1. The "
            "list was read again: check it before trying again.");
        QTest::newRow("add, not JSON") << "add" << html << unknown;
        QTest::newRow("add, empty") << "add" << QByteArray() << unknown;
        // An empty list is valid JSON but not an object, so it is no answer to an update and the
        // outcome counts as unknown.
        QTest::newRow("update, a list")
            << "update" << QByteArray("[]")
            << QStringLiteral(
                   "No answer came through after the request was sent; the category may "
                   "have been changed. Press Save Changes to check: it is sent again only "
                   "if it was not saved.");
        QTest::newRow("enable, not JSON") << "enable" << html << unknownChange.arg("changed");
        // The answer names id 999 and not Furniture. It still reads as an answer, so the change
        // counts as made, and the message names the category that was asked for.
        QTest::newRow("enable, another category")
            << "enable" << QByteArray(R"({"success": "success", "category": {"id": 999}})")
            << "Furniture enabled";
        QTest::newRow("delete, not JSON") << "delete" << html << unknownChange.arg("deleted");
        QTest::newRow("delete, not confirmed") << "delete" << QByteArray(R"({"status": "success"})")
                                               << "Category deleted successfully";
    }
    void changesWithAnswersThatCannotBeRead() {
        QFETCH(QString, action);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        TestEnv env(true);
        env.signInAs(kAdmin);
        pushBasePage();
        ProductCategoryController* c = loadedController();
        const QString method = action == "add" ? "POST" : action == "delete" ? "DELETE" : "PUT";
        const QString route = action == "add"      ? "/api/createCategory"
                              : action == "update" ? "/api/updateCategory/([^/]+)"
                              : action == "delete" ? "/api/deleteCategory/([^/]+)"
                                                   : "/api/toggleCategoryStatus/([^/]+)";
        // Taken before the override is set, so that the replacement can run the real change and
        // discard its answer. The check below stops the test here if the route has no handler.
        DevServer::Handler usual = env.server()->usual(method, route);
        QVERIFY(usual);
        env.server()->override(method, route, [=](const DevRequest& r, DemoState& state) {
            usual(r, state);
            return DevResponse::raw(action == "add" ? 201 : 200, body, QStringLiteral("text/html"));
        });
        // Cuts the pattern at its bracket: "/api/updateCategory/([^/]+)" becomes
        // "/api/updateCategory/", which counts the requests for any id. The add route has no
        // bracket and stays whole.
        const QString requestPath = route.section(u'(', 0, 0);
        // Accepted only when the answer reads.
        const bool answered = body.startsWith('{');
        // Even when the change was made on the server, an add whose answer does not read is
        // returned as not accepted. Of the bodies above, only the objects begin with a brace.
        if (action == "add")
            QCOMPARE(awaitTask(c->addCategory("Chops", "", std::nullopt)), answered);
        if (action == "update")
            QCOMPARE(
                awaitTask(c->updateCategory(byName(*c, "Snacks")->id, "Chops", "", std::nullopt)),
                answered);
        if (action == "enable") awaitTask(c->onEnableCategory(*byName(*c, "Furniture")));
        if (action == "delete") awaitTask(c->deleteCategory(*byName(*c, "Snacks")));
        // Counted right after the task ended: an unreadable answer must not make the controller
        // send the change a second time.
        QCOMPARE(requestCount(env, method, requestPath), 1);
        QVERIFY(!c->isBusy());
        QCOMPARE(Snackbar::latestMessage(), message);
        // The server did carry out each change, so the list has to show it although the answer
        // told nothing.
        if (action == "add") QVERIFY(byName(*c, "Chops"));
        if (action == "enable") QCOMPARE(byName(*c, "Furniture")->status, CategoryStatus::active);
        if (action == "delete") QVERIFY(!byName(*c, "Snacks"));
        if (action == "update") {
            // The edit page reads the list again after an accepted change.
            awaitTask(c->fetchCategories());
            QVERIFY(byName(*c, "Chops"));
        }
    }

    // The server creates the category and the connection drops before its answer: one request,
    // the message says it may have been saved, the list is read again before the form is free;
    // the next press sends one more.
    void addWithUnknownOutcome() {
        // Follows one add through three stages: the lost answer, the list read that comes before
        // the form is free, and a second press that has to be confirmed.
        TestEnv env(true);
        env.signInAs(kAdmin);
        pushBasePage();
        ProductCategoryController* c = loadedController();
        env.server()->answerNothing("POST", "/api/createCategory");
        // Kept as a baseline, because loading the controller has already read the list.
        const int listReadsBefore = requestCount(env, "GET", "/api/category");
        // Stays at -1 if the controller never becomes free, which then fails the comparison below
        // instead of passing by chance.
        int listReadsWhenFree = -1;
        // The count has to be taken at the moment the busy state ends. After the task it would be
        // too late to tell whether the list was read before or after the form became free.
        connect(c, &ProductCategoryController::busyChanged, c, [&] {
            if (!c->isBusy()) listReadsWhenFree = requestCount(env, "GET", "/api/category");
        });
        QVERIFY(!awaitTask(c->addCategory("Chops", "", std::nullopt)));
        QCOMPARE(requestCount(env, "POST", "/api/createCategory"), 1);
        QCOMPARE(Snackbar::latestMessage(),
                 NetworkFailure::standardText(HttpClient::Transport::OutcomeUnknown, {}));
        QCOMPARE(listReadsWhenFree, listReadsBefore + 1);
        QVERIFY(byName(*c, "Chops"));  // it was created: the list read again shows it

        // Another name does not end the doubt: the next press asks first, and sends only when
        // told to.
        env.server()->clearOverrides();
        // The question is answered by a real click, so the window has to be shown and active
        // first.
        QVERIFY(env.showActive(1280, 800));
        // The task is kept running because it now waits for the dialog; awaiting it here would
        // block before the test could answer.
        auto second = c->addCategory("Chops 2", "", std::nullopt);
        QVERIFY(waitUntil([] { return DialogHost::topContent() != nullptr; }));
        // Still the single request from the first press: nothing is sent while the question is
        // open.
        QCOMPARE(requestCount(env, "POST", "/api/createCategory"), 1);
        QVERIFY(WindowInput::click(
            DialogHost::topContent()->findChild<QPushButton*>(u"confirmDialogConfirm"_s)));
        QVERIFY(awaitTask(std::move(second)));
        // The confirmed press adds exactly one request to the first.
        QCOMPARE(requestCount(env, "POST", "/api/createCategory"), 2);
    }

    // The server carries out a status change or a deletion and its answer is lost: one
    // request; the message says what may have happened to the category, and the list, read
    // again, shows what the server holds.
    void statusOrDeleteWithUnknownOutcome_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("loss");
        QTest::newRow("enable, dropped") << "enable"
                                         << "dropped";
        QTest::newRow("enable, cut") << "enable"
                                     << "cut";
        QTest::newRow("delete, dropped") << "delete"
                                         << "dropped";
        QTest::newRow("delete, cut") << "delete"
                                     << "cut";
    }
    void statusOrDeleteWithUnknownOutcome() {
        QFETCH(QString, action);
        QFETCH(QString, loss);
        TestEnv env(true);
        env.signInAs(kAdmin);
        pushBasePage();
        ProductCategoryController* c = loadedController();
        const bool deleting = action == "delete";
        const QString method = deleting ? "DELETE" : "PUT";
        const QString route =
            deleting ? "/api/deleteCategory/([^/]+)" : "/api/toggleCategoryStatus/([^/]+)";
        // The usual handler is handed to lostAnswer, so the server still makes the change and only
        // its answer goes missing in the way the row names.
        env.server()->override(
            method, route, ServerState::lostAnswer(env.server()->usual(method, route), loss, true));
        if (deleting)
            awaitTask(c->deleteCategory(*byName(*c, "Snacks")));
        else
            awaitTask(c->onEnableCategory(*byName(*c, "Furniture")));
        // One request in all: a lost answer is followed by reading the list, not by sending the
        // change again.
        QCOMPARE(requestCount(env, method, route.section(u'(', 0, 0)), 1);
        QCOMPARE(Snackbar::latestMessage(),
                 QStringLiteral("No answer came through after the request was sent; the category "
                                "may have been %1. The list was read again: check it before "
                                "trying again.")
                     .arg(deleting ? "deleted" : "changed"));
        QVERIFY(!c->isBusy());
        // The expected result is the same for both kinds of loss, since the list read afterwards
        // shows what the server really did.
        if (deleting)
            QVERIFY(!byName(*c, "Snacks"));
        else
            QCOMPARE(byName(*c, "Furniture")->status, CategoryStatus::active);
    }

    // Two cases in which nothing may be sent: a status that is already set, and a change asked for
    // while another is running.
    void statusAlreadySetAndBusySendNothing() {
        TestEnv env(true);
        env.signInAs(kAdmin);
        pushBasePage();
        ProductCategoryController* c = loadedController();
        // Everything counted at the end starts from here, including the needless enable on the
        // next line.
        env.server()->clearLog();
        awaitTask(c->onEnableCategory(*byName(*c, "Snacks")));  // already active
        QVERIFY(!Snackbar::isShowing());

        // A change while another runs is refused at once, without a request.
        AnswerGate gate;
        // Holding the answer keeps the disable under way for as long as the test needs. The
        // handler leaves the server's state alone and builds an answer with the id from the
        // request and status false.
        env.server()->override(
            "PUT", "/api/toggleCategoryStatus/.*", gate.hold([](const DevRequest& r, DemoState& s) {
                Q_UNUSED(s);
                return DevResponse::json(
                    200, QJsonObject{{"success", "success"},
                                     {"category", QJsonObject{{"id", r.params.value(0)},
                                                              {"name", "Snacks"},
                                                              {"status", false}}}});
            }));
        // Not awaited, since its answer comes only after the gate opens. The controller has to be
        // busy as soon as the call returns.
        auto running = c->onDisableCategory(*byName(*c, "Snacks"));
        QVERIFY(c->isBusy());
        // Both calls are awaited while the gate is still closed, so they have to end by themselves
        // and cannot be queued behind the running change.
        QVERIFY(!awaitTask(c->addCategory("Another", "", std::nullopt)));
        awaitTask(c->deleteCategory(*byName(*c, "Beverages")));
        gate.release();
        awaitTask(std::move(running));
        QCOMPARE(requestCount(env, "POST", "/api/"), 0);
        QCOMPARE(requestCount(env, "DELETE", "/api/"), 0);
        // Only the disable counts; enabling the already active Snacks added no request.
        QCOMPARE(requestCount(env, "PUT", "/api/toggleCategoryStatus"), 1);
        // The last word belongs to the change that ran, which finishes normally in spite of the
        // two refused calls.
        QCOMPARE(Snackbar::latestMessage(), QStringLiteral("Snacks disabled"));
    }

    // Seven categories put a single row on page 2. Deleting it removes the page, so the controller
    // has to go back to page 1.
    void deletingTheLastRowOfTheLastPage() {
        TestEnv env(true);
        env.signInAs(kAdmin);
        keepCategories(env, 7);
        pushBasePage();
        ProductCategoryController* c = loadedController();
        c->goToPage(2);
        const ProductCategory last = c->paged().at(0);
        // The row is both ticked and selected, so that the deletion has to clear both; otherwise
        // the controller would keep pointing to a category that no longer exists.
        c->toggleSelect(last.id);
        c->showCategory(last);
        awaitTask(c->deleteCategory(last));
        QCOMPARE(c->currentPage(), 1);
        QCOMPARE(c->totalPages(), 1);
        QVERIFY(c->selectedIds().isEmpty());
        QVERIFY(!c->selectedCategory());
    }

    void listFailureKeepsTheList() {
        TestEnv env(true);
        env.signInAs(kAdmin);
        pushBasePage();
        ProductCategoryController* c = loadedController();
        const int count = int(c->categories().size());
        // Removes only the stored token, with no sign-out taking place, so the next read fails for
        // lack of a sign-in while the controller keeps running.
        KeyValueStore::instance().remove(AuthService::kTokenKey);
        awaitTask(c->fetchCategories());
        QCOMPARE(Snackbar::latestTitle(), QStringLiteral("Category"));
        QCOMPARE(Snackbar::latestMessage(), QStringLiteral("User not authenticated"));
        // A failed read must not be taken for an empty list.
        QCOMPARE(int(c->categories().size()), count);
    }

    void detailReadFillsTheViewState() {
        TestEnv env(true);
        env.signInAs(kAdmin);
        pushBasePage();
        ProductCategoryController* c = loadedController();
        const ProductCategory beverages = *byName(*c, "Beverages");
        c->showCategory(beverages);
        env.server()->clearLog();
        // Kept running so that a second call for the same category can be made before the answer
        // is in.
        auto first = c->fetchCategoryDetail(beverages.id);
        QVERIFY(c->isDetailLoading());
        // The same category asked again while its read runs: the current one, no request.
        const auto again = awaitTask(c->fetchCategoryDetail(beverages.id));
        // The second call returns the category already shown instead of nothing, so its caller can
        // carry on without a read of its own.
        QVERIFY(again && again->id == beverages.id);
        const auto read = awaitTask(std::move(first));
        QVERIFY2(read, qPrintable(Snackbar::latestMessage()));
        // The slash at the end keeps reads of the list out of the count. One request means that
        // the second call sent none.
        QCOMPARE(requestCount(env, "GET", "/api/category/"), 1);
        QVERIFY(!c->isDetailLoading());
        QVERIFY(!c->categoryProducts().isEmpty());
        // The row in the list and the products just read have to agree on the number.
        QCOMPARE(byName(*c, "Beverages")->productCount, int(c->categoryProducts().size()));

        // From here on the detail read fails. The category and the products of the earlier read
        // have to stay on the page, with only the message telling of the failure.
        env.server()->override("GET", "/api/category/.*",
                               raw(404, R"({"message": "Category not found."})"));
        QVERIFY(!awaitTask(c->fetchCategoryDetail(beverages.id)));
        QCOMPARE(Snackbar::latestMessage(), QStringLiteral("Category not found."));
        QCOMPARE(c->selectedCategory()->name, QStringLiteral("Beverages"));
        QVERIFY(!c->categoryProducts().isEmpty());
    }

    // Answers come back in any order on a busy machine: a list read's answer that comes after
    // a newer list's, or after a category was deleted or read again, never brings back the older
    // list or category.
    void aLateListAnswerNeverBringsBackAnOlderCategory_data() {
        QTest::addColumn<QString>("after");  // what happens once the slow read was sent
        QTest::newRow("a newer list read") << "list";
        QTest::newRow("the category deleted") << "delete";
        QTest::newRow("the category read again") << "detail";
    }
    void aLateListAnswerNeverBringsBackAnOlderCategory() {
        QFETCH(QString, after);
        TestEnv env(true);
        env.signInAs(kAdmin);
        pushBasePage();
        ProductCategoryController* c = loadedController();
        const ProductCategory beverages = *byName(*c, "Beverages");
        DevServer* server = env.server();
        // The next list read is answered as the server stands (with "Beverages"), and held.
        AnswerGate gate;
        // Set by the handler once the request has arrived. It is atomic because the handler may
        // run on another thread than the waiting test, and shared so that it lives as long as the
        // handler does.
        auto heard = std::make_shared<std::atomic<bool>>(false);
        server->override("GET", "/api/category",
                         [heard, held = gate.hold(server->usual("GET", "/api/category"))](
                             const DevRequest& r, DemoState& s) {
                             *heard = true;
                             return held(r, s);
                         });
        // The slow read. It stays open across everything that follows and is awaited last.
        auto late = c->fetchCategories();
        // The override may only be removed once the server has taken the request; cleared earlier,
        // the slow read would get the usual answer without being held.
        QVERIFY(waitUntil([&] { return bool(*heard); }));
        server->clearOverrides();
        // Meanwhile "Beverages" is renamed "Drinks" on the server.
        server->withState([&](DemoState& s) {
            for (QJsonValueRef v : s.catalogue.categories) {
                QJsonObject category = v.toObject();
                if (category.value("name").toString() != "Beverages") continue;
                category.insert("name", "Drinks");
                // toObject gave a copy, so the renamed object has to be written back through the
                // reference into the server's array.
                v = category;
            }
            return 0;
        });
        // Each of these finishes while the old answer is still held. The list and detail reads
        // bring the name Drinks into the controller; the deletion goes by id, so the rename does
        // not matter to it.
        if (after == "list") awaitTask(c->fetchCategories());
        if (after == "delete") awaitTask(c->deleteCategory(beverages));
        if (after == "detail") QVERIFY(awaitTask(c->fetchCategoryDetail(beverages.id)));
        // Counted before the old answer is let go, so a deleted category that came back would show
        // as one too many.
        const qsizetype count = c->categories().size();
        gate.release();
        awaitTask(std::move(late));

        QVERIFY(!byName(*c, "Beverages"));
        // After a new list or detail read the category must appear under its new name; after the
        // deletion it must appear under neither.
        QCOMPARE(bool(byName(*c, "Drinks")), after != "delete");
        QCOMPARE(c->categories().size(), count);
    }

    // Two detail reads overlap: only the category now selected may fill the page, whichever
    // answer comes first.
    void overlappingDetailReads_data() {
        QTest::addColumn<bool>("firstIsSlow");
        QTest::newRow("first answers last") << true;
        QTest::newRow("first answers while the second runs") << false;
    }
    void overlappingDetailReads() {
        QFETCH(bool, firstIsSlow);
        TestEnv env(true);
        env.signInAs(kAdmin);
        pushBasePage();
        ProductCategoryController* c = loadedController();
        const ProductCategory a = *byName(*c, "Beverages");
        const ProductCategory b = *byName(*c, "Snacks");
        // Exactly one of the two reads is held back: the first when the row says it is slow,
        // otherwise the second.
        const QString slow = firstIsSlow ? a.id : b.id;
        // Answers with the real category but a single made-up product whose id carries the
        // category's, for example "p-3" for id 3. The product on the page thus shows whose answer
        // filled it.
        const DevServer::Handler detail = [](const DevRequest& r, DemoState& s) {
            QJsonObject category;
            for (const QJsonValue& v : s.catalogue.categories)
                if (QString::number(v.toObject().value("id").toInteger()) == r.params.value(0))
                    category = v.toObject();
            QJsonArray products;
            products.append(QJsonObject{{"id", "p-" + r.params.value(0)},
                                        {"itemName", category.value("name")}});
            category.insert("products", products);
            return DevResponse::json(200,
                                     QJsonObject{{"success", "success"}, {"category", category}});
        };
        // The slow one's answer waits until the test lets it go.
        AnswerGate slowGate;
        DevServer* server = env.server();
        server->override(
            "GET", "/api/category/(\\d+)",
            [slow, detail, held = slowGate.hold(detail)](const DevRequest& r, DemoState& s) {
                return r.params.value(0) == slow ? held(r, s) : detail(r, s);
            });
        server->clearLog();

        // Selecting b before the first answer is in makes that read outdated. The order of these
        // four calls sets up the overlap.
        c->showCategory(a);
        auto readA = c->fetchCategoryDetail(a.id);
        c->showCategory(b);
        auto readB = c->fetchCategoryDetail(b.id);
        if (firstIsSlow) {
            QVERIFY(waitUntil([c] { return !c->isDetailLoading(); }));  // B has answered
            slowGate.release();
        }
        QVERIFY(!awaitTask(std::move(readA)));  // A's answer is dropped
        QVERIFY(c->selectedCategory()->id == b.id);
        // When A was slow, B has finished and loading is over; when A was fast, B is still held
        // and loading must go on. An outdated answer must therefore not switch the loading state
        // off.
        QVERIFY(c->isDetailLoading() != firstIsSlow);  // B still running when A was fast
        // In the other case the gate was already opened above, to let A's late answer through.
        if (!firstIsSlow) slowGate.release();
        const auto shownB = awaitTask(std::move(readB));
        QVERIFY(shownB && shownB->id == b.id);
        QCOMPARE(c->selectedCategory()->id, b.id);
        // Exactly one product, B's own: A's product was neither put in its place nor added to it.
        QCOMPARE(c->categoryProducts().size(), 1);
        QCOMPARE(c->categoryProducts().at(0).id, "p-" + b.id);
        QVERIFY(!c->isDetailLoading());
        QCOMPARE(requestCount(env, "GET", "/api/category/"), 2);  // B was loaded, not refused
    }

    // A sign-out keeps the lists; the next business to sign in sees only its own categories.
    // The add and edit pages are opened by name and what they close with is told as a notice;
    // here both go to recorded stand-ins, with no page or bar on screen.
    void pageOutcomesAreToldAsNotices_data() {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QVariant>("closedWith");
        QTest::addColumn<QString>("told");  // empty: nothing is told and nothing read again
        QTest::newRow("added") << false << QVariant(true) << u"Category added successfully"_s;
        QTest::newRow("add page left") << false << QVariant(false) << QString();
        QTest::newRow("add page not built") << false << QVariant() << QString();
        QTest::newRow("updated") << true << QVariant(true) << u"Category updated"_s;
        QTest::newRow("edit page left") << true << QVariant(false) << QString();
        // A text "true" would convert to true as a QVariant, yet only a real bool counts as the
        // page reporting a change.
        QTest::newRow("edit page gave a text") << true << QVariant(u"true"_s) << QString();
    }
    void pageOutcomesAreToldAsNotices() {
        QFETCH(bool, edit);
        QFETCH(QVariant, closedWith);
        QFETCH(QString, told);
        TestEnv env(true);
        env.signInAs(kAdmin);
        keepCategories(env, 3);
        pushBasePage();
        ProductCategoryController* c = loadedController();
        QCOMPARE(c->categories().size(), 3);
        const ProductCategory first = c->categories().first();

        auto ownRoutes = std::make_unique<ScriptedRoutes>(closedWith);
        auto ownNotices = std::make_unique<RecordedNotices>();
        // The owners are moved into the ports below, so these pointers are the only way left to
        // read what was recorded. They hold until the ports are installed again at the end.
        ScriptedRoutes* routes = ownRoutes.get();
        RecordedNotices* notices = ownNotices.get();
        PageRoutes::install(std::move(ownRoutes));
        UserNotices::install(std::move(ownNotices));
        // Runs on every way out, including the early return and a failed check, so that later
        // cases find the widget layer's ports in place.
        const auto restore = qScopeGuard([] { WidgetPorts::install(); });
        // The reads made while loading are already in the log, so the outcome is judged by the
        // difference.
        const qsizetype reads = env.server()->requests(u"GET"_s, u"/api/category"_s).size();

        awaitTask(edit ? c->onEdit(first) : c->onAddCategory());

        QCOMPARE(routes->pushed,
                 QStringList{edit ? ViewNames::editCategory : ViewNames::addCategory});
        // The edit page has to be given the category that was asked for; the cast throws if
        // anything but a ProductCategory was passed.
        if (edit) QCOMPARE(std::any_cast<ProductCategory>(routes->argument).id, first.id);
        const qsizetype readsAfter = env.server()->requests(u"GET"_s, u"/api/category"_s).size();
        if (told.isEmpty()) {
            QVERIFY(notices->shown.isEmpty());
            QCOMPARE(readsAfter, reads);
            return;
        }
        // Asks only that the list was read again after the change, not how many times.
        QVERIFY(readsAfter > reads);
        QCOMPARE(notices->shown.size(), 1);
        const Notice& notice = notices->shown.first();
        QCOMPARE(notice.title, u"Success"_s);
        QCOMPARE(notice.message, told);
        // The colours come from the widget layer's mapping of the notice's look, so no bar has to
        // be drawn to check them.
        const Snackbar::Options drawn = SnackbarNotices::drawn(notice.look);
        QCOMPARE(drawn.background, QColor(0xEC, 0xFD, 0xF3));
        QCOMPARE(drawn.foreground, QColor(0x02, 0x7A, 0x48));
        QCOMPARE(drawn.durationMs, 2000);
    }

    void signOutKeepsTheListsAnotherCompanyDropsThem() {
        TestEnv env(true);
        env.signInAs(kAdmin);
        pushBasePage();
        ProductCategoryController* c = loadedController();
        const QList<ProductCategory> first = c->categories();
        // The other company has a single category, so with more than one here the two lists cannot
        // be mistaken for each other.
        QVERIFY(first.size() > 1);
        c->showCategory(first.at(0));
        // A selection and a tick are set as well, since all three have to outlive a sign-out and
        // be dropped together for another company.
        c->toggleSelect(first.at(0).id);
        env.auth().logoutLocal();
        QCOMPARE(c->categories(), first);
        QCOMPARE(c->selectedCategory()->id, first.at(0).id);
        QCOMPARE(c->selectedIds(), QSet<QString>{first.at(0).id});

        QSignalSpy reloaded(c, &ProductCategoryController::categoriesChanged);
        // Signing in as another company's user is what triggers the drop; the test makes no call
        // on the controller from here on.
        env.signInAs(DemoState::kOtherAdminEmail);
        QVERIFY(c->categories().isEmpty());  // dropped at once, before the reload answers
        QVERIFY(!c->selectedCategory());
        QVERIFY(c->selectedIds().isEmpty());
        // Waits for a reload the controller starts by itself after the sign-in.
        QVERIFY(waitUntil([&] { return !c->categories().isEmpty(); }));
        QCOMPARE(c->categories().size(), 1);
        QCOMPARE(c->categories().at(0).name, QStringLiteral("Hardware"));
    }
};

}  // namespace tst_product_category_controller

OVRA_TEST_MAIN(tst_product_category_controller::TestProductCategoryController)
#include "tst_product_category_controller.moc"
