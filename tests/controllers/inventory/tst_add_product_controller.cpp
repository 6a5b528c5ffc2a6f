/*
 * Runs the product form controller against a development server and checks input rules, wording,
 * categories, images and the three kinds of save: add, edit and stock update. init() builds a
 * signed-in environment with a loaded controller before a test, and cleanup() takes it down
 * afterwards, so the tests share no state. A typical save test fills the form or loads a product
 * into it, overrides a server route if it needs a special answer, runs the save to its end with
 * awaitTask(), and then compares the controller's state, what the user was shown and the server's
 * request log. The log is what tells "failed" apart from "never sent", so tests that count
 * requests take a baseline where other traffic could be mixed in.
 */
#include "controllers/inventory/add_product_controller.h"
#include "controllers/inventory/inventory_controller.h"
#include "controllers/product_category/product_category_controller.h"
#include "controllers/write_doubt.h"
#include "dev_server.h"
#include "platform/api_config.h"
#include "platform/registry.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/file_picker.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/snackbar.h"
#include "repo/network_failure.h"
#include "routes/app_routes.h"
#include "support/answer_gate.h"
#include "support/await_task.h"
#include "support/server_state.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include <QAbstractButton>
#include <QFile>
#include <QElapsedTimer>
#include <QTemporaryDir>

namespace tst_add_product_controller {

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kAdmin = u"admin@ovra.test"_s;

// Walks the log from the newest entry back and parses the first match as a JSON object. No
// matching request and a body that is not a JSON object both give an empty object, on which
// value() lookups yield defaults such as 0 or an empty string. Use lastRequest() where the
// difference matters, or where the body is multipart.
QJsonObject lastBody(DevServer* server, const QString& pathStart) {
    const auto log = server->requests();
    // The index is signed, so an empty log starts it at -1 and the loop is skipped.
    for (qsizetype i = log.size() - 1; i >= 0; --i)
        if (log[i].path.startsWith(pathStart)) return QJsonDocument::fromJson(log[i].body).object();
    return {};
}

// Searches like lastBody() but returns a copy of the whole entry, so that a test can look at the
// uploaded files and form fields too. Callers check the optional before using it.
std::optional<LoggedRequest> lastRequest(DevServer* server, const QString& pathStart) {
    const auto log = server->requests();
    for (qsizetype i = log.size() - 1; i >= 0; --i)
        if (log[i].path.startsWith(pathStart)) return log[i];
    return std::nullopt;
}

// Counts by path prefix and ignores the method. "/api/products" therefore counts reads of the list
// but not "/api/product/1", while "/api/updateProduct" takes in updates of whichever product id.
int countRequests(DevServer* server, const QString& pathStart) {
    int n = 0;
    for (const auto& r : server->requests()) n += r.path.startsWith(pathStart) ? 1 : 0;
    return n;
}

void writeFile(const QString& path, const QByteArray& bytes = QByteArray("\x89PNG\r\n\x1a\n", 8)) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Looks only inside the topmost dialog and returns null when none is open or the name is not
// found. Callers that click the result directly first wait until DialogHost reports an open
// dialog.
QAbstractButton* dialogButton(const QString& name) {
    QWidget* top = DialogHost::topContent();
    return top ? top->findChild<QAbstractButton*>(name) : nullptr;
}

// Gives an empty string when there is no dialog or no title label, so a comparison with the
// expected title fails instead of dereferencing null.
QString dialogTitle() {
    QWidget* top = DialogHost::topContent();
    if (!top) return {};
    auto* label = top->findChild<QLabel*>(u"successDialogTitle"_s);
    return label ? label->text() : QString();
}

// A product of the demo catalogue as the inventory list holds it.
Product demoProduct(const QString& id = u"1"_s) {
    Product p;
    p.id = id;
    p.itemName = u"Coca-Cola 50cl"_s;
    p.category = u"Beverages"_s;
    p.unitPrice = 300;
    p.purchasePrice = 250;
    // Has to match the stock that start() sets on the server. A stock update reads the product
    // before sending, and a differing figure makes it stop and report a change instead of saving.
    p.quantity = 12;
    p.minLevel = 5;
    return p;
}
}  // namespace

// Qt Test runs each private slot as a test, apart from init(), cleanup() and the slots ending in
// _data, which supply the rows for the test of the same name. init() and cleanup() run around each
// row, so one row cannot see the form, the overrides or the request log of another.
class TestAddProductController : public QObject {
    Q_OBJECT

private:
    // Owned by the fixture and built anew for each test row; the server it holds also keeps the
    // request log.
    std::unique_ptr<TestEnv> env;
    // A watching pointer that does not own the controller. It turns null when the controller is
    // destroyed, which submitAddSendsJson() waits for after the add dialog leads away from the
    // form.
    QPointer<AddProductController> c;

    // A signed-in admin and a registered form controller whose categories have loaded.
    void start() {
        // The order matters: the environment has to exist before the sign-in, and the server's
        // stock and the inventory list are in place before the form controller is created.
        env = std::make_unique<TestEnv>(true);
        Navigator::instance().setRoutes(AppRoutes::routes());
        env->signInAs(kAdmin);
        // Starts on a route other than "/inventory", so that a later check of the current route
        // proves that the dialog's button did the navigating.
        Navigator::instance().offAllNamed(u"/noPermission"_s);
        InventoryController::findOrRegister(Registry::Lifetime::Permanent);  // the list saves go into
        ServerState::setStock(*env->server(), 1, 12);  // as demoProduct() holds it
        c = AddProductController::findOrRegister();
        // Waiting for the loading flag alone would also be satisfied by a load that ended with
        // nothing. Tests that pick a category need the list filled, because setCategory() refuses
        // a name that is not in it. If this check fails, init() fails and Qt Test skips the test
        // function.
        QVERIFY(waitUntil([&] { return !c->isLoadingCategories() && !c->categories().isEmpty(); }));
    }

    // Fills the form with deliberately untidy but valid input: padded texts, a currency prefix, a
    // grouping comma and a lower-case category. A save should send "Zobo Drink", "Mama Put", 1250
    // and 900.5. The steppers add to what is already there, so quantity and minimum level come out
    // as 5 only on a form where both stand at 0.
    void fillValid() {
        c->itemNameCtrl()->setText(u"  Zobo Drink  "_s);
        c->vendorCtrl()->setText(u" Mama Put "_s);
        c->descriptionCtrl()->setText(u" Chilled "_s);
        c->unitPriceCtrl()->setText(u"NGN 1,250"_s);
        c->purchasePriceCtrl()->setText(u"\u20A6900.50"_s);
        c->setCategory(u"beverages"_s);
        for (int i = 0; i < 5; ++i) c->incQty();
        for (int i = 0; i < 5; ++i) c->incMinLevel();
    }

private Q_SLOTS:
    void init() { start(); }
    // Also runs after a failed test, which returns at the failing check and may leave things
    // behind. The picker hook goes first because pickImages() installs one that refers to its
    // local variables; the dialogs are closed while the environment still exists.
    void cleanup() {
        FilePicker::setTestHook({});
        DialogHost::closeAll();
        env.reset();
    }

    // --- validation ---------------------------------------------------------------------

    void validate_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("qty");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("purchase");
        QTest::addColumn<QString>("message");  // empty: valid
        QTest::newRow("valid") << "Zobo" << 1 << "Beverages" << "NGN 1,250" << "900" << "";
        QTest::newRow("purchase price 0 is valid") << "Zobo" << 1 << "Beverages" << "100" << "0" << "";
        QTest::newRow("no name") << "" << 1 << "Beverages" << "100" << "50" << "Item name is required";
        // Every field is wrong here and the name's message is the one expected, which fixes that
        // the name is checked first.
        QTest::newRow("blank name wins over qty") << "   " << 0 << "" << "" << "" << "Item name is required";
        QTest::newRow("quantity 0") << "Zobo" << 0 << "Beverages" << "100" << "50" << "Quantity must be greater than 0";
        QTest::newRow("no category") << "Zobo" << 1 << "" << "100" << "50" << "Please choose a category";
        QTest::newRow("unit letters") << "Zobo" << 1 << "Beverages" << "abc" << "50" << "Enter a valid unit price";
        QTest::newRow("unit zero") << "Zobo" << 1 << "Beverages" << "NGN 0" << "50" << "Enter a valid unit price";
        QTest::newRow("unit negative") << "Zobo" << 1 << "Beverages" << "-5" << "50" << "Enter a valid unit price";
        QTest::newRow("purchase empty") << "Zobo" << 1 << "Beverages" << "100" << "" << "Enter a valid purchase price";
        QTest::newRow("purchase negative") << "Zobo" << 1 << "Beverages" << "100" << "-1" << "Enter a valid purchase price";
        // Amounts the money format writes exactly to the kobo, and those it cannot.
        QTest::newRow("unit 1e300") << "Zobo" << 1 << "Beverages" << "1e300" << "50" << "Enter a valid unit price";
        QTest::newRow("unit 1e13") << "Zobo" << 1 << "Beverages" << "1e13" << "50" << "Enter a valid unit price";
        // The limit is 999,999,999,999.99. This amount is exactly 0.01 above it once the prefix
        // and the commas are removed, and the "largest" rows sit right on it.
        QTest::newRow("unit a kobo past the largest") << "Zobo" << 1 << "Beverages" << "NGN 1,000,000,000,000.00" << "50"
                                                     << "Enter a valid unit price";
        QTest::newRow("unit the largest") << "Zobo" << 1 << "Beverages" << "999999999999.99" << "50" << "";
        // The smallest accepted unit price, paired with a purchase price of 0: a unit price must
        // be above zero, whereas a purchase price may be zero but not negative.
        QTest::newRow("unit a kobo") << "Zobo" << 1 << "Beverages" << "0.01" << "0" << "";
        // "inf", "nan" and "0x1p4" (which is 16) are all spellings that a C-style number parser
        // accepts. These rows make sure such text is refused as a price.
        QTest::newRow("unit infinite") << "Zobo" << 1 << "Beverages" << "inf" << "50" << "Enter a valid unit price";
        QTest::newRow("unit not a number") << "Zobo" << 1 << "Beverages" << "nan" << "50" << "Enter a valid unit price";
        QTest::newRow("unit hexadecimal") << "Zobo" << 1 << "Beverages" << "0x1p4" << "50" << "Enter a valid unit price";
        QTest::newRow("purchase 1e300") << "Zobo" << 1 << "Beverages" << "100" << "1e300" << "Enter a valid purchase price";
        QTest::newRow("purchase 1e13") << "Zobo" << 1 << "Beverages" << "100" << "1e13" << "Enter a valid purchase price";
        QTest::newRow("purchase the largest") << "Zobo" << 1 << "Beverages" << "100" << "NGN 999,999,999,999.99" << "";
        QTest::newRow("purchase a kobo") << "Zobo" << 1 << "Beverages" << "100" << "0.01" << "";
    }
    void validate() {
        QFETCH(QString, name);
        QFETCH(int, qty);
        QFETCH(QString, category);
        QFETCH(QString, unit);
        QFETCH(QString, purchase);
        QFETCH(QString, message);
        c->itemNameCtrl()->setText(name);
        // The quantity has no text field, so it is stepped up from the 0 that a new controller
        // starts with.
        for (int i = 0; i < qty; ++i) c->incQty();
        c->setCategory(category);
        c->unitPriceCtrl()->setText(unit);
        c->purchasePriceCtrl()->setText(purchase);
        // Dismisses a snackbar that may still be showing, since the check below is about the one
        // that validate() raises.
        Snackbar::closeCurrent();
        // The return value and error() have to agree: true goes with an empty error, false with
        // the message that the user also sees in the snackbar.
        QCOMPARE(c->validate(), message.isEmpty());
        QCOMPARE(c->error(), message);
        if (!message.isEmpty()) {
            QCOMPARE(Snackbar::latestTitle(), u"Error"_s);
            QCOMPARE(Snackbar::latestMessage(), message);
        }
    }

    void parsePrice_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");  // NaN: none
        // The column holds plain doubles, so NaN marks the rows where no value is expected. NaN
        // never equals itself, which is why the test asks std::isnan() instead of comparing.
        const double none = std::nan("");
        QTest::newRow("NGN and comma") << "NGN 1,500" << 1500.0;
        QTest::newRow("naira sign") << "\u20A6250.50" << 250.5;
        QTest::newRow("spaces") << "  1,000,000  " << 1000000.0;
        // The prefix needs no space after it: dropping "NGN" and the comma from "NGN1,250.75"
        // leaves 1250.75.
        QTest::newRow("glued NGN") << "NGN1,250.75" << 1250.75;
        QTest::newRow("letters") << "abc" << none;
        QTest::newRow("empty") << "" << none;
        QTest::newRow("only NGN") << "NGN" << none;
    }
    void parsePrice() {
        QFETCH(QString, text);
        QFETCH(double, value);
        const auto parsed = AddProductController::parsePrice(text);
        if (std::isnan(value)) {
            QVERIFY(!parsed);
        } else {
            // Must come before the dereference: QVERIFY leaves the function on failure, and
            // reading an empty optional is undefined.
            QVERIFY(parsed);
            QCOMPARE(*parsed, value);
        }
    }

    // The edit form shows the stored price so that reading it back gives the same number.
    void priceText_data() {
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("shown");
        // Whole prices are shown without decimals, 99.5 is padded to two places, and a third
        // decimal is kept, as in 1250.125. Rounding that one to two places would change the stored
        // price when the user saves the form without touching it.
        QTest::newRow("whole") << 150.0 << "NGN 150";
        QTest::newRow("half") << 99.5 << "NGN 99.50";
        QTest::newRow("cents") << 99.99 << "NGN 99.99";
        QTest::newRow("three decimals") << 1250.125 << "NGN 1250.125";
        QTest::newRow("large, no grouping") << 1500000.0 << "NGN 1500000";
        QTest::newRow("zero") << 0.0 << "NGN 0";
    }
    void priceText() {
        QFETCH(double, price);
        QFETCH(QString, shown);
        QCOMPARE(AddProductController::priceText(price), shown);
        // Reads the shown text back through parsePrice(). The fallback of -1 matches no row, so
        // text that cannot be parsed fails the comparison.
        QCOMPARE(AddProductController::parsePrice(shown).value_or(-1), price);
    }

    void stockStatus_data() {
        QTest::addColumn<int>("qty");
        QTest::addColumn<int>("minLevel");
        QTest::addColumn<QString>("status");
        // Zero or less is out of stock whatever the level is; after that, a quantity at or below
        // the level is low. With a level of 5, a quantity of 5 is low and 6 is in stock, and with
        // a level of 0 a single item already counts as in stock.
        QTest::newRow("0 is out") << 0 << 0 << "Out of Stock";
        QTest::newRow("negative is out") << -1 << 5 << "Out of Stock";
        QTest::newRow("1 with no level") << 1 << 0 << "In-Stock";
        QTest::newRow("at the level") << 5 << 5 << "Low Stock";
        QTest::newRow("above the level") << 6 << 5 << "In-Stock";
        QTest::newRow("1 under level") << 1 << 5 << "Low Stock";
    }
    void stockStatus() {
        QFETCH(int, qty);
        QFETCH(int, minLevel);
        QFETCH(QString, status);
        QCOMPARE(AddProductController::_stockFromQty(qty, minLevel), status);
    }

    // The placeholder is "#SKU" plus the last six digits of the number passed in: 1712345123456
    // gives 123456. Without an argument the digits are not predictable, so only the pattern is
    // checked.
    void generatedBarcode() {
        QCOMPARE(AddProductController::_fakeSku(1712345123456), u"#SKU123456"_s);
        QVERIFY(QRegularExpression(u"^#SKU\\d{6}$"_s).match(AddProductController::_fakeSku()).hasMatch());
    }

    // Stepping down at 0 leaves the value at 0, so the form cannot hold a negative quantity or
    // level. The thousand steps up show that no upper limit applies within that range.
    void steppersStopAtZero() {
        c->decQty();
        c->decMinLevel();
        QCOMPARE(c->qty(), 0);
        QCOMPARE(c->minLevel(), 0);
        for (int i = 0; i < 1000; ++i) c->incQty();
        QCOMPARE(c->qty(), 1000);
    }

    // --- failure wording -----------------------------------------------------------------

    void friendlyMessage_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // The server's kilobyte wording and a "2MB" wording must both lead to the same sentence
        // for the user.
        QTest::newRow("image size") << "The images.0 may not be greater than 2048 kilobytes." << "Each image must be less than 2MB.";
        QTest::newRow("image 2mb") << "Image too big (max 2MB)" << "Each image must be less than 2MB.";
        QTest::newRow("types") << "Only jpg and png are allowed" << "Only JPG / JPEG / PNG images are allowed.";
        QTest::newRow("socket") << "SocketException: refused" << "Network error. Please check your internet and try again.";
        QTest::newRow("timeout") << "Connection timed out" << "The request took too long. Please try again.";
        QTest::newRow("token") << "Invalid token" << "Your session has expired. Please login again.";
        QTest::newRow("500 ml item") << "Zobo 500 ml already exists" << "Server error. Please try again in a moment.";
        QTest::newRow("empty") << "   " << "Something went wrong. Please try again.";
        // The rows from here on are sentences already fit for the user. They must come through
        // unchanged apart from trimming, although some contain words much like those that are
        // mapped to another sentence above.
        QTest::newRow("session expired as is") << "Session expired. Please login again." << "Session expired. Please login again.";
        QTest::newRow("no internet as is") << "No internet connection. Please try again." << "No internet connection. Please try again.";
        QTest::newRow("unexpected as is") << "Unexpected server response. Please try again." << "Unexpected server response. Please try again.";
        QTest::newRow("failed to add as is") << " Failed to add product " << "Failed to add product";
    }
    void friendlyMessage() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(AddProductController::_mapToFriendlyMessage(text), shown);
    }

    void friendlyError() {
        using ApiEx = AddProductRepository::ApiException;
        ApiEx::FieldErrors errors;
        // Field errors take precedence over the exception's own message. The entries are trimmed,
        // blank ones are dropped and the rest are joined with line breaks, so these three entries
        // become two lines and "vendor" adds none.
        errors.insert(u"barcode"_s, {u" The barcode has already been taken. "_s, u"Barcode too short"_s});
        errors.insert(u"vendor"_s, {u"  "_s});
        QCOMPARE(AddProductController::_friendlyError(ApiEx(u"The given data was invalid."_s, errors)),
                 u"The barcode has already been taken.\nBarcode too short"_s);
        QCOMPARE(AddProductController::_friendlyError(ApiEx(u"Failed to add product"_s)), u"Failed to add product"_s);
        QCOMPARE(AddProductController::_friendlyError(NetworkFailure(HttpClient::Transport::NoConnection)),
                 u"No internet connection. Please check your network and try again."_s);
        QCOMPARE(AddProductController::_friendlyError(NetworkFailure(HttpClient::Transport::Timeout)),
                 u"The request took too long. Please try again."_s);
        // Once the "Exception: " prefix is taken off nothing remains, so the general sentence has
        // to step in.
        QCOMPARE(AddProductController::_friendlyError(AppError(u"Exception: "_s)),
                 u"Something went wrong. Please try again."_s);
    }

    // --- categories ----------------------------------------------------------------------

    void categoriesAreActiveAndUnique() {
        // Adds an active category that differs from the existing "Beverages" only in padding and
        // case. Fetching again has to fold the two into one entry.
        env->server()->withState([](DemoState& s) {
            s.catalogue.categories.append(QJsonObject{{u"id"_s, 900}, {u"name"_s, u"  beverages "_s}, {u"status"_s, u"active"_s},
                                                      {u"company_id"_s, 1}});
            return 0;
        });
        awaitTask(c->fetchCategories());
        QStringList names;
        for (const auto& cat : c->categories()) names << cat.name.trimmed().toLower();
        QCOMPARE(names.count(u"beverages"_s), 1);
        QVERIFY(!names.contains(u"furniture"_s));  // inactive
        QVERIFY(!names.contains(u"pet supplies"_s));

        // A choice is matched without regard to case or padding and kept as typed after trimming:
        // the selection reads "BEVERAGES", not the list's own spelling.
        c->setCategory(u"  BEVERAGES "_s);
        QCOMPARE(c->selectedCategory(), std::optional<QString>(u"BEVERAGES"_s));
        // A name that is not among the loaded categories sets the error and leaves the earlier
        // choice in place. An empty name, tried last, clears the choice.
        c->setCategory(u"Furniture"_s);
        QCOMPARE(c->error(), u"Invalid category selected"_s);
        QCOMPARE(c->selectedCategory(), std::optional<QString>(u"BEVERAGES"_s));
        c->setCategory(QString());
        QVERIFY(!c->selectedCategory());
    }

    void choiceClearedWhenCategoryGoes() {
        c->setCategory(u"Snacks"_s);
        // Reading an unchanged list must keep the choice. Without this step, a controller that
        // dropped the choice on each read would pass the final check too.
        awaitTask(c->fetchCategories(true));
        QCOMPARE(c->selectedCategory(), std::optional<QString>(u"Snacks"_s));
        env->server()->withState([](DemoState& s) {
            for (qsizetype i = 0; i < s.catalogue.categories.size(); ++i) {
                // toObject() returns a copy, so the changed object has to be put back with
                // replace() to reach the server's state.
                QJsonObject o = s.catalogue.categories.at(i).toObject();
                if (o.value(u"name"_s).toString() == "Snacks"_L1) o.insert(u"status"_s, u"inactive"_s);
                s.catalogue.categories.replace(i, o);
            }
            return 0;
        });
        awaitTask(c->fetchCategories(true));
        QVERIFY(!c->selectedCategory());
    }

    // --- images --------------------------------------------------------------------------

    void pickImages() {
        QTemporaryDir dir;
        const QString png = dir.filePath(u"a.png"_s), upper = dir.filePath(u"IMG.JPG"_s), pdf = dir.filePath(u"doc.pdf"_s);
        writeFile(png);
        writeFile(upper);
        writeFile(pdf);
        // The picker returns five paths and two survive. The missing file is skipped, the file URL
        // resolves to the path already taken and counts as a duplicate, and the pdf is refused
        // with the type message. IMG.JPG comes after the pdf and is still accepted, so one refusal
        // does not end the run and the extension check ignores case.
        FilePicker::setTestHook([&](const FilePicker::Options&) {
            return QStringList{png, dir.filePath(u"gone.png"_s), QUrl::fromLocalFile(png).toString(), pdf, upper};
        });
        awaitTask(c->pickImages());
        QCOMPARE(c->images(), (QStringList{png, upper}));
        QCOMPARE(c->error(), AddProductController::kImageTypeMessage);
        QCOMPARE(Snackbar::latestMessage(), AddProductController::kImageTypeMessage);
        QVERIFY(FilePicker::lastOptions()->multiple);
        QCOMPARE(FilePicker::lastOptions()->extensions, (QStringList{u"jpg"_s, u"jpeg"_s, u"png"_s}));

        // A picker that throws is reported through the same friendly wording as other failures:
        // "socket closed" becomes the network sentence. The two images picked earlier stay, as the
        // size check below shows.
        FilePicker::setTestHook([](const FilePicker::Options&) -> QStringList { throw AppError(u"socket closed"_s); });
        awaitTask(c->pickImages());
        QCOMPARE(c->error(), u"Network error. Please check your internet and try again."_s);
        QCOMPARE(c->images().size(), 2);
    }

    // --- saving: add ---------------------------------------------------------------------

    void submitAddSendsJson_data() {
        QTest::addColumn<QString>("typedBarcode");
        QTest::addColumn<QString>("sentPattern");
        // The typed barcode is trimmed before it is sent. An empty one is replaced by the
        // generated placeholder, so a product is not sent without a barcode.
        QTest::newRow("typed, trimmed") << "  4006381333931 " << "^4006381333931$";
        QTest::newRow("empty gets a placeholder") << "" << "^#SKU\\d{6}$";
    }
    void submitAddSendsJson() {
        QFETCH(QString, typedBarcode);
        QFETCH(QString, sentPattern);
        fillValid();
        c->barcodeCtrl()->setText(typedBarcode);
        awaitTask(c->submitAdd());
        QCOMPARE(c->error(), QString());
        const auto req = lastRequest(env->server(), u"/api/uploadProduct"_s);
        QVERIFY(req);
        // With no images the product travels as plain JSON; the presence of files is what switches
        // the request to multipart, as submitAddUploadsImages() shows.
        QVERIFY(req->files.isEmpty());
        const QJsonObject body = QJsonDocument::fromJson(req->body).object();
        QCOMPARE(body.value(u"itemName"_s).toString(), u"Zobo Drink"_s);
        QCOMPARE(body.value(u"vendor"_s).toString(), u"Mama Put"_s);
        QCOMPARE(body.value(u"category"_s).toString(), u"beverages"_s);
        QCOMPARE(body.value(u"unitPrice"_s).toDouble(), 1250.0);
        QCOMPARE(body.value(u"purchasePrice"_s).toDouble(), 900.5);
        QCOMPARE(body.value(u"quantity"_s).toInt(), 5);
        QCOMPARE(body.value(u"minLevel"_s).toInt(), 5);
        // A quantity of 5 against a minimum level of 5 is at the level and therefore low.
        QCOMPARE(body.value(u"productStatus"_s).toString(), u"Low Stock"_s);
        QVERIFY(QRegularExpression(sentPattern).match(body.value(u"barcode"_s).toString()).hasMatch());

        // Back in a fresh add mode, with the success dialog.
        QCOMPARE(c->itemNameCtrl()->text(), QString());
        QCOMPARE(c->qty(), 0);
        QVERIFY(!c->isSubmitting());
        // The dialog may open after the save's task has finished, so the test waits for it instead
        // of checking at once.
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 1; }));
        QCOMPARE(dialogTitle(), u"Item Added Successfully"_s);
        QAbstractButton* primary = dialogButton(u"successDialogPrimary"_s);
        QVERIFY(primary);
        QCOMPARE(primary->text(), u"Go to Inventory"_s);
        primary->click();
        QCOMPARE(DialogHost::openCount(), 0);
        QVERIFY(waitUntil([&] { return c.isNull(); }));  // the next visit starts a new form
        QCOMPARE(Navigator::instance().currentRoute(), u"/inventory"_s);
    }

    void submitAddUploadsImages() {
        QTemporaryDir dir;
        const QString a = dir.filePath(u"front.png"_s), b = dir.filePath(u"SIDE.JPG"_s), gone = dir.filePath(u"gone.jpg"_s);
        writeFile(a);
        writeFile(b);
        writeFile(gone);
        fillValid();
        // All three files exist when they are added. One is deleted afterwards, which leaves the
        // form holding a path to nothing at the moment of saving; the save must go ahead with the
        // other two.
        for (const QString& p : {a, b, gone}) c->addImagePath(p);
        QCOMPARE(c->images().size(), 3);
        QFile::remove(gone);  // deleted before saving: left out
        awaitTask(c->submitAdd());
        QCOMPARE(c->error(), QString());
        const auto req = lastRequest(env->server(), u"/api/uploadProduct"_s);
        QVERIFY(req);
        QCOMPARE(req->formFields.value(u"itemName"_s), u"Zobo Drink"_s);
        // Multipart fields are text, so the quantity arrives as the string "5" and not as a
        // number.
        QCOMPARE(req->formFields.value(u"quantity"_s), u"5"_s);
        QCOMPARE(req->files.size(), 2);
        // Each file is sent under the same field name, with the brackets marking it as one element
        // of a list. The files keep their order and their own names.
        for (const auto& f : req->files) QCOMPARE(f.field, u"images[]"_s);
        QCOMPARE(req->files.at(1).filename, u"SIDE.JPG"_s);
    }

    void submitAddFailures_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");
        QTest::newRow("image too large") << 422
            << QByteArray(R"({"message":"The given data was invalid.","errors":{"images.0":["The images.0 field must not be greater than 2048 kilobytes."]}})")
            << "Each image must be less than 2MB.";
        QTest::newRow("field errors joined") << 422
            << QByteArray(R"({"message":"invalid","errors":{"barcode":["Barcode taken","Barcode too long"],"vendor":[" "]}})")
            << "Barcode taken\nBarcode too long";
        // In the body itemName comes before barcode, whereas a QJsonObject iterates its keys in
        // sorted order and would put barcode first. The expected text therefore holds only if the
        // order of the raw answer is respected.
        QTest::newRow("field errors in the server's order") << 422
            << QByteArray(R"({"message":"invalid","errors":{"itemName":["Item name taken"],"barcode":["Barcode taken"]}})")
            << "Item name taken\nBarcode taken";
        QTest::newRow("server message") << 409 << QByteArray(R"({"message":"Duplicate product"})") << "Duplicate product";
        // With no body there is no message to show, so the save's own general sentence is used.
        // The HTML row has a body that is not JSON and gets a different sentence.
        QTest::newRow("empty body") << 400 << QByteArray() << "Failed to add product";
        QTest::newRow("html page") << 502 << QByteArray("<html>Bad gateway</html>") << "Unexpected server response. Please try again.";
        QTest::newRow("server error") << 500 << QByteArray(R"({"message":"Server Error"})") << "Server error. Please try again in a moment.";
    }
    void submitAddFailures() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        // The row's values are captured by copy because the handler is stored in the server and
        // called later. The content type follows the first character of the body, so an HTML page
        // is also declared as one.
        env->server()->override(u"POST"_s, u"/api/uploadProduct"_s, [=](const DevRequest&, DemoState&) {
            return DevResponse::raw(status, body, body.startsWith('<') ? u"text/html"_s : u"application/json"_s);
        });
        fillValid();
        awaitTask(c->submitAdd());
        QCOMPARE(c->error(), shown);
        QCOMPARE(Snackbar::latestMessage(), shown);
        QVERIFY(!c->isSubmitting());
        QCOMPARE(c->itemNameCtrl()->text(), u"  Zobo Drink  "_s);  // the form stays for another try
        QCOMPARE(DialogHost::openCount(), 0);
    }

    // With no connection at all, each part of the form says so in its own sentence, never the
    // system's reason ("Connection refused"): the addition in the repository's sentence, the edit
    // in the form's, the category list read when a product page opens under "Category".
    void withoutConnection() {
        fillValid();
        const QString apiBase = ApiConfig::baseUrl();
        // Points the app at an address that refuses connections, so a request fails before
        // anything is sent. That makes the outcome certain, unlike a connection dropped after
        // sending, which submitAddWithoutConnection() covers.
        ApiConfig::setBaseUrl(TestEnv::refusingBaseUrl());
        awaitTask(c->submitAdd());
        QCOMPARE(c->error(), u"No internet connection. Please try again."_s);
        c->loadForEdit(demoProduct());
        c->itemNameCtrl()->setText(u"Zobo Drink"_s);
        awaitTask(c->submitEdit());
        QCOMPARE(c->error(), u"No internet connection. Please check your network and try again."_s);
        // The stock update reads the product first: that read says so, in the same sentence.
        c->loadForUpdateStock(demoProduct());
        c->incQty();
        awaitTask(c->submitUpdateStock());
        QCOMPARE(c->error(), u"No internet connection. Please check your network and try again."_s);
        // The category read is expected to show the very sentence the failed addition showed
        // earlier. Clearing the snackbars makes sure that the checks below see a new one.
        Snackbar::clearAll();
        awaitTask(c->fetchCategories());
        ApiConfig::setBaseUrl(apiBase);
        QCOMPARE(Snackbar::latestTitle(), u"Category"_s);
        QCOMPARE(Snackbar::latestMessage(), u"No internet connection. Please try again."_s);
        // The development server's own log must hold no POST, since the three saves above went to
        // the refusing address.
        QCOMPARE(env->server()->requests(u"POST"_s, u"/api/"_s).size(), 0);
    }

    void submitAddWithoutConnection() {
        fillValid();
        // The server takes the request and then drops the connection. The product may or may not
        // be stored at that point, so the form must not claim there was no connection, nor that
        // nothing was saved.
        env->server()->override(u"POST"_s, u"/api/uploadProduct"_s,
                                [](const DevRequest&, DemoState&) { return DevResponse::dropped(); });
        awaitTask(c->submitAdd());
        // Cut short after the request went out: the product may have been added.
        QCOMPARE(
            c->error(),
            u"No answer came through after the request was sent; it may have been saved. Check "
            "before trying again."_s);
    }

    // What a save shows for each answer. An answer of 200/201 that is the answer read is a save
    // the server made: the form empties and the list shows the product. One whose body is no
    // answer (a page, nothing, another shape) leaves the save's outcome unknown: never told as
    // saved, the form kept, the list read again, and the next press sends nothing unasked (an
    // addition asks, an edit reads the product first). A refusal keeps the form for another try
    // and reads nothing.
    void saveAnswers_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("title");  // of the success dialog; empty for a failure
        QTest::addColumn<QString>("shown");  // the dialog's message, or the error
        const QString added = u"Item Added Successfully"_s;
        const QString updated = u"Item Updated Successfully"_s;
        // Additions and edits word an unknown outcome differently. The expected texts come from
        // the program's own constants, and saveAnswers() later compares against the same ones to
        // recognise these rows.
        const QString addUnknown = WriteOutcome::standardUnknownText();
        const QString editUnknown = AddProductController::kEditOutcomeUnknown;
        const QByteArray html("<html><body>Created</body></html>");
        QTest::newRow("add, 201 product")
            << "add" << 201 << QByteArray(R"({"data":{"id":90,"itemName":"Zobo Drink"}})") << added
            << "You can now track your inventory level";
        QTest::newRow("add, 201 not JSON") << "add" << 201 << html << QString() << addUnknown;
        QTest::newRow("add, 201 empty") << "add" << 201 << QByteArray() << QString() << addUnknown;
        QTest::newRow("add, 201 cut short")
            << "add" << 201 << QByteArray(R"({"data":{"id":9)") << QString() << addUnknown;
        // This row and the next two hold valid JSON of the wrong shape: a list, a bare text, and
        // an object whose data is not an object. Being able to parse the answer is not enough for
        // it to count as a save.
        QTest::newRow("add, 201 a list")
            << "add" << 201 << QByteArray("[1]") << QString() << addUnknown;
        QTest::newRow("add, 201 a text")
            << "add" << 201 << QByteArray(R"("saved")") << QString() << addUnknown;
        QTest::newRow("add, 201 data not an object")
            << "add" << 201 << QByteArray(R"({"data":"ok"})") << QString() << addUnknown;
        // The body is just as unreadable as in the rows above, but the status already says that
        // the request was refused. The outcome is therefore known, and the form reports a plain
        // failure.
        QTest::newRow("add, 422 HTML page") << "add" << 422 << QByteArray("<html>Unprocessable</html>") << QString()
                                           << "Unexpected server response. Please try again.";
        QTest::newRow("add, 500") << "add" << 500 << QByteArray(R"({"message":"Server Error"})") << QString()
                                  << "Server error. Please try again in a moment.";
        QTest::newRow("edit, 200 product")
            << "edit" << 200
            << QByteArray(R"({"status":"success","product":{"id":1,"itemName":"Zobo Drink"}})")
            << updated << "Your product changes have been saved";
        QTest::newRow("edit, 200 not JSON") << "edit" << 200 << html << QString() << editUnknown;
        QTest::newRow("edit, 200 empty")
            << "edit" << 200 << QByteArray() << QString() << editUnknown;
        QTest::newRow("edit, 200 a list")
            << "edit" << 200 << QByteArray("[1]") << QString() << editUnknown;
        // An edit counts as confirmed only when the answer carries the product; a success status
        // alone leaves the outcome unknown.
        QTest::newRow("edit, 200 success without product")
            << "edit" << 200 << QByteArray(R"({"status":"success"})") << QString() << editUnknown;
        // The status code says success but the body says failure. The body wins, and its own
        // message is shown.
        QTest::newRow("edit, 200 says it failed") << "edit" << 200
            << QByteArray(R"({"status":"error","message":"Product is locked"})") << QString() << "Product is locked";
        QTest::newRow("edit, 500") << "edit" << 500 << QByteArray(R"({"message":"Server Error"})") << QString()
                                   << "Server error. Please try again in a moment.";
    }
    void saveAnswers() {
        QFETCH(QString, mode);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, title);
        QFETCH(QString, shown);
        const bool adding = mode == u"add"_s;
        const QString route = adding ? u"/api/uploadProduct"_s : u"/api/updateProduct/([^/]+)"_s;
        const bool saves = status == 200 || status == 201;
        // A server that saves the product and then answers as given.
        DevServer::Handler usual = env->server()->usual(u"POST"_s, route);
        QVERIFY(usual);
        env->server()->override(u"POST"_s, route, [=](const DevRequest& r, DemoState& state) {
            if (saves) usual(r, state);
            return DevResponse::raw(status, body, body.startsWith('<') ? u"text/html"_s : u"application/json"_s);
        });
        auto* inventory = Registry::instance().find<InventoryController>();
        // The list's first load has to be finished before its reads are counted; otherwise a late
        // request would look like a read caused by the save.
        QVERIFY(waitUntil([&] { return !inventory->isLoading(); }));
        const QString sentPath = adding ? u"/api/uploadProduct"_s : u"/api/updateProduct/1"_s;
        const int listReads = countRequests(env->server(), u"/api/products"_s);

        fillValid();
        if (!adding) {
            c->loadForEdit(demoProduct());
            c->itemNameCtrl()->setText(u"Zobo Drink"_s);
        }
        awaitTask(adding ? c->submitAdd() : c->submitEdit());
        QCOMPARE(countRequests(env->server(), sentPath), 1);
        QVERIFY(!c->isSubmitting());
        if (title.isEmpty()) {
            QCOMPARE(c->error(), shown);
            QCOMPARE(Snackbar::latestMessage(), shown);
            // An addition keeps the padded text that fillValid() typed, while the edit branch set
            // the name without padding. Trimming lets one check serve both.
            QCOMPARE(c->itemNameCtrl()->text().trimmed(), u"Zobo Drink"_s);  // kept for another try
            QCOMPARE(DialogHost::openCount(), 0);
            const bool unknown = shown == WriteOutcome::standardUnknownText() ||
                                 shown == AddProductController::kEditOutcomeUnknown;
            if (!unknown) {
                // A refusal changed nothing on the server, so no further read of the list is
                // expected.
                QCOMPARE(countRequests(env->server(), u"/api/products"_s), listReads);
                return;
            }
            // Unknown: the list is read again, and the next press sends nothing unasked.
            QCOMPARE(countRequests(env->server(), u"/api/products"_s), listReads + 1);
            // From here the server answers normally again. Whatever holds the second press back
            // now is the controller's memory of the unanswered save, not the server.
            env->server()->clearOverrides();
            // The task is started but not yet awaited. An addition stops at its question and
            // finishes only after a button is pressed, so awaiting it here would keep the test
            // from ever reaching that button.
            QCoro::Task<void> again = adding ? c->submitAdd() : c->submitEdit();
            if (adding) {
                QVERIFY(waitUntil([] { return DialogHost::openCount() == 1; }));
                QCOMPARE(dialogButton(u"confirmDialogCancel"_s)->text(), WriteDoubt::kKeep);
                // Declining the question ends the second press without a request, which the count
                // after this block confirms. The task can then be awaited; it is moved because a
                // task cannot be copied.
                dialogButton(u"confirmDialogCancel"_s)->click();
                awaitTask(std::move(again));
                QCOMPARE(DialogHost::openCount(), 0);
            } else {
                awaitTask(std::move(again));
                // The product read again holds the edit: nothing is sent, and the form says so.
                QVERIFY(waitUntil([] { return DialogHost::openCount() == 1; }));
                QCOMPARE(dialogTitle(), u"Item Updated Successfully"_s);
                QCOMPARE(
                    DialogHost::topContent()->findChild<QLabel*>(u"successDialogMessage"_s)->text(),
                    AddProductController::kEditFoundStored);
            }
            // Still one save request after two presses. A second one could have added the product
            // twice.
            QCOMPARE(countRequests(env->server(), sentPath), 1);
            return;
        }
        QCOMPARE(c->error(), QString());
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 1; }));
        QCOMPARE(dialogTitle(), title);
        auto* message = DialogHost::topContent()->findChild<QLabel*>(u"successDialogMessage"_s);
        QVERIFY(message);
        QCOMPARE(message->text(), shown);
        // Looks for the new name in the inventory list, since a save is complete only once the
        // list shows it too.
        const bool listed = std::any_of(inventory->products().begin(), inventory->products().end(),
                                        [](const Product& p) { return p.itemName == u"Zobo Drink"_s; });
        QVERIFY(listed);
        QVERIFY(!c->isEditMode());
        QCOMPARE(c->itemNameCtrl()->text(), QString());

        // "Close", then the button again: the emptied form sends nothing and says why.
        dialogButton(u"successDialogSecondary"_s)->click();
        QCOMPARE(DialogHost::openCount(), 0);
        awaitTask(adding ? c->submitAdd() : c->submitEdit());
        QCOMPARE(c->error(), u"Item name is required"_s);
        QCOMPARE(Snackbar::latestMessage(), u"Item name is required"_s);
        QCOMPARE(countRequests(env->server(), sentPath), 1);
    }

    // The connection drops after the product went out: the user is told it may have been saved
    // and the list is read again, so that it shows whether it was. The edit also says that the
    // next press checks before sending it again.
    void saveWithUnknownOutcomeRereadsTheList_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("told");
        // An addition shows the standard text for an unknown outcome, while an edit has its own,
        // because its next press checks the product before sending again.
        QTest::newRow("add") << "add"
                             << NetworkFailure::standardText(HttpClient::Transport::OutcomeUnknown, {});
        QTest::newRow("edit") << "edit" << AddProductController::kEditOutcomeUnknown;
    }
    void saveWithUnknownOutcomeRereadsTheList() {
        QFETCH(QString, mode);
        QFETCH(QString, told);
        const bool adding = mode == u"add"_s;
        // The request arrives but no answer ever comes, in contrast to saveAnswers(), where an
        // answer comes and cannot be read. Both must end with exactly one more read of the list.
        env->server()->answerNothing(u"POST"_s, adding ? u"/api/uploadProduct"_s : u"/api/updateProduct/.*"_s);
        auto* inventory = Registry::instance().find<InventoryController>();
        QVERIFY(waitUntil([&] { return !inventory->isLoading(); }));
        const int listReads = countRequests(env->server(), u"/api/products"_s);
        fillValid();
        if (!adding) c->loadForEdit(demoProduct());
        awaitTask(adding ? c->submitAdd() : c->submitEdit());
        QCOMPARE(c->error(), told);
        QCOMPARE(countRequests(env->server(), u"/api/products"_s), listReads + 1);
        QVERIFY(!c->isSubmitting());
    }

    void addWithoutCategoriesSendsEmptyCategory() {
        // With no categories on the server there is nothing to choose from. The "beverages" that
        // fillValid() sets then matches nothing, and the addition goes through with an empty
        // category, although validate() demands one when the list has entries.
        env->server()->override(u"GET"_s, u"/api/category"_s, [](const DevRequest&, DemoState&) {
            return DevResponse::json(200, QJsonObject{{u"category"_s, QJsonArray()}});
        });
        awaitTask(c->fetchCategories());
        QVERIFY(c->categories().isEmpty());
        fillValid();
        awaitTask(c->submitAdd());
        QCOMPARE(c->error(), QString());
        QCOMPARE(lastBody(env->server(), u"/api/uploadProduct"_s).value(u"category"_s).toString(), QString());

        // The edit form always needs a category.
        c->loadForEdit(demoProduct());
        c->setCategory(QString());
        awaitTask(c->submitEdit());
        QCOMPARE(c->error(), u"Please choose a category"_s);
    }

    // --- saving: edit --------------------------------------------------------------------

    void editSendsStoredPricesUnchanged() {
        Product p = demoProduct();
        p.unitPrice = 99.5;
        p.purchasePrice = 80.25;
        // When a product is loaded for editing, its category is matched loosely and replaced by
        // the list's spelling, "Beverages". setCategory() differs in that it keeps the spelling it
        // was given.
        p.category = u"  beverages "_s;
        p.images = {u"http://example.test/storage/products/a.png"_s};
        c->loadForEdit(p);
        QVERIFY(c->isEditMode());
        QCOMPARE(c->unitPriceCtrl()->text(), u"NGN 99.50"_s);
        QCOMPARE(c->selectedCategory(), std::optional<QString>(u"Beverages"_s));
        QCOMPARE(c->remoteImages().size(), 1);
        // The product holds 12, yet the edit form leaves the quantity at 0 and, as checked below,
        // sends no quantity at all. An edit therefore cannot overwrite the stock; only the stock
        // update does that.
        QCOMPARE(c->qty(), 0);
        QCOMPARE(c->minLevel(), 5);

        c->vendorCtrl()->setText(u"New vendor"_s);
        awaitTask(c->submitEdit());
        QCOMPARE(c->error(), QString());
        const auto req = lastRequest(env->server(), u"/api/updateProduct/1"_s);
        QVERIFY(req);
        QVERIFY(req->files.isEmpty());
        const QJsonObject body = QJsonDocument::fromJson(req->body).object();
        // The exact number of fields is fixed so that an extra one, such as the quantity or the
        // stored images, cannot slip into an edit unnoticed.
        QCOMPARE(body.keys().size(), 8);
        QCOMPARE(body.value(u"unitPrice"_s).toDouble(), 99.5);
        QCOMPARE(body.value(u"purchasePrice"_s).toDouble(), 80.25);
        QCOMPARE(body.value(u"vendor"_s).toString(), u"New vendor"_s);
        QCOMPARE(body.value(u"minLevel"_s).toInt(), 5);
        QVERIFY(!body.contains(u"quantity"_s));
        QVERIFY(!body.contains(u"images"_s));

        QVERIFY(!c->isEditMode());
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 1; }));
        QCOMPARE(dialogTitle(), u"Item Updated Successfully"_s);
        dialogButton(u"successDialogPrimary"_s)->click();
        QCOMPARE(Navigator::instance().currentRoute(), u"/inventory"_s);
        QVERIFY(!c.isNull());  // only the add dialog discards the form controller
    }

    void editWithNewImageIsMultipart() {
        QTemporaryDir dir;
        const QString a = dir.filePath(u"new.PNG"_s), b = dir.filePath(u"newer.png"_s);
        writeFile(a);
        writeFile(b);
        c->loadForEdit(demoProduct());
        c->replaceNewImage(a);
        c->replaceNewImage(b);  // a second pick replaces the first
        QCOMPARE(c->newImages(), QStringList{b});
        awaitTask(c->submitEdit());
        QCOMPARE(c->error(), QString());
        const auto req = lastRequest(env->server(), u"/api/updateProduct/1"_s);
        QVERIFY(req);
        QCOMPARE(req->files.size(), 1);
        QCOMPARE(req->files.first().field, u"images[]"_s);
        // As a form field the price is written with a decimal part, "300.0", though the product
        // holds 300.
        QCOMPARE(req->formFields.value(u"unitPrice"_s), u"300.0"_s);
        QVERIFY(!req->formFields.contains(u"quantity"_s));
    }

    void editRefusals_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("shown");
        QTest::newRow("id not a number") << "abc" << "Invalid product id";
        // The id is a valid number that the server does not know, so this refusal comes from the
        // server. Only part of its sentence is compared, ignoring case.
        QTest::newRow("server refuses") << "424242" << "Product not found";
    }
    void editRefusals() {
        QFETCH(QString, id);
        QFETCH(QString, shown);
        c->loadForEdit(demoProduct(id));
        awaitTask(c->submitEdit());
        QVERIFY2(c->error().contains(shown, Qt::CaseInsensitive), qPrintable(c->error()));
        // A refused edit keeps the form in edit mode, so that the user can correct it and press
        // again.
        QVERIFY(c->isEditMode());
        QVERIFY(!c->isSubmitting());
    }

    // --- saving: stock -------------------------------------------------------------------

    // The status is worked out against the product's own minimum level, whatever the form held.
    void stockUpdate_data() {
        QTest::addColumn<int>("minLevel");
        QTest::addColumn<int>("steps");  // presses on plus (negative: minus) from 12
        QTest::addColumn<int>("sent");
        QTest::addColumn<QString>("status");
        QTest::newRow("above its level") << 5 << 3 << 15 << "In-Stock";
        // The row that tells the two levels apart: 12 is below the product's own level of 20 and
        // so low, but against the 3 left over in the form it would count as in stock.
        QTest::newRow("under its level") << 20 << 0 << 12 << "Low Stock";
        // A stock update may bring the quantity down to 0, which validate() refuses for a product
        // being added.
        QTest::newRow("zero is accepted") << 5 << -12 << 0 << "Out of Stock";
    }
    void stockUpdate() {
        QFETCH(int, minLevel);
        QFETCH(int, steps);
        QFETCH(int, sent);
        QFETCH(QString, status);
        for (int i = 0; i < 3; ++i) c->incMinLevel();  // left over from another form
        Product p = demoProduct();
        p.minLevel = minLevel;
        c->loadForUpdateStock(p);
        QCOMPARE(c->qty(), 12);
        for (int i = 0; i < std::abs(steps); ++i) steps > 0 ? c->incQty() : c->decQty();
        awaitTask(c->submitUpdateStock());
        QCOMPARE(c->error(), QString());
        const QJsonObject body = lastBody(env->server(), u"/api/updateProduct/1"_s);
        // Compares the whole object: a stock update sends these two fields and nothing else, so it
        // cannot alter the name or the prices.
        QCOMPARE(body, (QJsonObject{{u"quantity"_s, sent}, {u"productStatus"_s, status}}));
        QVERIFY(!c->isUpdateStockMode());
        QCOMPARE(c->qty(), 0);
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 1; }));
        QCOMPARE(dialogTitle(), u"Stock Updated Successfully"_s);

        // After the dialog, another press has nothing to update.
        DialogHost::closeAll();
        // The form left stock mode after the save, so the next press must stop at the missing
        // product. The count taken here shows that it sent nothing.
        const int sentBefore = countRequests(env->server(), u"/api/updateProduct"_s);
        awaitTask(c->submitUpdateStock());
        QCOMPARE(c->error(), u"No product selected"_s);
        QCOMPARE(countRequests(env->server(), u"/api/updateProduct"_s), sentBefore);
    }

    void stockFailures_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");
        QTest::newRow("refused") << QByteArray(R"({"status":"error","message":"Product is locked"})") << "Product is locked";
        QTest::newRow("no message") << QByteArray(R"({"status":"error"})") << "Failed to update product";
    }
    void stockFailures() {
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        env->server()->override(u"POST"_s, u"/api/updateProduct/.*"_s, [=](const DevRequest&, DemoState&) {
            // The refusal comes with status 200, so the body alone has to decide. Without a
            // message in it, the save's own general sentence is shown.
            return DevResponse::raw(200, body, u"application/json"_s);
        });
        c->loadForUpdateStock(demoProduct());
        c->incQty();
        awaitTask(c->submitUpdateStock());
        QCOMPARE(c->error(), shown);
        QCOMPARE(c->qty(), 13);  // the stepped quantity stays
        QVERIFY(c->isUpdateStockMode());
    }

    // A saved product the server sends back without an id is still a save.
    void stockSavedWithoutAnIdInTheAnswer() {
        env->server()->override(u"POST"_s, u"/api/updateProduct/.*"_s, [](const DevRequest&, DemoState&) {
            return DevResponse::raw(200, R"({"status":"success","product":{"itemName":"x","quantity":13}})",
                                    u"application/json"_s);
        });
        c->loadForUpdateStock(demoProduct());
        c->incQty();
        awaitTask(c->submitUpdateStock());
        QCOMPARE(c->error(), QString());
        QVERIFY(!c->isUpdateStockMode());
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 1; }));
        QCOMPARE(dialogTitle(), u"Stock Updated Successfully"_s);
    }

    // The server stores the stock and answers with a body that is no answer (a page, nothing,
    // another shape): the outcome is unknown, never told as saved, and the form stays. The next
    // press reads the product first, finds the update stored, says so and sends nothing.
    void stockSavedWithAnAnswerThatCannotBeRead_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("not JSON") << QByteArray("<html><body>Updated</body></html>");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("cut short") << QByteArray(R"({"status":"success","product":{"id":1,)");
        QTest::newRow("success without product") << QByteArray(R"({"status":"success"})");
    }
    void stockSavedWithAnAnswerThatCannotBeRead() {
        QFETCH(QByteArray, body);
        const QString route = u"/api/updateProduct/([^/]+)"_s;
        DevServer::Handler usual = env->server()->usual(u"POST"_s, route);
        QVERIFY(usual);
        env->server()->override(u"POST"_s, route, [=](const DevRequest& r, DemoState& state) {
            // The update is really stored before the unreadable answer goes out, so the later
            // press has something to find.
            usual(r, state);
            return DevResponse::raw(200, body, body.startsWith('<') ? u"text/html"_s : u"application/json"_s);
        });
        auto* inventory = Registry::instance().find<InventoryController>();
        QVERIFY(waitUntil([&] { return !inventory->isLoading(); }));
        c->loadForUpdateStock(demoProduct());
        c->incQty();
        awaitTask(c->submitUpdateStock());
        QCOMPARE(c->error(), StockUpdate::kOutcomeUnknown);
        QCOMPARE(Snackbar::latestMessage(), StockUpdate::kOutcomeUnknown);
        QCOMPARE(countRequests(env->server(), u"/api/updateProduct/1"_s), 1);
        QVERIFY(c->isUpdateStockMode());
        QCOMPARE(DialogHost::openCount(), 0);

        env->server()->clearOverrides();
        // The press reads the product, finds the 13 it meant to store (12 plus one step) and stops
        // there. The count of update requests stays at 1.
        awaitTask(c->submitUpdateStock());
        QCOMPARE(countRequests(env->server(), u"/api/updateProduct/1"_s), 1);
        QCOMPARE(c->error(),
                 u"Your stock update was stored: the stock is now 13. Nothing was sent again."_s);
        const auto stored = std::find_if(inventory->products().begin(), inventory->products().end(),
                                         [](const Product& p) { return p.id == u"1"_s; });
        QVERIFY(stored != inventory->products().end());
        // The inventory list must show the stored figure as well, not just the form's message. An
        // absent quantity becomes -1 and fails.
        QCOMPARE(stored->quantity.value_or(-1), 13);
    }

    // The stock changed on the server after the page was filled (7 then): the press sends
    // nothing, the form shows the new figure with the user's steps on it and says what it now
    // holds; the next press sends that, once.
    void stockChangedMeanwhile_data() {
        QTest::addColumn<int>("now");    // on the server at the press
        QTest::addColumn<int>("steps");  // presses on plus (negative: minus) from 7
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("message");
        // What the user keeps is the change, not the total: the form went from 7 to 9, the server
        // now holds 4, and so the new quantity is 4 + 2 = 6. Sending 9 would have brought the
        // three sold items back.
        QTest::newRow("three sold, two added")
            << 4 << 2 << 6
            << "The stock changed meanwhile from 7 to 4. Your change of +2 is applied to the new "
               "figure: the quantity now reads 6. Press Update stock to save it.";
        QTest::newRow("one sold, one taken off")
            << 6 << -1 << 5
            << "The stock changed meanwhile from 7 to 6. Your change of -1 is applied to the new "
               "figure: the quantity now reads 5. Press Update stock to save it.";
        QTest::newRow("restocked, two added")
            << 10 << 2 << 12
            << "The stock changed meanwhile from 7 to 10. Your change of +2 is applied to the new "
               "figure: the quantity now reads 12. Press Update stock to save it.";
        // 1 - 3 would be -2, so the quantity stops at 0 and the message says so.
        QTest::newRow("more taken off than remain")
            << 1 << -3 << 0
            << "The stock changed meanwhile from 7 to 1. Your change of -3 is applied to the new "
               "figure, stopping at 0: the quantity now reads 0. Press Update stock to save it.";
    }
    void stockChangedMeanwhile() {
        QFETCH(int, now);
        QFETCH(int, steps);
        QFETCH(int, shown);
        QFETCH(QString, message);
        // Replaces the 12 from start(), so that the server and the loaded product agree on 7 when
        // the form is filled.
        ServerState::setStock(*env->server(), 1, 7);
        Product p = demoProduct();
        p.quantity = 7;
        c->loadForUpdateStock(p);
        for (int i = 0; i < std::abs(steps); ++i) steps > 0 ? c->incQty() : c->decQty();
        // Changed after the form was filled and stepped, which is what the read before sending has
        // to notice.
        ServerState::setStock(*env->server(), 1, now);
        awaitTask(c->submitUpdateStock());
        QCOMPARE(countRequests(env->server(), u"/api/updateProduct"_s), 0);
        QCOMPARE(c->qty(), shown);
        QCOMPARE(c->error(), message);
        QVERIFY(c->isUpdateStockMode());
        QVERIFY(!c->isSubmitting());

        // The server has not moved since the first press, so the read now agrees with the form's
        // new starting figure and the quantity shown is sent.
        awaitTask(c->submitUpdateStock());
        QCOMPARE(countRequests(env->server(), u"/api/updateProduct"_s), 1);
        QCOMPARE(lastBody(env->server(), u"/api/updateProduct/1"_s).value(u"quantity"_s).toInt(),
                 shown);
        QVERIFY(!c->isUpdateStockMode());
    }

    // From the press until the update's answer the form is busy, the read before sending
    // included: a second press meanwhile sends nothing. A failed read sends nothing and says so.
    void stockBusyWhileReadAgain() {
        // Holds back the answer to the read that comes before the update, so the test can press
        // again while the first press is still waiting.
        AnswerGate gate;
        env->server()->override(
            u"GET"_s, u"/api/product/(1)"_s,
            gate.hold(env->server()->usual(u"GET"_s, u"/api/product/([^/]+)"_s)));
        c->loadForUpdateStock(demoProduct());
        c->incQty();
        bool done = false;
        // The coroutine uses the variables captured by this lambda, so the lambda object has to
        // outlive it. It does, because the test waits for done before it returns.
        auto run = [&]() -> QCoro::Task<void> {
            co_await c->submitUpdateStock();
            done = true;
        };
        auto task = run();
        // The task runs at once up to its first wait, so the form must already be busy here,
        // before the read has been answered.
        QVERIFY(c->isSubmitting());
        QVERIFY(waitUntil([&] { return countRequests(env->server(), u"/api/product/1"_s) == 1; }));
        // Ends at once although the first press is still held, because a busy form turns the press
        // away.
        awaitTask(c->submitUpdateStock());  // the second press
        QCOMPARE(countRequests(env->server(), u"/api/updateProduct"_s), 0);
        gate.release(8);
        QVERIFY(waitUntil([&] { return done; }));
        // One read in all: the second press was stopped before it read anything, not merely before
        // it sent.
        QCOMPARE(countRequests(env->server(), u"/api/product/1"_s), 1);
        QCOMPARE(countRequests(env->server(), u"/api/updateProduct"_s), 1);
        QCOMPARE(lastBody(env->server(), u"/api/updateProduct/1"_s).value(u"quantity"_s).toInt(),
                 13);
    }

    void stockNotReadAgain() {
        env->server()->override(u"GET"_s, u"/api/product/(1)"_s, [](const DevRequest&, DemoState&) {
            return DevResponse::error(500, u"Server error"_s);
        });
        c->loadForUpdateStock(demoProduct());
        c->incQty();
        awaitTask(c->submitUpdateStock());
        QCOMPARE(countRequests(env->server(), u"/api/updateProduct"_s), 0);
        QCOMPARE(c->error(), StockUpdate::kNotRead);
        // The stepped quantity survives the failed read (12 + 1), so the user can press again
        // without stepping anew.
        QCOMPARE(c->qty(), 13);
        QVERIFY(c->isUpdateStockMode());
        QVERIFY(!c->isSubmitting());
    }

    // Every save ends in the inventory list; with none registered nothing is sent.
    void savesNeedTheInventory_data() {
        QTest::addColumn<QString>("mode");
        QTest::newRow("add") << "add";
        QTest::newRow("edit") << "edit";
        QTest::newRow("stock") << "stock";
    }
    void savesNeedTheInventory() {
        QFETCH(QString, mode);
        // start() registered the inventory, so it has to be taken out here. The save must notice
        // that before sending; otherwise the server would hold a change that no list could take
        // in.
        QVERIFY(Registry::instance().remove<InventoryController>());
        // Loads started by the set-up may still land in the log; only saves count here.
        const auto saves = [this] {
            qsizetype n = 0;
            // Counts requests other than GET by adding the comparison's result, 0 or 1, for each
            // entry.
            for (const auto& r : env->server()->requests()) n += r.method != u"GET"_s;
            return n;
        };
        const qsizetype before = saves();
        if (mode == u"add"_s) {
            fillValid();
            awaitTask(c->submitAdd());
        } else if (mode == u"edit"_s) {
            c->loadForEdit(demoProduct());
            awaitTask(c->submitEdit());
        } else {
            c->loadForUpdateStock(demoProduct());
            awaitTask(c->submitUpdateStock());
        }
        QCOMPARE(c->error(), u"The inventory is not open. Open Inventory and try again."_s);
        QCOMPARE(Snackbar::latestMessage(), c->error());
        QVERIFY(!c->isSubmitting());
        QCOMPARE(saves(), before);
        QCOMPARE(DialogHost::openCount(), 0);
    }

    void stockRefusesBadIds_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("shown");
        // A blank id is treated as no product at all, while text that is not a number is a product
        // with an unusable id, hence the two messages.
        QTest::newRow("blank") << "  " << "No product selected";
        QTest::newRow("not a number") << "p-1" << "Invalid product id";
    }
    void stockRefusesBadIds() {
        QFETCH(QString, id);
        QFETCH(QString, shown);
        c->loadForUpdateStock(demoProduct(id));
        awaitTask(c->submitUpdateStock());
        QCOMPARE(c->error(), shown);
        QCOMPARE(countRequests(env->server(), u"/api/updateProduct"_s), 0);
    }

    // --- modes ---------------------------------------------------------------------------

    void startAddModeLeavesOtherModes() {
        c->loadForEdit(demoProduct());
        // Loading a product for a stock update does not leave edit mode, so both modes are on at
        // once here. startAddMode() has to clear both of them, along with the loaded fields.
        c->loadForUpdateStock(demoProduct(u"2"_s));
        QVERIFY(c->isEditMode() && c->isUpdateStockMode());
        c->startAddMode();
        QVERIFY(!c->isEditMode() && !c->isUpdateStockMode());
        QCOMPARE(c->itemNameCtrl()->text(), QString());
        QVERIFY(!c->selectedCategory());
        QVERIFY(c->remoteImages().isEmpty());
    }

    void barcodeSettles() {
        // The first change starts the wait, and the sleep uses up two thirds of it without letting
        // the timer fire.
        c->onBarcodeChanged(u"ABC"_s);
        // Time passes without events, so the first wait cannot end before the next change.
        QTest::qSleep(AddProductController::kBarcodeSettleMs * 2 / 3);
        QElapsedTimer sinceLastChange;  // started first: the whole wait lies inside it
        sinceLastChange.start();
        c->onBarcodeChanged(u"ABC123 "_s);  // restarts the wait
        QVERIFY(c->isBarcodeSettling());
        // While the wait is running, the typed text has not reached the field yet.
        QCOMPARE(c->barcodeCtrl()->text(), QString());
        // If the second change did not restart the wait, it would end after the remaining third.
        // The limit of nine tenths below catches that and still leaves room for timers that fire
        // early.
        QVERIFY(waitUntil([&] { return !c->isBarcodeSettling(); }));
        // Settled once, a full wait after the last change (timers may fire a little early).
        QVERIFY(sinceLastChange.elapsed() >= AddProductController::kBarcodeSettleMs * 9 / 10);
        // Only the last text arrives, trimmed; the earlier "ABC" is never applied on its own.
        QCOMPARE(c->barcodeCtrl()->text(), u"ABC123"_s);
    }
};

}  // namespace tst_add_product_controller

// Stands outside the namespace, so the class is named in full. The moc file included after it is
// needed because a Q_OBJECT class is declared in this source file and not in a header; without it
// the class would have no meta-object code to link against.
OVRA_TEST_MAIN(tst_add_product_controller::TestAddProductController)
#include "tst_add_product_controller.moc"
