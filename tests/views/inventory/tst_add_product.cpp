/*
 * Drives the add-product page in a shown window against a local test server. Each test gets a
 * fresh environment, opens the page, acts through widgets, keys or the form's controller, and then
 * compares what the widgets show with what the controller holds. Some tests also read the server's
 * state or its recorded requests. Server data that the page should start with has to be in place
 * before the page opens, because the category list is read during opening. Everything runs on one
 * event loop, so results that arrive later are waited for and immediate ones are checked directly.
 */
#include "controllers/inventory/add_product_controller.h"
#include "custom/widgets/form_text_field.h"
#include "custom/widgets/stepper_field.h"
#include "dev_server.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/file_picker.h"
#include "platform/widgets/snackbar.h"
#include "platform/widgets/tool_tip_text.h"
#include "routes/app_routes.h"
#include "support/answer_gate.h"
#include "support/file_dialogs.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "views/inventory/add_product/widgets/category_dropdown.h"
#include "views/inventory/add_product/widgets/form_submit_button.h"
#include "views/inventory/add_product/widgets/product_image_box.h"
#include "views/inventory/form_test_helpers.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QToolButton>

namespace tst_add_product {

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kRoute = u"/inventory/add_product"_s;

// A product whose name, category, prices and quantity differ from an empty form, so that a
// leftover value shows up, such as quantity 12 where the add page must have 0.
Product someProduct() {
    Product p;
    p.id = u"1"_s;
    p.itemName = u"Coca-Cola 50cl"_s;
    p.category = u"Beverages"_s;
    p.unitPrice = 300;
    p.purchasePrice = 250;
    p.quantity = 12;
    return p;
}
}  // namespace

class TestAddProduct : public QObject {
    Q_OBJECT

private:
    // Held only while a test runs: init() fills it and cleanup() empties it, once for each data
    // row too, so changes to the server's state do not reach the next row.
    std::unique_ptr<TestEnv> env;

    // Opens the page as the only one on the navigator and returns its controller, or null if none
    // got registered. The inventory list comes first because the form saves into it, and the
    // window gets its width before the page is built, so that the layout fits that width from the
    // start.
    AddProductController* openAt(int width) {
        FormPages::openInventory();  // the list a saved product goes into
        FormPages::show(*env, width);
        Navigator::instance().offAllNamed(kRoute);
        FormPages::settle();
        AddProductController* c = Registry::instance().find<AddProductController>();
        // The controller exists only after the page has started, hence the lookup after settling.
        // Without this wait a test could find the dropdown still without its entries.
        if (c) waitUntil([&] { return !c->isLoadingCategories(); });
        // A second round lets the widgets take in the categories that have just arrived.
        FormPages::settle();
        return c;
    }

private Q_SLOTS:
    void init() {
        env = std::make_unique<TestEnv>(true);
        Navigator::instance().setRoutes(AppRoutes::routes());
        env->signInAs(u"admin@ovra.test"_s);
    }
    void cleanup() {
        // The hook is static and the tests' hooks capture local variables by reference. Those are
        // gone by now, so the hook must not stay behind for the next test.
        FilePicker::setTestHook({});
        // Dialogs are closed while the window still exists; the environment goes last.
        DialogHost::closeAll();
        env.reset();
    }

    // One width for each of the three layouts. The other tests reuse 900 and 1280 when they need
    // the tablet or desktop form.
    void widths_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("layout");
        QTest::newRow("mobile") << 600 << "addProductMobile";
        QTest::newRow("tablet") << 900 << "addProductTablet";
        QTest::newRow("desktop") << 1280 << "addProductDesktop";
    }

    // A form left in edit or stock mode by another page is never carried into the add page.
    void opensCleanAddMode_data() { widths_data(); }
    void opensCleanAddMode() {
        QFETCH(int, width);
        QFETCH(QString, layout);
        // openAt() is not used here because the controller has to be filled with foreign data
        // before the page opens.
        FormPages::show(*env, width);
        Navigator::instance().offAllNamed(u"/noPermission"_s);
        AddProductController* c = AddProductController::findOrRegister();
        // The add-mode start has already run once when the page opens, so the empty form checked
        // below cannot come from a first-time start alone.
        c->ensureAddModeInitialized();
        c->loadForEdit(someProduct());
        c->loadForUpdateStock(someProduct());
        Navigator::instance().toNamed(kRoute);
        FormPages::settle();
        QVERIFY(FormPages::find<QWidget>(*env, layout));
        QVERIFY(!c->isEditMode());
        QVERIFY(!c->isUpdateStockMode());
        QCOMPARE(c->itemNameCtrl()->text(), QString());
        QCOMPARE(c->qty(), 0);
        QCOMPARE(c->minLevel(), 0);
        QVERIFY(!c->selectedCategory());
        auto* barcode = FormPages::find<FormTextField>(*env, u"barcodeField"_s);
        QVERIFY(barcode);
        // Focus may arrive only after the page has settled, so it is waited for instead of read
        // once.
        QVERIFY(waitUntil([&] { return barcode->hasFocus(); }));
    }

    void barcodeSettlesAfterTyping() {
        AddProductController* c = openAt(1280);
        auto* barcode = FormPages::find<FormTextField>(*env, u"barcodeField"_s);
        QVERIFY(barcode);
        // The trailing space is what settling removes, so its disappearance shows when the wait
        // has ended.
        QTest::keyClicks(barcode, u"12 "_s);
        // Time passes without events, so the first wait cannot end before the next keys.
        QTest::qSleep(AddProductController::kBarcodeSettleMs * 2 / 3);
        // Started before the keys that start the wait again: a slow machine can only make it read
        // more than the wait since the last key, never less.
        QElapsedTimer sinceLastKey;
        sinceLastKey.start();
        QTest::keyClicks(barcode, u"3 "_s);  // within the wait: it starts again
        // Shows that the first wait did not end early: it would have turned "12 " into "12", and
        // the text would now read "123 ".
        QCOMPARE(barcode->text(), u"12 3 "_s);
        // Only the space at the end goes; the one inside the code stays.
        QVERIFY(waitUntil([&] { return barcode->text() == u"12 3"_s; }));
        // Had the first keys' wait kept running, about a third of it would have been left after
        // the sleep, far below nine tenths. The missing tenth leaves room for a timer that fires
        // slightly early.
        QVERIFY(sinceLastKey.elapsed() >= AddProductController::kBarcodeSettleMs * 9 / 10);
        // The cursor stands at the end of the four characters, so the next keys are appended.
        QCOMPARE(barcode->cursorPosition(), 4);
        QCOMPARE(c->barcodeCtrl()->text(), u"12 3"_s);
        QVERIFY(!c->isBarcodeSettling());

        // Enter settles at once.
        QTest::keyClicks(barcode, u"9 "_s);
        // "12 3" plus "9 " gives "12 39 ", and Enter trims it. The next line compares without
        // waiting, so the trim must happen within the key press.
        QTest::keyClick(barcode, Qt::Key_Return);
        QCOMPARE(barcode->text(), u"12 39"_s);
    }

    void steppers_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("quantity") << "quantityStepper";
        QTest::newRow("min level") << "minLevelStepper";
    }
    void steppers() {
        QFETCH(QString, name);
        AddProductController* c = openAt(1280);
        auto* stepper = FormPages::find<StepperField>(*env, name);
        QVERIFY(stepper);
        // Reads the number from the controller, while stepper->value() reads it from the widget;
        // comparing both shows that they move together.
        const auto value = [&] { return name == "quantityStepper"_L1 ? c->qty() : c->minLevel(); };
        // Minus at zero must leave zero, not go negative. Three presses of plus then give 3, and
        // one of minus gives 2.
        FormPages::stepperButton(stepper, false)->click();
        QCOMPARE(value(), 0);
        for (int i = 0; i < 3; ++i) FormPages::stepperButton(stepper, true)->click();
        QCOMPARE(value(), 3);
        QCOMPARE(stepper->value(), 3);
        FormPages::stepperButton(stepper, false)->click();
        QCOMPARE(stepper->value(), 2);
    }

    void categoryChoicesAreTheActiveOnes() {
        // Added before the page opens so that its first read includes it. The spaces around the
        // name check that the list shows it trimmed.
        env->server()->withState([](DemoState& s) {
            s.catalogue.categories.append(QJsonObject{{u"id"_s, 901},
                                                      {u"name"_s, u" Snacks "_s},
                                                      {u"status"_s, u"active"_s},
                                                      {u"company_id"_s, 1}});
            return 0;
        });
        AddProductController* c = openAt(1280);
        auto* dropdown = FormPages::find<CategoryDropdown>(*env, u"categoryDropdown"_s);
        QVERIFY(dropdown);
        QVERIFY(dropdown->isEnabled());
        QStringList expected;
        // Works out the expected list from the server's own data: active categories of the demo
        // company, trimmed, in catalogue order. Of names that differ only in case, the first is
        // kept, so "Snacks" followed by "snacks" would give one entry.
        env->server()->withState([&](DemoState& s) {
            QSet<QString> seen;
            for (const QJsonValue& v : s.catalogue.categories) {
                const QJsonObject o = v.toObject();
                const QString name = o.value(u"name"_s).toString().trimmed();
                if (o.value(u"company_id"_s).toInteger() != DemoState::kDemoCompanyId ||
                    o.value(u"status"_s).toString() != "active"_L1 || seen.contains(name.toLower()))
                    continue;
                seen.insert(name.toLower());
                expected << name;
            }
            return 0;
        });
        QStringList shown;
        for (int i = 0; i < dropdown->count(); ++i) shown << dropdown->itemText(i);
        QCOMPARE(shown, expected);
        // A fixed name, so that this check does not depend on the filter repeated above.
        QVERIFY(!shown.contains(u"Furniture"_s));
        // No entry is chosen at first, which is what lets a combo box show its placeholder text.
        QCOMPARE(dropdown->currentIndex(), -1);
        QCOMPARE(dropdown->placeholderText(), CategoryDropdown::kChoose);

        const int snacks = shown.indexOf(u"Snacks"_s);
        dropdown->setCurrentIndex(snacks);
        // Qt emits activated only when a user picks an entry, not for setCurrentIndex(), so the
        // signal is sent by hand.
        Q_EMIT dropdown->activated(snacks);
        QCOMPARE(c->selectedCategory(), std::optional<QString>(u"Snacks"_s));
        QCOMPARE(dropdown->currentText(), u"Snacks"_s);
    }

    // Long names that differ only further on are cut at their ends in the list, so that they
    // still tell apart, and each shows whole on hover.
    void longCategoryNamesAreCutAtTheirEnds() {
        // The two names first differ at the number, 1 or 2, which a cut at the end leaves visible.
        // The tags added to each name check that the tooltip treats them as text and not as
        // formatting.
        const QString start = u"Extra long category number %1 for garden supplies, tools, seeds"_s;
        env->server()->withState([&](DemoState& s) {
            for (int i = 1; i <= 2; ++i)
                s.catalogue.categories.append(
                    QJsonObject{{u"id"_s, 900 + i},
                                {u"name"_s, start.arg(i) + u" and <b>outdoor</b> kit"_s},
                                {u"status"_s, u"active"_s},
                                {u"company_id"_s, 1}});
            return 0;
        });
        openAt(900);
        auto* dropdown = FormPages::find<CategoryDropdown>(*env, u"categoryDropdown"_s);
        QVERIFY(dropdown);
        QCOMPARE(dropdown->view()->textElideMode(), Qt::ElideRight);
        int long_ = 0;
        for (int i = 0; i < dropdown->count(); ++i) {
            const QString name = dropdown->itemText(i);
            QCOMPARE(dropdown->itemData(i, Qt::ToolTipRole).toString(), ToolTipText::plain(name));
            if (name.startsWith(u"Extra long"_s)) ++long_;
        }
        // Guards the loop above: both long names must have been in the list, or their tooltips
        // would have gone unchecked.
        QCOMPARE(long_, 2);
    }

    // The categories read again while the list is open: the open list keeps the entries it
    // opened with, and the new one shows once it has closed.
    void anOpenListKeepsItsEntries() {
        AddProductController* c = openAt(1280);
        QVERIFY(c);
        auto* dropdown = FormPages::find<CategoryDropdown>(*env, u"categoryDropdown"_s);
        QVERIFY(dropdown);
        const int before = dropdown->count();
        QVERIFY(before > 0);
        WindowInput::click(dropdown);
        // The open list is a top-level window of its own, so its visibility and position are read
        // from the view's window and not from the dropdown.
        QWidget* list = dropdown->view()->window();
        QVERIFY(waitUntil([&] { return list->isVisible(); }));
        const QRect placed = list->geometry();

        env->server()->withState([](DemoState& s) {
            s.catalogue.categories.append(QJsonObject{{u"id"_s, 902},
                                                      {u"name"_s, u"Added Meanwhile"_s},
                                                      {u"status"_s, u"active"_s},
                                                      {u"company_id"_s, 1}});
            return 0;
        });
        // Reads the categories again directly through the controller, with the list still open.
        awaitTask(c->fetchCategories());
        // The controller already has the new entry, so an unchanged count in the dropdown below
        // means that the refill is held back, not that the read failed.
        QCOMPARE(c->categories().size(), before + 1);
        // Gives an update that was merely posted the chance to run; otherwise the checks below
        // could pass too early.
        QCoreApplication::processEvents();
        QVERIFY(list->isVisible());
        QCOMPARE(dropdown->count(), before);
        QCOMPARE(list->geometry(), placed);

        // Closes the list without choosing an entry. The key goes to the list's own window, and
        // the refill is waited for separately because it may follow the closing.
        WindowInput::pressKey(list, Qt::Key_Escape);
        QVERIFY(waitUntil([&] { return !list->isVisible(); }));
        QVERIFY(waitUntil([&] { return dropdown->count() == before + 1; }));
        QVERIFY(dropdown->findText(u"Added Meanwhile"_s) >= 0);
        QVERIFY(dropdown->isEnabled());
    }

    void noCategoriesDisablesTheField() {
        // A successful answer with an empty list, not a failed request. It is set before the page
        // opens because the page reads the categories while opening.
        env->server()->override(u"GET"_s, u"/api/category"_s, [](const DevRequest&, DemoState&) {
            return DevResponse::json(200, QJsonObject{{u"category"_s, QJsonArray()}});
        });
        openAt(900);
        auto* dropdown = FormPages::find<CategoryDropdown>(*env, u"categoryDropdown"_s);
        QVERIFY(dropdown);
        QVERIFY(!dropdown->isEnabled());
        QCOMPARE(dropdown->placeholderText(), CategoryDropdown::kNone);
    }

    void busyButtonIgnoresPresses() {
        AddProductController* c = openAt(1280);
        // Holds back the server's answer until release(), which keeps the submission running for
        // as long as the checks need.
        AnswerGate upload;
        env->server()->override(u"POST"_s, u"/api/uploadProduct"_s,
                                upload.hold([](const DevRequest&, DemoState&) {
                                    return DevResponse::error(422, u"Duplicate product"_s);
                                }));
        // Fills in the form so that the press gets as far as sending a request.
        c->itemNameCtrl()->setText(u"Zobo"_s);
        c->incQty();
        c->setCategory(u"Beverages"_s);
        c->unitPriceCtrl()->setText(u"100"_s);
        c->purchasePriceCtrl()->setText(u"50"_s);
        auto* button = FormPages::find<FormSubmitButton>(*env, u"submitButton"_s);
        QVERIFY(button);
        button->click();
        // Checked with no wait in between: the button must turn busy within the click itself, or a
        // quick second press could send the product twice.
        QVERIFY(button->isBusy());
        QVERIFY(!button->isEnabled());
        button->click();
        upload.release();
        QVERIFY(waitUntil([&] { return !c->isSubmitting(); }));
        QVERIFY(!button->isBusy());
        int sent = 0;
        // Each comparison adds 1 or 0, so this counts the upload requests among all those the
        // server received.
        for (const auto& r : env->server()->requests()) sent += r.path == "/api/uploadProduct"_L1;
        QCOMPARE(sent, 1);
        // The server refused the product with 422, and the typed name must survive that so the
        // user can correct the form.
        QCOMPARE(c->itemNameCtrl()->text(), u"Zobo"_s);
    }

    // A name pasted with line breaks (a spreadsheet cell, a message) stays on one line: each
    // break becomes a space in the field, in the form and in what the server receives.
    void pastedLineBreaksBecomeSpaces_data() {
        // Every row expects the same "Line1 Line2". The CR LF row matters most: its two characters
        // form one break and must give one space, not two.
        QTest::addColumn<QString>("pasted");
        QTest::newRow("LF") << u"Line1\nLine2"_s;
        QTest::newRow("CR LF") << u"Line1\r\nLine2"_s;
        QTest::newRow("CR") << u"Line1\rLine2"_s;
        QTest::newRow("line separator") << u"Line1\u2028Line2"_s;
    }
    void pastedLineBreaksBecomeSpaces() {
        QFETCH(QString, pasted);
        AddProductController* c = openAt(1280);
        // The paste goes through the keyboard shortcut, which needs the window to be active and
        // the field focused by the click further down.
        QVERIFY(QTest::qWaitForWindowActive(env->window()));
        FormTextField* name = nullptr;
        // The field is looked up by its placeholder text, and hidden fields are passed over.
        for (FormTextField* f : env->window()->findChildren<FormTextField*>())
            if (f->isVisible() && f->placeholderText() == u"Enter item name"_s) name = f;
        QVERIFY(name);
        QStringList edits;
        // textEdited reports user edits only, so the list records exactly what the paste
        // announced: one edit, already with the space.
        connect(name, &QLineEdit::textEdited, this,
                [&edits](const QString& text) { edits << text; });
        WindowInput::click(name);
        QGuiApplication::clipboard()->setText(pasted);
        WindowInput::pressKey(env->window(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(name->text(), u"Line1 Line2"_s);
        QCOMPARE(edits, QStringList{u"Line1 Line2"_s});  // the form never hears of the break
        QCOMPARE(c->itemNameCtrl()->text(), u"Line1 Line2"_s);

        c->incQty();
        c->setCategory(u"Beverages"_s);
        c->unitPriceCtrl()->setText(u"100"_s);
        c->purchasePriceCtrl()->setText(u"50"_s);
        auto* button = FormPages::find<FormSubmitButton>(*env, u"submitButton"_s);
        QVERIFY(button);
        button->click();
        QVERIFY(waitUntil([&] { return !c->isSubmitting(); }));
        QStringList sent;
        for (const auto& r : env->server()->requests())
            if (r.path == "/api/uploadProduct"_L1)  // JSON without pictures, else multipart
                sent << (r.formFields.isEmpty() ? QJsonDocument::fromJson(r.body)
                                                      .object()
                                                      .value(u"itemName"_s)
                                                      .toString()
                                                : r.formFields.value(u"itemName"_s));
        // Comparing whole lists also checks that exactly one upload was sent.
        QCOMPARE(sent, QStringList{u"Line1 Line2"_s});
        DialogHost::closeAll();
    }

    void imageBoxPreviewAndReplace() {
        QTemporaryDir dir;
        const QString a = dir.filePath(u"a.png"_s), b = dir.filePath(u"b.jpg"_s),
                      gif = dir.filePath(u"c.gif"_s);
        // All three files hold the same single byte, so only their names tell the picture types
        // apart.
        for (const QString& p : {a, b, gif}) {
            QFile f(p);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        AddProductController* c = openAt(1280);
        auto* box = FormPages::find<ProductImageBox>(*env, u"productImageBox"_s);
        QVERIFY(box);
        QVERIFY(box->isShowingEmptyState());

        FilePicker::setTestHook([&](const FilePicker::Options&) { return QStringList{a, b}; });
        WindowInput::click(box, QPoint(20, 20));
        QVERIFY(waitUntil([&] { return c->images().size() == 2; }));
        // Of the two picked pictures, the box shows the first.
        QCOMPARE(box->shownImage(), a);
        QVERIFY(box->closeButton()->isVisible());

        // Replace with a picture of another type: no image is left.
        FilePicker::setTestHook([&](const FilePicker::Options& o) {
            // The title tells the replace picker from any other one, which would get no file.
            return o.title == "Replace product image"_L1 ? QStringList{gif} : QStringList{};
        });
        box->replaceButton()->click();
        // Both earlier pictures must go, not just the one on show.
        QVERIFY(waitUntil([&] { return c->images().isEmpty(); }));
        QVERIFY(box->isShowingEmptyState());
        QCOMPARE(Snackbar::latestMessage(), AddProductController::kImageTypeMessage);
    }

    // "Add image" through the real file dialog: the picked picture joins the form.
    void imagePickedThroughTheRealDialog() {
        QTemporaryDir dir;
        const QString picture = dir.filePath(u"shelf.png"_s);
        QFile f(picture);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        // Closed by hand because f stays in scope for the whole test, and the byte should be on
        // disk before the dialog picks the file.
        f.close();
        // With no hook set, the picker opens a real dialog.
        FilePicker::setTestHook({});
        AddProductController* c = openAt(1280);
        auto* box = FormPages::find<ProductImageBox>(*env, u"productImageBox"_s);
        QVERIFY(box);
        WindowInput::click(box, QPoint(20, 20));
        QFileDialog* dialog = nullptr;
        // The test is never handed the dialog, so it searches all widgets until a visible file
        // dialog turns up.
        QVERIFY(waitUntil([&] {
            for (QWidget* w : QApplication::allWidgets())
                if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) dialog = d;
            return dialog != nullptr;
        }));
        QVERIFY(openInFileDialog(dialog, picture));
        QVERIFY(waitUntil([&] { return c->images().size() == 1; }));
        QCOMPARE(box->shownImage(), picture);
    }
};

}  // namespace tst_add_product

// The include of the .moc file below is needed because the Q_OBJECT class is defined in this
// source file and not in a header.
OVRA_TEST_MAIN(tst_add_product::TestAddProduct)
#include "tst_add_product.moc"
