/*
 * Drives the product edit form through a real window against an in-process test server, checking
 * what it shows, what it sends and how it reports the outcome. A test opens the edit route with a
 * product as its argument, finds widgets by object name, acts on them with simulated input, and
 * then compares the form, its controller and the server's request log. The environment is rebuilt
 * around every test function run, data rows included, while navigator, registry, dialogs and
 * snackbars are reached through shared instances or static calls. Tests that alter those shared
 * things must therefore clear or restore them before the next check depends on them.
 */
#include "controllers/inventory/add_product_controller.h"
#include "custom/widgets/form_text_field.h"
#include "dev_server.h"
#include "platform/api_config.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/file_picker.h"
#include "platform/widgets/network_image.h"
#include "platform/widgets/snackbar.h"
#include "support/answer_gate.h"
#include "support/app_client.h"
#include "support/server_state.h"
#include "support/test_images.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "views/inventory/add_product/widgets/adaptive_columns.h"
#include "views/inventory/add_product/widgets/category_dropdown.h"
#include "views/inventory/add_product/widgets/product_image_box.h"
#include "views/inventory/form_test_helpers.h"

#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>

namespace tst_edit_product {

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kRoute = u"/inventory/edit_product"_s;

// The prices are picked for their two display forms: 99.5 has a fraction and 80 has none. The
// default id "1" is also the id that the server-side lookups in these tests search for, so
// changing it here means changing them too.
Product storedProduct(const QString& id = u"1"_s) {
    Product p;
    p.id = id;
    p.itemName = u"Coca-Cola 50cl"_s;
    p.category = u"Beverages"_s;
    p.unitPrice = 99.5;
    p.purchasePrice = 80;
    p.minLevel = 4;
    // The picture's address lies under the base URL that refuses connections. Tests using this
    // product compare the address the box shows and do not wait for the picture itself to load.
    p.images = {TestEnv::refusingBaseUrl() + u"/storage/products/demo-1.png"_s};
    return p;
}
}  // namespace

class TestEditProduct : public QObject {
    Q_OBJECT

private:
    // Filled by init() and emptied by cleanup(), so it is valid inside a test function and in the
    // helpers called from one.
    std::unique_ptr<TestEnv> env;

    // Opens the form as the sole page on the stack and returns the registered controller, or null
    // when there is none. The window must be shown at its width before navigation, since the
    // page's layout variant depends on it. The wait lets the category load end, so that a dropdown
    // read straight afterwards has its final contents.
    AddProductController* openAt(int width, const QVariant& argument) {
        FormPages::show(*env, width);
        Navigator::instance().offAllNamed(kRoute, argument);
        AddProductController* c = Registry::instance().find<AddProductController>();
        if (c) waitUntil([&] { return !c->isLoadingCategories(); });
        FormPages::settle();
        return c;
    }

    // "Save Changes", scrolled into view and clicked.
    void pressSave() {
        // A failed QVERIFY leaves this helper and marks the running test as failed; the test
        // function that called it still carries on with its next line. The scroll matters at
        // narrow widths, where the button can lie outside the visible part of the form.
        auto* save = FormPages::find<QAbstractButton>(*env, u"submitButton"_s);
        QVERIFY(save);
        QVERIFY(WindowInput::bringIntoView(save));
        WindowInput::click(save);
    }

private Q_SLOTS:
    void init() { env = FormPages::signedInWithInventory(); }
    void cleanup() {
        // The hook goes first because the lambdas installed by the tests capture local variables
        // by reference, and those are gone once the test function has returned. Dialogs are closed
        // while the environment they were opened in still exists.
        FilePicker::setTestHook({});
        DialogHost::closeAll();
        env.reset();
    }

    // Each row passes an argument that is not a Product: nothing, a bare id, and a map holding an
    // id. None of them is turned into a product by looking the id up, and the mobile variant words
    // its message more briefly.
    void withoutProduct_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<QString>("message");
        QTest::newRow("desktop, none") << 1280 << QVariant() << "No product selected for editing";
        QTest::newRow("tablet, an id only")
            << 900 << QVariant(u"1"_s) << "No product selected for editing";
        QTest::newRow("mobile, a map")
            << 600 << QVariant(QVariantMap{{u"id"_s, 1}}) << "No product selected";
    }
    void withoutProduct() {
        QFETCH(int, width);
        QFETCH(QVariant, argument);
        QFETCH(QString, message);
        AddProductController* c = openAt(width, argument);
        auto* label = FormPages::find<QLabel>(*env, u"noProductMessage"_s);
        QVERIFY(label);
        QCOMPARE(label->text(), message);
        // The controller exists even without a product, so the missing form has to be checked
        // separately: edit mode is off and the item name field was not built at all.
        QVERIFY(c);
        QVERIFY(!c->isEditMode());
        QVERIFY(!FormPages::find<FormTextField>(*env, u"itemNameField"_s));
    }

    void loadsTheProduct_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("mobile") << 600;
        QTest::newRow("tablet") << 900;
        QTest::newRow("desktop") << 1280;
    }
    void loadsTheProduct() {
        QFETCH(int, width);
        AddProductController* c = openAt(width, QVariant::fromValue(storedProduct()));
        QVERIFY(c->isEditMode());
        QCOMPARE(FormPages::find<FormTextField>(*env, u"itemNameField"_s)->text(),
                 u"Coca-Cola 50cl"_s);
        // A price with a fraction gets two decimals, 99.5 giving "NGN 99.50", while the whole 80
        // in the next check stays "NGN 80".
        QCOMPARE(FormPages::find<FormTextField>(*env, u"unitPriceField"_s)->text(), u"NGN 99.50"_s);
        QCOMPARE(FormPages::find<FormTextField>(*env, u"purchasePriceField"_s)->text(),
                 u"NGN 80"_s);
        QCOMPARE(FormPages::find<CategoryDropdown>(*env, u"categoryDropdown"_s)->currentText(),
                 u"Beverages"_s);
        // The edit form offers no stepper for the quantity, at any of the three widths.
        QVERIFY(!FormPages::find<QWidget>(*env, u"quantityStepper"_s));
    }

    // A stored picture cannot be removed from here (nothing would be sent for it); a new one can.
    void imageBox() {
        // The temporary directory must outlive the picker hook's use of the path, so it is
        // declared first and lasts until the function ends.
        QTemporaryDir dir;
        const QString picked = dir.filePath(u"new.JPG"_s);
        QFile f(picked);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // One byte is enough, as this test compares paths and never waits for a decoded picture.
        // The upper-case extension checks that ".JPG" is accepted as well.
        f.write("x");
        f.close();
        AddProductController* c = openAt(1280, QVariant::fromValue(storedProduct()));
        auto* box = FormPages::find<ProductImageBox>(*env, u"productImageBox"_s);
        QVERIFY(box);
        QVERIFY(box->isShowingImage());
        QCOMPARE(box->shownImage(), storedProduct().images.first());
        QVERIFY(!box->closeButton()->isVisible());

        // The hook answers with a file just when a single file is asked for. Had the form opened
        // the picker for several, it would get an empty list and the wait below would time out.
        FilePicker::setTestHook([&](const FilePicker::Options& o) {
            return o.multiple ? QStringList() : QStringList{picked};
        });
        WindowInput::click(box, QPoint(30, 30));
        QVERIFY(waitUntil([&] { return c->newImages() == QStringList{picked}; }));
        QCOMPARE(box->shownImage(), picked);
        QVERIFY(box->closeButton()->isVisible());

        box->closeButton()->click();
        QVERIFY(c->newImages().isEmpty());
        // Dropping the picked file touches the new images alone. The stored one was kept in its
        // own list all along, so the box falls back to it and hides the close button again.
        QCOMPARE(c->remoteImages().size(), 1);
        QCOMPARE(box->shownImage(), storedProduct().images.first());
        QVERIFY(!box->closeButton()->isVisible());
    }

    // "Replace" on the stored picture, then "Save Changes": the product holds the new picture
    // alone, and the form opened again for it shows that picture as the server serves it.
    void replacedPictureShows() {
        QTemporaryDir dir;
        const QString picked = dir.filePath(u"blue.png"_s);
        QFile file(picked);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Unlike the one-byte file above, this is a real PNG: it is uploaded, served back and
        // decoded, and its colour is read at the end.
        file.write(filledPng(40, 40, Qt::blue));
        file.close();
        auto* inventory = Registry::instance().find<InventoryController>();
        QVERIFY(inventory);
        // The product must come from the loaded list rather than from storedProduct(), because its
        // picture address has to be the server's own. Until the load is over the lookup may find
        // nothing.
        QVERIFY(waitUntil(
            [&] { return !inventory->isLoading() && inventory->getProductById(u"1"_s); }));
        // Taken as a copy, so that it still holds the old address after the save has changed the
        // list.
        const Product stored = *inventory->getProductById(u"1"_s);
        QCOMPARE(stored.images.size(), 1);

        AddProductController* c = openAt(1280, QVariant::fromValue(stored));
        auto* box = FormPages::find<ProductImageBox>(*env, u"productImageBox"_s);
        QVERIFY(box);
        QCOMPARE(box->shownImage(), stored.images.first());
        FilePicker::setTestHook([&](const FilePicker::Options& o) {
            return o.multiple ? QStringList() : QStringList{picked};
        });
        WindowInput::click(box->replaceButton());
        QVERIFY(waitUntil([&] { return c->newImages() == QStringList{picked}; }));
        pressSave();
        // One open dialog is the sign that the save succeeded; by then the inventory list must
        // already hold the saved product, as it is read on the next line without a wait.
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 1; }));
        const Product saved = *inventory->getProductById(u"1"_s);
        QCOMPARE(saved.images.size(), 1);
        QVERIFY(saved.images.first() != stored.images.first());
        DialogHost::closeAll();

        // Leaves the edit route before opening it again, so that the second look is a new visit
        // with the saved product and not the form still on screen.
        Navigator::instance().offAllNamed(u"/noPermission"_s);
        openAt(1280, QVariant::fromValue(saved));
        box = FormPages::find<ProductImageBox>(*env, u"productImageBox"_s);
        QVERIFY(box);
        QCOMPARE(box->shownImage(), saved.images.first());
        auto* picture = box->findChild<NetworkImage*>();
        QVERIFY(picture);
        QVERIFY(waitUntil([&] { return picture->state() == NetworkImage::State::Loaded; }));
        const QImage shown = picture->shownPixmap().toImage();
        // The middle pixel stands for the whole picture and keeps clear of its edges; for a width
        // and height of 40 it is the one at (20, 20).
        QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::blue));
    }

    // After a save, "Close" leaves the emptied form; "Save Changes" there sends nothing and says
    // why, as the add form does.
    void saveAgainAfterClose_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("mobile") << 600;
        QTest::newRow("tablet") << 900;
        QTest::newRow("desktop") << 1280;
    }
    void saveAgainAfterClose() {
        QFETCH(int, width);
        FormPages::show(*env, width);
        // The list is opened first and the form pushed on top of it, as a user would arrive there,
        // instead of the form being the sole page as in openAt().
        Navigator::instance().offAllNamed(u"/inventory"_s);
        FormPages::settle();
        Navigator::instance().toNamed(kRoute, QVariant::fromValue(storedProduct()));
        FormPages::settle();
        pressSave();
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 1; }));
        auto* close =
            DialogHost::topContent()->findChild<QAbstractButton*>(u"successDialogSecondary"_s);
        QVERIFY(close);
        WindowInput::click(close);
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 0; }));
        FormPages::settle();
        // This count is the baseline for the last line: it must be exactly 1 after the first save
        // and still 1 after the second press.
        const qsizetype sent = env->server()->requests(u"POST"_s, u"/api/updateProduct"_s).size();
        QCOMPARE(sent, 1);
        // Any message left from the first save is closed, so that the snackbar awaited below can
        // only come from the second press.
        Snackbar::closeCurrent();

        pressSave();
        QVERIFY(waitUntil([] { return Snackbar::isShowing(); }));
        QCOMPARE(Snackbar::latestMessage(), u"Item name is required"_s);
        QCOMPARE(env->server()->requests(u"POST"_s, u"/api/updateProduct"_s).size(), sent);
    }

    // The answer to an edit is lost after the server stored it (or not), pointed elsewhere,
    // refused, never let through, or held while the user presses again. An edit that may have
    // been stored is told as such, never as failed, and the next press reads the product before
    // anything is sent: the edit found stored is said so and not sent again; one found missing
    // is sent once more. A refused or unsent edit is the user's to send again.
    void editSentAgainOnlyWhenNotStored_data() {
        QTest::addColumn<QString>("loss");  // "dropped", "cut", "303", "500", "refused", "held"
        QTest::addColumn<bool>("stores");
        QTest::addColumn<QString>("told");   // after the first press; empty: not looked at
        QTest::addColumn<int>("sent");       // edits sent once the second press is done
        QTest::addColumn<QString>("shown");  // the success dialog's message then
        const QString unknown =
            u"No answer came through; your changes may have been saved. Press Save Changes to "
            "check: they are sent again only if they were not saved."_s;
        const QString foundStored =
            u"Your product changes had been saved already; nothing was sent again."_s;
        const QString saved = u"Your product changes have been saved"_s;
        QTest::newRow("answer dropped after storing")
            << "dropped" << true << unknown << 1 << foundStored;
        QTest::newRow("answer cut after storing") << "cut" << true << unknown << 1 << foundStored;
        QTest::newRow("303 after storing") << "303" << true << unknown << 1 << foundStored;
        // The server got the edit but did not store it. The second press reads the product, finds
        // the old name and sends again, so two edits reach the server in total, against one in the
        // rows above.
        QTest::newRow("answer dropped, not stored") << "dropped" << false << unknown << 2 << saved;
        QTest::newRow("500") << "500" << false << u"Server error. Please try again in a moment."_s
                             << 2 << saved;
        // The form's sentence for a connection that could not be made, never the system's.
        QTest::newRow("reset before reaching the server")
            << "refused" << false
            << u"No internet connection. Please check your network and try again."_s << 1 << saved;
        // "told" is empty because this case returns before any snackbar is looked at. Its one edit
        // is the first press, answered once the gate opens.
        QTest::newRow("held, pressed again") << "held" << true << "" << 1 << saved;
    }
    void editSentAgainOnlyWhenNotStored() {
        QFETCH(QString, loss);
        QFETCH(bool, stores);
        QFETCH(QString, told);
        QFETCH(int, sent);
        QFETCH(QString, shown);
        DevServer& server = *env->server();
        const QString route = u"/api/updateProduct/([^/]+)"_s;
        AnswerGate gate;
        // Sets how the server treats the edit. "refused" needs no override, since that request
        // goes to another address and never arrives; the remaining losses wrap the usual handler,
        // which runs or not according to "stores".
        if (loss == u"500"_s)
            server.override(u"POST"_s, route, [](const DevRequest&, DemoState&) {
                return DevResponse::error(500, u"Server Error"_s);
            });
        else if (loss == u"held"_s)
            server.override(u"POST"_s, route, gate.hold(server.usual(u"POST"_s, route)));
        else if (loss != u"refused"_s)
            server.override(u"POST"_s, route,
                            ServerState::lostAnswer(server.usual(u"POST"_s, route), loss, stores));
        // Kept so that the real address can be put back after the "refused" case has pointed the
        // client elsewhere.
        const QString apiBase = ApiConfig::baseUrl();
        AddProductController* c = openAt(1280, QVariant::fromValue(storedProduct()));
        QVERIFY(c);
        auto* name = FormPages::find<FormTextField>(*env, u"itemNameField"_s);
        QVERIFY(name);
        name->selectAll();
        QTest::keyClicks(name, u"Fanta 35cl"_s);
        // Counts the edits that reached the server, answered or not. A refused connection leaves
        // no trace here, which is why the "refused" row expects 1 and not 2.
        const auto edits = [&] {
            return server.requests(u"POST"_s, u"/api/updateProduct/"_s).size();
        };
        // Reads the name straight from the server's own data instead of asking the client, which
        // may be wrong about what was stored. The result is empty when product 1 is not there.
        const auto storedName = [&] {
            return server.withState([](DemoState& s) {
                for (const QJsonValue& p : std::as_const(s.catalogue.products))
                    if (p.toObject().value(u"id"_s).toInteger() == 1)
                        return p.toObject().value(u"itemName"_s).toString();
                return QString();
            });
        };

        Snackbar::clearAll();
        // The switch comes after the form has opened, so that its own loads still reach the server
        // and just the save fails.
        if (loss == u"refused"_s) ApiConfig::setBaseUrl(TestEnv::refusingBaseUrl());
        pressSave();
        if (loss == u"held"_s) {
            // The first edit must have arrived before the second press, otherwise the press would
            // not meet a save that is under way.
            QVERIFY(waitUntil([&] { return edits() == 1; }));
            // The second press, while the first is on its way, reaches the held-back button.
            auto* save = FormPages::find<QAbstractButton>(*env, u"submitButton"_s);
            QCOMPARE(WindowInput::pressAnyway(save), save);
            // Gives a wrongly sent second request time to reach the server; without it the count
            // would be compared too early to prove anything.
            AppClient::settle();
            QCOMPARE(edits(), 1);
            gate.release();
            QVERIFY(waitUntil([] { return DialogHost::openCount() == 1; }));
            QCOMPARE(AppClient::dialogText(u"successDialogMessage"_s), shown);
            QCOMPARE(edits(), sent);
            return;
        }
        // Both conditions are needed: the message has to be up and the submission over, or the
        // next press could meet a button that is still held back.
        QVERIFY(waitUntil([&] { return !c->isSubmitting() && Snackbar::isShowing(); }));
        // Address and overrides are put right before the second press, so that its check and any
        // new edit meet a server that works normally.
        ApiConfig::setBaseUrl(apiBase);
        server.clearOverrides();
        if (!told.isEmpty()) QCOMPARE(Snackbar::latestMessage(), told);
        QCOMPARE(Snackbar::latestTitle(), u"Error"_s);
        QCOMPARE(DialogHost::openCount(), 0);
        // Compares the server's real state with the row's "stores", proving that the simulated
        // loss did what the row says before the second press is judged by it.
        QCOMPARE(storedName() == u"Fanta 35cl"_s, stores);
        QVERIFY(c->isEditMode());

        Snackbar::clearAll();
        pressSave();
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 1; }));
        QCOMPARE(AppClient::dialogText(u"successDialogTitle"_s), u"Item Updated Successfully"_s);
        QCOMPARE(AppClient::dialogText(u"successDialogMessage"_s), shown);
        QCOMPARE(edits(), sent);
        QCOMPARE(storedName(), u"Fanta 35cl"_s);
        QVERIFY(!Snackbar::isShowing());
    }

    // Covers two ways back to the form: returning to the same visit keeps what was typed, while
    // opening it for another product replaces it.
    void typedValuesSurviveComingBack() {
        AddProductController* c = openAt(1280, QVariant::fromValue(storedProduct()));
        auto* name = FormPages::find<FormTextField>(*env, u"itemNameField"_s);
        name->selectAll();
        QTest::keyClicks(name, u"Fanta"_s);
        QCOMPARE(c->itemNameCtrl()->text(), u"Fanta"_s);
        // Pushed over the form rather than replacing it, so back() returns to the form underneath.
        Navigator::instance().toNamed(u"/noPermission"_s);
        FormPages::settle();
        Navigator::instance().back();
        FormPages::settle();
        QCOMPARE(c->itemNameCtrl()->text(), u"Fanta"_s);

        // Another product loads afresh.
        Product other = storedProduct(u"2"_s);
        other.itemName = u"Pepsi"_s;
        Navigator::instance().toNamed(u"/noPermission"_s);
        // The same controller object serves this visit: "c" was found at the start, and it is the
        // one that must now hold Pepsi and id "2".
        Navigator::instance().toNamed(kRoute, QVariant::fromValue(other));
        FormPages::settle();
        QCOMPARE(c->itemNameCtrl()->text(), u"Pepsi"_s);
        QCOMPARE(c->editingProductId(), std::optional<QString>(u"2"_s));
    }

    void tabletGroupsFollowTheWidth() {
        // The limit itself counts as wide: 760 gives the wide arrangement and 759 the narrow one.
        // The arranging callback does nothing, because the test looks at the decision alone.
        AdaptiveColumns group(760, [](QGridLayout*, bool) {});
        group.arrangeFor(760);
        QVERIFY(group.isWide());
        group.arrangeFor(759);
        QVERIFY(!group.isWide());
    }
};

}  // namespace tst_edit_product

// The class is declared with Q_OBJECT in a .cpp file, so its generated moc code has to be included
// at the end, once the class is known.
OVRA_TEST_MAIN(tst_edit_product::TestEditProduct)
#include "tst_edit_product.moc"
