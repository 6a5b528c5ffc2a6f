/*
 * Drives the business profile's edit screen from the profile read to the save request and checks
 * what the user sees and what the server receives. Each test that needs a screen builds its own
 * TestEnv, arranges the server's answers, signs in and lets openEdit() push a form above
 * "/settings". The profile answer has to be in place before openEdit(), since the form's fields
 * are compared as soon as it returns; an answer for the save can be set later, as long as it comes
 * before the click. Results are read from the form, the snackbar, the server's request log and the
 * settings tab behind the form.
 */
#include "controllers/settings/settings_controller.h"
#include "custom/widgets/category_page_kit.h"
#include "custom/widgets/form_text_field.h"
#include "platform/widgets/file_picker.h"
#include "platform/widgets/network_image.h"
#include "platform/widgets/snackbar.h"
#include "support/file_dialogs.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "views/settings/layout/business_profile/business_profile_tab.h"
#include "views/settings/layout/edit_business/edit_business_desktop.h"
#include "views/settings/layout/edit_business/edit_business_mobile.h"
#include "views/settings/layout/edit_business/edit_business_tablet.h"
#include "views/settings/layout/edit_business/upload_box.h"
#include "views/settings/settings_test_support.h"
#include "views/settings/widgets/fill_button.h"
#include "views/settings/widgets/letter_avatar.h"
#include "views/settings/widgets/settings_dropdown.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QtTest>

#include <cmath>

namespace tst_edit_business {

using namespace SettingsTest;

namespace {
// The record is captured by value, so the handler can outlive the caller's temporary object. It
// answers the same record whatever the request, so a read after a save would still give the old
// values; the test that checks the values read back changes the server's state instead.
DevServer::Handler user(const QJsonObject& record) {
    return [record](const DevRequest&, DemoState&) {
        return DevResponse::json(200, QJsonObject{{"user", record}});
    };
}

// "/settings" open with the profile read, and the edit screen of `kind` pushed on it.
EditBusinessForm* openEdit(TestEnv& env,
                           EditBusinessForm::Kind kind = EditBusinessForm::Kind::Desktop,
                           int width = 1280) {
    showWindow(env, width);
    Navigator::instance().offAllNamed(QStringLiteral("/settings"));
    SettingsController* c = SettingsController::findOrRegister();
    // The form must not be built while the profile is still being read: callers compare its fields
    // right after this function returns, with no wait of their own.
    waitUntil([c] { return !c->isLoading(); });
    EditBusinessForm* form = nullptr;
    // The caller picks the layout; it is not derived from the window's width. A test has to pass a
    // pair that belongs together, such as Mobile with 600 or Tablet with 900.
    switch (kind) {
        case EditBusinessForm::Kind::Desktop:
            form = new EditBusinessDesktop();
            break;
        case EditBusinessForm::Kind::Tablet:
            form = new EditBusinessTablet();
            break;
        case EditBusinessForm::Kind::Mobile:
            form = new EditBusinessMobile();
            break;
    }
    // Pushed rather than opened in place of "/settings", so the settings tab stays beneath it and
    // can be inspected once the form closes.
    Navigator::instance().push(form, QStringLiteral("EditBusiness"));
    settle();
    return form;
}

// Counts the update requests in the server's log. Zero after a click on Save shows that the form
// stopped before sending, and one after two clicks shows that the second was ignored.
int saves(TestEnv& env) {
    return requests(env, "POST", "/api/updateUser");
}

}  // namespace

// The class has no fields: what a test needs lives in its local TestEnv. A slot ending in _data
// fills the table for the slot of the same name, which then runs once for each row.
class TestEditBusiness : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test and each data row. The hook is static and outlives a
    // test, so without the reset a canned file path would answer pickers in later tests, and the
    // real file dialog would not open.
    void init() { FilePicker::setTestHook({}); }

    void opensWithTheProfile() {
        TestEnv env(true);
        env.server()->override("GET", "/api/userdetails",
                               user({{"businessName", "Adaeze"},
                                     {"businessEmail", "a@shop.ng"},
                                     {"phoneNumber", "0803"},
                                     {"businessCategory", "Pharmacy"}}));
        env.signInAs(DemoState::kAdminEmail);
        EditBusinessForm* form = openEdit(env);
        // The profile has one name and one e-mail, and each fills two fields: "Adaeze" appears as
        // full name and as business name, and the address is doubled in the same way.
        QCOMPARE(form->fullNameField()->text(), QStringLiteral("Adaeze"));
        QCOMPARE(form->emailField()->text(), QStringLiteral("a@shop.ng"));
        QCOMPARE(form->businessNameField()->text(), QStringLiteral("Adaeze"));
        QCOMPARE(form->businessEmailField()->text(), QStringLiteral("a@shop.ng"));
        QCOMPARE(form->phoneField()->text(), QStringLiteral("0803"));
        QCOMPARE(form->categoryField()->currentText(), QStringLiteral("Pharmacy"));
        // The seven choices only; the hint shown when nothing is chosen is not an entry, which is
        // why an unmatched category gives index -1 rather than 0.
        QCOMPARE(form->categoryField()->count(), 7);
        QVERIFY(form->uploadBox()->isShowingEmptyState());
        // A save does not send "Full name" and "Email": they show their values and take no typing.
        for (FormTextField* field : {form->fullNameField(), form->emailField()}) {
            // Three letters and one Backspace cannot cancel out: a field that took typing would
            // end with "xy" added, and one that took only the Backspace would lose a character.
            // Either way the comparison fails.
            const QString before = field->text();
            WindowInput::click(field);
            QTest::keyClicks(field, QStringLiteral("xyz"));
            QTest::keyClick(field, Qt::Key_Backspace);
            QCOMPARE(field->text(), before);
            QVERIFY(field->isReadOnly());
        }
    }

    // The checks in order; a failing one says why and sends nothing.
    void checks_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("category");  // the stored one
        QTest::addColumn<QString>("message");
        // Both the name and the e-mail are wrong here, and the name's message is expected, which
        // pins the name check ahead of the e-mail check.
        QTest::newRow("no name") << "  "
                                 << "bad"
                                 << "Retail"
                                 << "Business name is required";
        QTest::newRow("e-mail without a dot") << "Shop"
                                              << "owner@shop"
                                              << "Retail"
                                              << "Enter a valid business email";
        QTest::newRow("no category") << "Shop"
                                     << "owner@shop.ng"
                                     << ""
                                     << "Please choose a business category";
    }
    void checks() {
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(QString, category);
        QFETCH(QString, message);
        TestEnv env(true);
        // The category comes from the stored profile while name and e-mail are typed below. An
        // empty stored category leaves the dropdown without a choice, which is the state the last
        // row needs.
        env.server()->override("GET", "/api/userdetails",
                               user({{"businessName", "X"}, {"businessCategory", category}}));
        env.signInAs(DemoState::kAdminEmail);
        EditBusinessForm* form = openEdit(env);
        form->businessNameField()->setText(name);
        form->businessEmailField()->setText(email);
        form->saveButton()->click();
        // No wait comes between the click and these comparisons, so the checks have to run and
        // report within the click itself.
        QCOMPARE(Snackbar::latestTitle(), QStringLiteral("Error"));
        QCOMPARE(Snackbar::latestMessage(), message);
        QCOMPARE(saves(env), 0);
        QVERIFY(!form->isSaving());
    }

    // A stored category that is none of the seven shows the hint but is sent as it is; "Full
    // name" and "Email" are not sent; a photo picked in the real dialog is.
    void savingThroughTheRealDialog() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // The server's own record is changed, not its answer, so the save can alter it and the
        // later read can return the new name. This has to happen before openEdit() reads the
        // profile.
        env.server()->withState([](DemoState& s) {
            s.companies[0] = QJsonObject{{"id", 1},
                                         {"name", "Adaeze Provisions"},
                                         {"business_type", "Bakery"},
                                         {"email", "hello@adaeze.test"},
                                         {"address", "Ikeja"}};
            return 0;
        });
        EditBusinessForm* form = openEdit(env);
        QCOMPARE(form->categoryField()->currentIndex(), -1);
        const QString photo = env.dir() + QStringLiteral("/front.png");
        QImage image(12, 12, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(photo));

        // The call has to return while the dialog is still open, because the following lines find
        // that dialog and operate it from the test.
        form->uploadBox()->clicked();
        QFileDialog* dialog = shownFileDialog();
        QVERIFY(dialog);
        QVERIFY(openInFileDialog(dialog, photo));
        // The picked path reaches the form some time after the dialog is accepted, so it is waited
        // for before it is read.
        QVERIFY(waitUntil([form] { return form->pickedFile().has_value(); }));
        QCOMPARE(*form->pickedFile(), photo);
        QVERIFY(!form->uploadBox()->isShowingEmptyState());

        // Read-only stops typing but not setText(), so both fields now differ from the profile.
        // The comparison of the sent fields below then proves that neither value goes out.
        form->fullNameField()->setText(QStringLiteral("Someone Else"));
        form->emailField()->setText(QStringLiteral("someone@else.ng"));
        // An emptied phone number is sent as an empty string, not left out, so a stored number can
        // be cleared.
        form->phoneField()->setText(QString());
        form->businessNameField()->setText(QStringLiteral("  Adaeze Bakery "));
        form->saveButton()->click();
        QVERIFY(form->isSaving());
        form->saveButton()->click();  // pressed again while saving: nothing more
        QVERIFY(waitUntil([] {
            return Snackbar::latestMessage() == QStringLiteral("Business profile updated");
        }));
        QCOMPARE(saves(env), 1);
        LoggedRequest sent;
        for (const LoggedRequest& r : env.server()->requests())
            if (r.path == "/api/updateUser") sent = r;
        // The whole map is compared, so an extra field fails the test just as a missing one does.
        // The name arrives without its outer spaces, and "Bakery" is sent although the dropdown
        // has no current entry.
        const QMap<QString, QString> fields{{"businessName", "Adaeze Bakery"},
                                            {"businessEmail", "hello@adaeze.test"},
                                            {"businessCategory", "Bakery"},
                                            {"phoneNumber", ""}};
        QCOMPARE(sent.formFields, fields);
        QCOMPARE(sent.files.size(), 1);
        QCOMPARE(sent.files.first().filename, QStringLiteral("front.png"));
        // Closed, and the tab behind it shows what was read back.
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("/settings"));
        auto* tab = shown<BusinessProfileTab>(env);
        QCOMPARE(tab->shownName(), QStringLiteral("Adaeze Bakery"));
        // The picture loads separately from the profile's text, so the name can already be right
        // while the image is still on its way.
        QVERIFY(waitUntil(
            [tab] { return tab->avatar()->image()->state() == NetworkImage::State::Loaded; }));
    }

    void aPickedPhotoThatWentAwaySendsNothing() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        EditBusinessForm* form = openEdit(env);
        const QString photo = env.dir() + QStringLiteral("/gone.png");
        QVERIFY(QImage(4, 4, QImage::Format_ARGB32).save(photo));
        // The hook stands in for the dialog and hands back the path at once. The file has to exist
        // until the pick has finished and be gone before the save, so awaitTask() completes the
        // pick before the removal.
        FilePicker::setTestHook([photo](const FilePicker::Options&) { return QStringList{photo}; });
        awaitTask(form->_pickImage());
        QVERIFY(QFile::remove(photo));
        form->saveButton()->click();
        QCOMPARE(Snackbar::latestTitle(), QStringLiteral("Error"));
        QVERIFY(Snackbar::latestMessage().contains("can no longer be read"));
        QCOMPARE(saves(env), 0);
        QCOMPARE(Navigator::instance().currentPage(), form);
    }

    // The current photo is the server's: shown from its address and never uploaded.
    void theServersPhotoIsNotUploaded() {
        TestEnv env(true);
        // The picture's path looks like a file on the local disk. Reading it there would not give
        // an image either, so a Failed state alone cannot tell a download from a disk read; the
        // request count below does.
        env.server()->override("GET", "/api/userdetails",
                               user({{"businessName", "X"},
                                     {"businessEmail", "x@y.ng"},
                                     {"businessCategory", "Retail"},
                                     {"profile_pic", "/etc/hostname"}}));
        env.server()->override("GET", "/uploads/.*", [](const DevRequest&, DemoState&) {
            return DevResponse::raw(404, "missing", "text/plain");
        });
        env.signInAs(DemoState::kAdminEmail);
        EditBusinessForm* form = openEdit(env, EditBusinessForm::Kind::Mobile, 600);
        QVERIFY(waitUntil(
            [form] { return form->uploadBox()->image()->state() == NetworkImage::State::Failed; }));
        QVERIFY(form->uploadBox()->isShowingEmptyState());
        // Asked of the server (the settings tab behind may ask for it too), never read from disk.
        QVERIFY(requests(env, "GET", "/uploads/etc/hostname") >= 1);
        form->saveButton()->click();
        // Waiting for the one save also keeps the loop below from passing merely because no update
        // request was logged.
        QVERIFY(waitUntil([&] { return saves(env) == 1; }));
        for (const LoggedRequest& r : env.server()->requests())
            if (r.path == "/api/updateUser") QVERIFY(r.files.isEmpty());
    }

    // A refused save keeps the screen and the input; the tab shows the message afterwards.
    void aRefusedSave() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        EditBusinessForm* form = openEdit(env, EditBusinessForm::Kind::Tablet, 900);
        // Only the POST is replaced, and only after the form is open, so the profile read is
        // answered as usual and the form's own checks pass before the server refuses.
        env.server()->override("POST", "/api/updateUser", [](const DevRequest&, DemoState&) {
            return DevResponse::raw(
                422,
                R"({"errors": {"businessEmail": ["The business email has already been taken."]}})",
                "application/json");
        });
        form->businessNameField()->setText(QStringLiteral("Typed"));
        form->saveButton()->click();
        QVERIFY(waitUntil([form] { return !form->isSaving(); }));
        // The text shown is the first message listed under the field's name in the answer's
        // "errors", not a general failure text.
        QCOMPARE(Snackbar::latestMessage(),
                 QStringLiteral("The business email has already been taken."));
        QCOMPARE(Navigator::instance().currentPage(), form);
        QCOMPARE(form->businessNameField()->text(), QStringLiteral("Typed"));
        QVERIFY(form->businessNameField()->isEnabled());
        form->backLink()->click();
        auto* tab = shown<BusinessProfileTab>(env);
        QCOMPARE(tab->shown(), BusinessProfileTab::Shown::Error);
        QCOMPARE(tab->shownError(), QStringLiteral("The business email has already been taken."));
    }

    // The tablet's card and how its fields stand, by the window's width.
    void tabletArrangement_data() {
        // At 1000 the card stops at 780. At 724 and 723 it is the width less 40, giving 684 and
        // 683, and at 540 it is the width less 20, giving 520. The neighbours 724 and 723 pin the
        // exact width below which the fields no longer stand in pairs.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("card");
        QTest::addColumn<bool>("pairs");
        QTest::newRow("1000") << 1000 << 780 << true;
        QTest::newRow("724") << 724 << 684 << true;
        QTest::newRow("723") << 723 << 683 << false;
        QTest::newRow("540") << 540 << 520 << false;
    }
    void tabletArrangement() {
        QFETCH(int, width);
        QFETCH(int, card);
        QFETCH(bool, pairs);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        EditBusinessForm* form = openEdit(env, EditBusinessForm::Kind::Tablet, width);
        QCOMPARE(form->cardWidthFor(form->width()), card);
        QCOMPARE(form->fieldsInPairs(), pairs);
    }

    // The card's visible top edge (its shadow aside) stands 60 below the bar on the desktop and
    // 56 on the tablet and the phone, and its corners are rounded with a radius of 14.
    void cardPlaceAndCorners_data() {
        // The kind travels as an int and is cast back in the test, so the enum need not be known
        // to Qt's meta-type system to serve as a column.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("top");
        QTest::newRow("desktop") << int(EditBusinessForm::Kind::Desktop) << 1280 << 60;
        QTest::newRow("tablet") << int(EditBusinessForm::Kind::Tablet) << 1000 << 56;
        QTest::newRow("mobile") << int(EditBusinessForm::Kind::Mobile) << 600 << 56;
    }
    void cardPlaceAndCorners() {
        QFETCH(int, kind);
        QFETCH(int, width);
        QFETCH(int, top);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        EditBusinessForm* form = openEdit(env, EditBusinessForm::Kind(kind), width);
        QWidget* card = form->card();
        QWidget* bar = form->findChild<QWidget*>(QStringLiteral("categoryTopBar"));
        QVERIFY(card && bar);
        // Both edges are mapped into the form's coordinates, since the bar and the card may have
        // different parents. The card widget includes its shadow, so its visible edge starts
        // kShadow below the widget's top.
        const int barBottom = bar->mapTo(form, QPoint(0, bar->height())).y();
        const int cardEdge = card->mapTo(form, QPoint(0, CategoryPageKit::Card::kShadow)).y();
        QCOMPARE(cardEdge - barBottom, top);
        // "Back" stays whole between the bar and the card.
        const QRect back(form->backLink()->mapTo(form, QPoint(0, 0)), form->backLink()->size());
        QVERIFY2(back.top() > barBottom && back.bottom() < cardEdge,
                 qPrintable(QStringLiteral("%1..%2").arg(back.top()).arg(back.bottom())));

        // The corner: what the rounding leaves out of the card's top-left square (its shadow is
        // faint) is (r + ½)² (1 − π/4) for the outline's outer radius r + ½.
        QImage image(card->size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, and render() paints over what is there. The empty
        // render flags leave out the window background and the child widgets, so just the card's
        // own painting is measured.
        image.fill(Qt::transparent);
        card->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        const int s = CategoryPageKit::Card::kShadow;
        int outside = 0;
        // The 24 by 24 square starts at the visible corner and is larger than the arc's outer
        // radius of 14.5, so the whole rounding falls inside it. An alpha under 128 counts as
        // outside, which takes in the shadow and the edge pixels that are less than half covered.
        for (int y = s; y < s + 24; ++y)
            for (int x = s; x < s + 24; ++x)
                if (qAlpha(image.pixel(x, y)) < 128) ++outside;
        // The area formula solved for r. A radius of 14 leaves out 14.5² × 0.2146, about 45
        // pixels, and 45 gives back 13.98. The tolerance of 1 accepts counts from 40 to 51, which
        // absorbs the rounding of edge pixels.
        const double radius = std::sqrt(outside / (1 - M_PI / 4)) - 0.5;
        QVERIFY2(std::abs(radius - 14) < 1, qPrintable(QString::number(radius)));
    }

    // "a.b@c" is accepted, so the dot need not come after the at sign; the text has to contain
    // both. That is why "owner@shop" is refused in checks().
    void validEmail_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "a@b.c" << true;
        QTest::newRow("dot before the at") << "a.b@c" << true;
        QTest::newRow("no dot") << "a@b" << false;
        QTest::newRow("no at") << "a.b" << false;
        QTest::newRow("blank") << "  " << false;
    }
    void validEmail() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        // Called on the class without a form, so these rows need neither a TestEnv nor a window.
        QCOMPARE(EditBusinessForm::_validEmail(text), valid);
    }
};

}  // namespace tst_edit_business

// The .moc include has to stay in this file, after the class: Q_OBJECT is used in a .cpp here, and
// the test would not link without the generated code.
OVRA_TEST_MAIN(tst_edit_business::TestEditBusiness)
#include "tst_edit_business.moc"
