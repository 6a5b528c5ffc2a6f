/*
 * Drives the profile page, its password tab and the edit form in a shown window, with a test
 * server giving the answers. A test signs in, replaces the server answers it needs, then lets
 * openProfile() reach the page through the header. From there it clicks widgets and compares the
 * view with the stored user and the server's request log. Answers must be replaced before the page
 * opens, because the page reads the user by itself. The file picker's hook and the image cache
 * outlive a test, so init() resets both.
 */
#include "bindings/window_close_guard.h"
#include "controllers/profile/own_profile_controller.h"
#include "controllers/settings/change_password_controller.h"
#include "custom/widgets/custom_header.h"
#include "custom/widgets/form_text_field.h"
#include "custom/widgets/header_avatar.h"
#include "dev_server.h"
#include "platform/registry.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/file_picker.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/network_image.h"
#include "platform/widgets/snackbar.h"
#include "routes/app_routes.h"
#include "services/auth_service.h"
#include "services/writes_on_their_way.h"
#include "support/answer_gate.h"
#include "support/app_client.h"
#include "support/await_task.h"
#include "support/file_dialogs.h"
#include "support/test_env.h"
#include "support/test_images.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "views/profile/edit_profile/dashed_border.h"
#include "views/profile/edit_profile/edit_profile_form.h"
#include "views/profile/profile_settings.h"
#include "views/profile/widget/profile_view.h"
#include "views/settings/layout/change_password/change_password_tab.h"
#include "views/settings/widgets/fill_button.h"
#include "views/settings/widgets/letter_avatar.h"
#include "views/settings/widgets/top_tab.h"

#include <QApplication>
#include <QBuffer>
#include <QFileDialog>
#include <QPushButton>
#include <QtTest>

#include <qpa/qwindowsysteminterface.h>

#include <atomic>

namespace tst_profile_settings {

namespace {
// The same bytes serve as a server's picture answer and as the contents of a photo on disk.
QByteArray png(const QColor& colour) {
    return filledPng(8, 8, colour);
}

// The method must match exactly but the path only by its beginning, so "/api/userdetails?x=1"
// would count for "/api/userdetails" as well. The count covers the whole log of this environment's
// server, not just what came since the last call.
int requests(TestEnv& env, const QString& method, const QString& path) {
    int n = 0;
    for (const LoggedRequest& r : env.server()->requests())
        if (r.method == method && r.path.startsWith(path)) ++n;
    return n;
}

// The signed-in user's profile opened from the header of a page at `width`.
ProfileView* openProfile(TestEnv& env, int width = 1280) {
    // The window starts at 1280 whatever `width` is, so the header is looked up and clicked in the
    // same layout for every caller. Only then does the window take the wanted width.
    Navigator::instance().setRoutes(AppRoutes::routes());
    env.window()->resize(1280, 800);
    env.window()->show();
    Navigator::instance().offAllNamed(QStringLiteral("/transactionPage"));
    CustomHeader* header = nullptr;
    // The lambda writes to the outer variable, so the header found by the last poll is still at
    // hand after the wait.
    waitUntil([&] {
        header = Navigator::instance().currentPage()->findChild<CustomHeader*>();
        return header && header->isVisible();
    });
    if (!header) return nullptr;
    header->profileButton()->click();
    env.window()->resize(width, 800);
    ProfileView* view = nullptr;
    // The search starts over at each poll, because the resize may have replaced the view found
    // before. Hidden views of other widths are passed over.
    waitUntil([&] {
        view = nullptr;
        for (ProfileView* v : Navigator::instance().currentPage()->findChildren<ProfileView*>())
            if (v->isVisible()) view = v;
        // "Not loading" is also true before the reload has begun. Asking for a logged request as
        // well makes sure the wait ends after the page's own read and not ahead of it.
        return view && !view->controller()->isLoading() &&
               requests(env, "GET", "/api/userdetails") > 0;
    });
    return view;
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, and calls a slot once per row
// when a slot of the same name with "_data" exists. Each test that opens a page builds its own
// TestEnv, so server answers and the signed-in user are not carried from one to the next.
class TestProfileSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and each data row. A hook left by leavingWithoutSaving() would keep
    // the real file dialog from being used elsewhere, and a cached picture could hide what the
    // server answers in a later row.
    void init() {
        FilePicker::setTestHook({});
        NetworkImageLoader::instance().clearCache();
    }

    // The header opens the page; after its first frame the user is read again and kept.
    void opensAndReloads() {
        TestEnv env(true);
        env.signInAs(DemoState::kCashierEmail);
        // The answer holds only a new name and an empty phone. Role and e-mail are still expected
        // below, so fields the answer leaves out must survive from the user stored at sign-in.
        env.server()->override("GET", "/api/userdetails", [](const DevRequest&, DemoState&) {
            return DevResponse::json(
                200,
                QJsonObject{{"user", QJsonObject{{"full_name", "Tunde Fresh"}, {"phone", ""}}}});
        });
        ProfileView* view = openProfile(env);
        QVERIFY(view);
        QCOMPARE(Navigator::instance().currentRoute(), ProfileSettings::kPageName);
        QCOMPARE(view->shownName(), QStringLiteral("Tunde Fresh"));
        QCOMPARE(view->shownRole(), QStringLiteral("Cashier"));
        QCOMPARE(view->detailValue("Role"), QStringLiteral("Cashier"));
        QCOMPARE(view->detailValue("Email"), DemoState::kCashierEmail);
        QCOMPARE(view->detailValue("Last Active"), QStringLiteral("Just now"));
        QCOMPARE(env.auth().userDisplayName(), QStringLiteral("Tunde Fresh"));
        // Exactly one read: a second one would mean that the opening and the first frame both
        // asked for the user.
        QCOMPARE(requests(env, "GET", "/api/userdetails"), 1);
    }

    // A width switch builds the other variant afresh from the user the page was opened with, and
    // that variant reads the user again.
    void aWidthSwitchStartsAfreshAndReloads() {
        TestEnv env(true);
        env.signInAs(DemoState::kCashierEmail);
        // The handler holds its own share of the counter, so the count lives as long as the server
        // can call it, and the atomic keeps it right on whichever thread that happens. The first
        // read is answered with "Read 1", the second with "Read 2".
        auto reads = std::make_shared<std::atomic_int>(0);
        env.server()->override("GET", "/api/userdetails", [reads](const DevRequest&, DemoState&) {
            const int n = ++*reads;
            return DevResponse::json(
                200, QJsonObject{
                         {"user", QJsonObject{{"full_name", QStringLiteral("Read %1").arg(n)}}}});
        });
        // A QPointer turns null if the width switch deletes the desktop view, so the comparison in
        // the wait below never touches a dangling pointer.
        const QPointer<ProfileView> desktop = openProfile(env, 1280);
        QVERIFY(desktop);
        QCOMPARE(desktop->shownName(), QStringLiteral("Read 1"));
        env.window()->resize(600, 800);
        ProfileView* mobile = nullptr;
        // The new view may first show the user the page was opened with, so being visible is not
        // enough: it must be another object, be done loading and show the second answer.
        QVERIFY(waitUntil([&] {
            mobile = nullptr;
            for (ProfileView* v : Navigator::instance().currentPage()->findChildren<ProfileView*>())
                if (v->isVisible()) mobile = v;
            return mobile && mobile != desktop.data() && !mobile->controller()->isLoading() &&
                   mobile->shownName() == QStringLiteral("Read 2");
        }));
        QCOMPARE(requests(env, "GET", "/api/userdetails"), 2);
        // The page has to hand out the controller of the variant now on show, and its user has to
        // be the one that variant read. Holding on to the desktop controller would fail here.
        auto* page = qobject_cast<ProfileSettings*>(Navigator::instance().currentPage());
        QVERIFY(page);
        QCOMPARE(page->controller(), mobile->controller());
        QCOMPARE(page->user().fullName, QStringLiteral("Read 2"));
    }

    // Desktop lays the six details in two rows of three, the narrower widths in three rows of two,
    // with the order of the details unchanged. Only 1280 gets the desktop password form.
    void variants_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<bool>("desktopForm");
        QTest::newRow("desktop") << 1280
                                 << QList<QStringList>{{"Full name", "Email", "Phone Number"},
                                                       {"Role", "Date Added", "Last Active"}}
                                 << true;
        QTest::newRow("tablet") << 900
                                << QList<QStringList>{{"Full name", "Email"},
                                                      {"Phone Number", "Role"},
                                                      {"Date Added", "Last Active"}}
                                << false;
        QTest::newRow("mobile") << 600
                                << QList<QStringList>{{"Full name", "Email"},
                                                      {"Phone Number", "Role"},
                                                      {"Date Added", "Last Active"}}
                                << false;
    }
    void variants() {
        QFETCH(int, width);
        QFETCH(QList<QStringList>, rows);
        QFETCH(bool, desktopForm);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        ProfileView* view = openProfile(env, width);
        QVERIFY(view);
        QCOMPARE(view->detailRows(), rows);
        // Tab 1 holds the password form and tab 0 the details. The form is searched for after the
        // click, so it may be built only when its tab is first opened.
        WindowInput::click(view->tabButtons().at(1));
        auto* form = view->findChild<ChangePasswordTab*>();
        QVERIFY(form && form->isVisible());
        QCOMPARE(form->kind() == ChangePasswordTab::Kind::Desktop, desktopForm);
        // The form registered its controller for this page.
        QCOMPARE(Registry::instance().find<ChangePasswordController>(), form->controller());
        WindowInput::click(view->tabButtons().at(0));
        // The form is asked for its visibility after the tab has changed, so it must be hidden and
        // not deleted while the page lives.
        QVERIFY(!form->isVisible());
    }

    // A failed reload always says so, in the server's words or, when it gives none, in the
    // standard sentence.
    void reloadFailureShowsTheBanner_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");
        // The "Exception: " in front of the message is dropped, so the user reads only "Try
        // later". A message of blanks counts as none.
        QTest::newRow("the server's message")
            << QByteArray(R"({"message": "Exception: Try later"})") << "Try later";
        QTest::newRow("a blank message")
            << QByteArray(R"({"message": " "})") << "Something went wrong";
    }
    void reloadFailureShowsTheBanner() {
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // The gate holds back answers until they are released, one release for each request here.
        // The first is given ahead, since openProfile() waits for the load to end and would
        // otherwise wait in vain. The retry's answer stays held, which leaves time to see the
        // button disabled.
        AnswerGate gate;
        env.server()->override("GET", "/api/userdetails",
                               gate.hold([body](const DevRequest&, DemoState&) {
                                   return DevResponse::raw(500, body, "application/json");
                               }));
        gate.release();  // the page's own reload
        ProfileView* view = openProfile(env);
        QCOMPARE(view->shownError(), shown);
        QVERIFY(view->errorBanner()->isVisible());
        QVERIFY(view->retryButton()->isEnabled());
        view->retryButton()->click();
        QVERIFY(!view->retryButton()->isEnabled());
        gate.release();
        // The retry fails too, as the override still answers 500, and the button must come back so
        // the user can try again.
        QVERIFY(waitUntil([view] { return view->retryButton()->isEnabled(); }));
        QCOMPARE(requests(env, "GET", "/api/userdetails"), 2);
        // The banner stands over the other tab too.
        WindowInput::click(view->tabButtons().at(1));
        QVERIFY(view->errorBanner()->isVisible());
    }

    // Server pictures come from the uploads address; no picture shows the program's default.
    void avatar_data() {
        QTest::addColumn<QString>("image");  // empty: none
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<QString>("letter");
        QTest::newRow("uploaded picture") << "profiles/ada.png"
                                          << "Ada" << true << "A";
        // The leading slash is taken off, so the picture is asked for at "/uploads/etc/ada.png" on
        // the server and not read from the local disk.
        QTest::newRow("a path from the root is not a file here") << "/etc/ada.png"
                                                                 << "Ada" << true << "A";
        // The letter comes from the trimmed name with its case kept: " ada " gives "a", not "A"
        // and not a blank.
        QTest::newRow("no picture: the default one") << ""
                                                     << " ada " << true << "a";
        // The "none" in the path makes the handler below answer 404, so the avatar falls back to
        // its letter. A name of blanks has no first letter, and "U" stands in.
        QTest::newRow("missing picture: the letter") << "profiles/none.png"
                                                     << "  " << false << "U";
    }
    void avatar() {
        QFETCH(QString, image);
        QFETCH(QString, name);
        QFETCH(bool, picture);
        QFETCH(QString, letter);
        TestEnv env(true);
        // Any path under "/uploads/" gets a green picture unless it contains "none", so a row's
        // result depends on its path alone.
        env.server()->override("GET", "/uploads/.*", [](const DevRequest& r, DemoState&) {
            if (r.path.contains("none")) return DevResponse::raw(404, "missing", "text/plain");
            return DevResponse::raw(200, png(Qt::green), "image/png");
        });
        QJsonObject user{{"id", 1}, {"full_name", name}, {"role_name", "Admin"}};
        if (!image.isEmpty()) user.insert("profile_pic", image);
        env.server()->override("GET", "/api/userdetails", [user](const DevRequest&, DemoState&) {
            return DevResponse::json(200, QJsonObject{{"user", user}});
        });
        // The sign-in stores its own user, so the row's user is saved after it. The server gives
        // the same object on reload, so the avatar has the same name and picture before and after
        // that read.
        env.signInAs(DemoState::kAdminEmail);
        env.auth().saveUser(user);
        ProfileView* view = openProfile(env);
        // Waits for any end of the load, since one row is meant to fail. Waiting for a loaded
        // picture would hang on that row until the time ran out.
        QVERIFY(waitUntil(
            [view] { return view->avatar()->image()->state() != NetworkImage::State::Loading; }));
        QCOMPARE(view->avatar()->showsPicture(), picture);
        QCOMPARE(view->avatar()->letter(), letter);
        // Without an image there is no server address to compare. Otherwise at most one leading
        // slash is skipped: "profiles/ada.png" stays whole, while "/etc/ada.png" becomes
        // "etc/ada.png".
        if (!image.isEmpty())
            QCOMPARE(view->avatar()->image()->url().path(),
                     QStringLiteral("/uploads/") + image.mid(image.startsWith('/') ? 1 : 0));
    }

    // "Edit", a photo picked in the real dialog, "Save Changes": the page, the stored user and the
    // header show the new name and picture.
    void editingThroughTheRealDialog() {
        TestEnv env(true);
        env.signInAs(DemoState::kCashierEmail);
        ProfileView* view = openProfile(env);
        view->editButton()->click();
        auto* form = qobject_cast<EditProfileForm*>(Navigator::instance().currentPage());
        QVERIFY(form);
        QCOMPARE(form->kind(), EditProfileForm::Kind::Desktop);
        QVERIFY(form->showsPrompt());
        QCOMPARE(form->fullNameField()->text(), QStringLiteral("Tunde Bello"));

        // The photo must exist on disk before the dialog opens, because the dialog picks a real
        // file. Closing it flushes the bytes, so the form reads a whole picture.
        const QString photo = env.dir() + QStringLiteral("/portrait.png");
        QFile file(photo);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(png(Qt::red));
        file.close();
        // The click goes to the widget inside the dashed border, not to the border itself. The
        // cast relies on photoBox() being a DashedBorder.
        WindowInput::click(static_cast<DashedBorder*>(form->photoBox())->child());
        QFileDialog* dialog = shownFileDialog();
        QVERIFY(dialog);
        QVERIFY(openInFileDialog(dialog, photo));
        // The caption is the bare file name without its folder, and its change tells that the
        // dialog's choice has reached the form.
        QVERIFY(
            waitUntil([form] { return form->photoCaption() == QStringLiteral("portrait.png"); }));
        QCOMPARE(form->thumbnail()->state(), NetworkImage::State::Loaded);

        // The blanks around the name must be gone once it is saved: the view and the header are
        // both compared with "Tunde Adebayo".
        form->fullNameField()->setText(QStringLiteral(" Tunde Adebayo "));
        form->saveButton()->click();
        // The save is answered later than the click, so the message is the signal that it is done.
        // Route, name and stored user are read only after it.
        QVERIFY(waitUntil([] {
            return Snackbar::latestMessage() == QStringLiteral("Profile updated successfully");
        }));
        QCOMPARE(Navigator::instance().currentRoute(), ProfileSettings::kPageName);
        QCOMPARE(view->shownName(), QStringLiteral("Tunde Adebayo"));
        QCOMPARE(env.auth().userRole(), QStringLiteral("Cashier"));
        // Dereferencing the stored user needs someone to be signed in, which holds from the
        // sign-in at the top of the test.
        const QJsonObject stored = *env.auth().getCurrentUser();
        QVERIFY(stored.value("profile_pic").toString().startsWith("profiles/"));

        auto* header = Navigator::instance().currentPage()->findChild<CustomHeader*>();
        QCOMPARE(header->shownName(), QStringLiteral("Tunde Adebayo"));
        QVERIFY(waitUntil([header] {
            return header->avatar()->image()->state() == NetworkImage::State::Loaded;
        }));
        // The header must load the very path the server gave the upload, which starts with
        // "profiles/" and still ends with the picked file's name.
        QCOMPARE(header->avatar()->image()->url().path(),
                 QStringLiteral("/uploads/") + stored.value("profile_pic").toString());
        QVERIFY(stored.value("profile_pic").toString().endsWith("portrait.png"));
    }

    // The save's answer comes while the question before closing the window (asked because a
    // sale and the save are on their way) stands over the form: the form's page goes and the
    // profile shows, and the question stays, now about the sale alone, still on its way.
    void savedWhileAskedAboutLeaving() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        Navigator::instance().setRoutes(AppRoutes::routes());
        env.window()->resize(1280, 800);
        env.window()->show();
        WindowCloseGuard::install(env.window());  // as the program's window is
        Registry::instance().put(new PosController(), Registry::Lifetime::Permanent);
        AnswerGate sale;
        // The sale goes out first and its answer is held nearly to the end, so there is a reason
        // to ask before closing during the whole test.
        QVERIFY(AppClient::sendHeldWrite(*env.server(), AppClient::MoneyWrite::Sale, sale));
        ProfileView* view = openProfile(env, 900);
        QVERIFY(view);
        view->editButton()->click();
        // The form's page goes away once the save is answered, perhaps by deletion. The QPointer
        // lets the later check tell a deleted form from a hidden one.
        QPointer<EditProfileForm> form =
            qobject_cast<EditProfileForm*>(Navigator::instance().currentPage());
        QVERIFY(form);
        // The gate wraps the server's usual handler and does not replace it, so the released
        // answer is a real save and the new name reaches the stored user.
        AnswerGate save;
        env.server()->override(QStringLiteral("POST"), QStringLiteral("/api/updateUser"),
                               save.hold(env.server()->usual(QStringLiteral("POST"),
                                                             QStringLiteral("/api/updateUser"))));
        form->fullNameField()->setText(QStringLiteral("Ada Saved"));
        WindowInput::click(form->saveButton());
        // The close must come while the save is on its way, so the test first waits for its
        // request to show in the server's log.
        QVERIFY(waitUntil([&] { return requests(env, "POST", "/api/updateUser") == 1; }));

        // The close is sent as the window system would send it, and synchronously, so it has been
        // dealt with when the call returns. The window must stay open and ask.
        QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(
            env.window()->windowHandle());
        AppClient::settle();
        QVERIFY(env.window()->isVisible());
        const QString question = QStringLiteral("A sale is still being recorded.");
        // The title joins one sentence for each write on its way, the sale's first. Once the save
        // is answered, the same title must shrink to the sale's sentence without the dialog
        // closing.
        QCOMPARE(AppClient::dialogText(QStringLiteral("confirmDialogTitle")),
                 question + QStringLiteral(" Your profile is still being saved."));
        save.release();
        QVERIFY(waitUntil(
            [] { return Navigator::instance().currentRoute() == ProfileSettings::kPageName; }));
        QVERIFY(waitUntil([&] { return form.isNull() || !form->isVisible(); }));
        QVERIFY(waitUntil([] {
            return Snackbar::latestMessage() == QStringLiteral("Profile updated successfully");
        }));
        QCOMPARE(env.auth().userDisplayName(), QStringLiteral("Ada Saved"));
        QCOMPARE(AppClient::dialogText(QStringLiteral("confirmDialogTitle")), question);
        QVERIFY(env.window()->isVisible());

        // The sale is let through and the count of writes must fall to zero before the test ends,
        // so no held answer is left when the environment goes. The question is then closed with
        // the other dialogs.
        sale.release();
        QVERIFY(waitUntil([] { return WritesOnTheirWay::instance().count() == 0; }));
        DialogHost::closeAll();
    }

    // Leaving the form by its back control changes nothing; a cancelled dialog keeps the box.
    void leavingWithoutSaving() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        ProfileView* view = openProfile(env, 900);
        // Copied after the page's reload and before any editing, so the comparison at the end can
        // only differ through something the form did.
        const QJsonObject stored = *env.auth().getCurrentUser();
        view->editButton()->click();
        auto* form = qobject_cast<EditProfileForm*>(Navigator::instance().currentPage());
        QVERIFY(form);
        QCOMPARE(form->kind(), EditProfileForm::Kind::Tablet);
        // An empty list is what the picker gives for a cancelled dialog. The box must then still
        // show its prompt and no photo.
        FilePicker::setTestHook([](const FilePicker::Options&) { return QStringList(); });
        WindowInput::click(static_cast<DashedBorder*>(form->photoBox())->child());
        QVERIFY(form->showsPrompt());
        // A showing snackbar is closed by the first press of the back arrow; the next one leaves.
        form->fullNameField()->setText(QStringLiteral("  "));
        // A name of blanks is refused by the form itself: the message shows and, as the count at
        // the end proves, no request is sent.
        WindowInput::click(form->saveButton());
        QVERIFY(Snackbar::isShowing());
        QCOMPARE(Snackbar::currentMessage(), QStringLiteral("Full name is required"));
        form->backControl()->click();
        QVERIFY(!Snackbar::isShowing());
        QCOMPARE(Navigator::instance().currentPage(), form);
        // A changed name is left in the field on purpose, so that leaving has something to throw
        // away.
        form->fullNameField()->setText(QStringLiteral("Not Saved"));
        form->backControl()->click();
        QCOMPARE(Navigator::instance().currentRoute(), ProfileSettings::kPageName);
        QCOMPARE(*env.auth().getCurrentUser(), stored);
        QCOMPARE(requests(env, "POST", "/api/updateUser"), 0);
    }

    // Dashes of 6 with gaps of 5 start every 11 units: 0, 11, 22 and so on up to 99, which makes
    // ten. The ninth runs from 88 to 94. The tenth would end at 105 and is cut at the line's
    // length, 100.
    void dashesLaidByLength() {
        const QList<QPair<qreal, qreal>> spans = DashedBorder::dashSpans(100, 6, 5);
        QCOMPARE(spans.first(), (QPair<qreal, qreal>(0, 6)));
        QCOMPARE(spans.at(1), (QPair<qreal, qreal>(11, 17)));
        QCOMPARE(spans.at(spans.size() - 2), (QPair<qreal, qreal>(88, 94)));
        QCOMPARE(spans.last(), (QPair<qreal, qreal>(99, 100)));
        QCOMPARE(spans.size(), 10);
    }
};

}  // namespace tst_profile_settings

// The test class is declared in this .cpp, so moc's output for it has to be included below, after
// the class is known.
OVRA_TEST_MAIN(tst_profile_settings::TestProfileSettings)
#include "tst_profile_settings.moc"
