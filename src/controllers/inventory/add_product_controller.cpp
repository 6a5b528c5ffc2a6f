/*
 * Drives the product form in its three modes: adding a product, editing one and updating a stock
 * level. The ids m_editingProductId and m_stockProductId tell the modes apart, and startAddMode()
 * clears both. Adding and editing check the fields first, need the registered InventoryController
 * and bring its list up to date afterwards. The coroutines here can outlast the controller, so
 * they hold a QPointer to it and stop once it is null. A successful save leaves its mode and then
 * shows a dialog that leads to the inventory.
 */
#include "controllers/inventory/add_product_controller.h"

#include "helpers/money_format.h"

#include "controllers/inventory/inventory_controller.h"
#include "controllers/inventory/product_form_categories.h"
#include "controllers/inventory/product_image_paths.h"
#include "controllers/inventory/product_read_back.h"
#include "controllers/product_category/product_category_controller.h"
#include "controllers/read_back_step.h"
#include "controllers/reread_before_write.h"
#include "controllers/write_step.h"
#include "platform/page_routes.h"
#include "platform/registry.h"
#include "platform/session_epoch.h"
#include "platform/user_notices.h"
#include "platform/user_questions.h"

#include <QDateTime>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kInventoryRoute = u"/inventory"_s;

// A missing text, an empty one and one of spaces alone all count as blank.
bool isBlank(const std::optional<QString>& text) {
    return !text || text->trimmed().isEmpty();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction and lifecycle

AddProductController::AddProductController(QObject* parent)
    : Controller(parent),
      m_itemName(new AuthTextController(this)),
      m_vendor(new AuthTextController(this)),
      m_barcode(new AuthTextController(this)),
      m_description(new AuthTextController(this)),
      m_unitPrice(new AuthTextController(this)),
      m_purchasePrice(new AuthTextController(this)),
      m_barcodeFocus(new FieldFocus(this)) {}

AddProductController::~AddProductController() = default;

AddProductController* AddProductController::findOrRegister() {
    return Registry::instance().findOrPut<AddProductController>(
        [] { return new AddProductController(); }, Registry::Lifetime::RouteScoped);
}

void AddProductController::onInit() {
    _repo = Registry::instance().findOrPut<AddProductRepository>(
        [] { return new AddProductRepository(); }, Registry::Lifetime::RouteScoped);
    // The category controller lives for the whole run: its own start begins a load at once.
    _catCtrl = Registry::instance().findOrPut<ProductCategoryController>(
        [] { return new ProductCategoryController(); }, Registry::Lifetime::Permanent);
    // Comes last because the load reads _catCtrl before its first wait; with a null one it would
    // end in an empty list. QCoro tasks start at once and run on when the returned task is
    // dropped, so nothing has to await this one.
    fetchCategories();
}

// Ends a pending barcode wait, so that finalizeBarcodeInput() cannot run from the timer after
// closing, and detaches the focus helper from its field.
void AddProductController::onClose() {
    if (m_barcodeTimer) {
        m_barcodeTimer->stop();
        delete m_barcodeTimer;
    }
    m_barcodeFocus->attach(nullptr);
}

// True from the last change of the barcode until the settle time has passed. Before the first
// change there is no timer yet, which counts as settled.
bool AddProductController::isBarcodeSettling() const {
    return m_barcodeTimer && m_barcodeTimer->isActive();
}

// ---------------------------------------------------------------------------------------------
// State setters

void AddProductController::setError(const QString& text) {
    // The setters share this rule: an unchanged value emits no signal, so callers may set freely,
    // such as clearing an error that is already empty.
    if (m_error == text) return;
    m_error = text;
    Q_EMIT formChanged();
}

void AddProductController::setSubmitting(bool submitting) {
    if (m_isSubmitting == submitting) return;
    m_isSubmitting = submitting;
    Q_EMIT formChanged();
}

void AddProductController::setQty(int qty) {
    if (m_qty == qty) return;
    m_qty = qty;
    Q_EMIT formChanged();
}

void AddProductController::setMinLevel(int level) {
    if (m_minLevel == level) return;
    m_minLevel = level;
    Q_EMIT formChanged();
}

// The choice is announced with categoriesChanged(), the signal of the list it is picked from, and
// not with formChanged().
void AddProductController::setSelectedCategory(std::optional<QString> name) {
    if (m_selectedCategory == name) return;
    m_selectedCategory = std::move(name);
    Q_EMIT categoriesChanged();
}

// ---------------------------------------------------------------------------------------------
// Modes

void AddProductController::startAddMode() {
    // Taken before the ids are cleared, since afterwards nothing tells which mode the form was in.
    const bool modeChanged = m_editingProductId || m_stockProductId;
    m_editingProductId.reset();
    m_stockProductId.reset();
    // Needed on its own: resetForm() emits no formChanged() when the figures and the error already
    // have their empty values.
    if (modeChanged) Q_EMIT formChanged();
    resetForm();
    focusBarcode();
}

// Later calls return at once and so keep what has been typed; startAddMode() itself would empty
// the form.
void AddProductController::ensureAddModeInitialized() {
    if (m_addModeInitialized) return;
    m_addModeInitialized = true;
    startAddMode();
}

// Empties the fields, figures, images and error but leaves the mode ids and the loaded categories
// alone; ending a mode is the part of startAddMode().
void AddProductController::resetForm() {
    for (AuthTextController* field :
         {m_itemName, m_vendor, m_barcode, m_description, m_unitPrice, m_purchasePrice})
        field->clear();
    setQty(0);
    setMinLevel(0);
    setSelectedCategory(std::nullopt);
    m_images.clear();
    Q_EMIT imagesChanged();
    setError(QString());
}

// Fills the form from the stored product. An absent vendor, barcode or description becomes an
// empty text and an absent minimum level 0, and submitEdit() sends them in that form if the user
// leaves them.
void AddProductController::loadForEdit(const Product& product) {
    m_editingProductId = product.id;
    m_itemName->setText(product.itemName);
    m_vendor->setText(product.vendor.value_or(QString()));
    m_barcode->setText(product.barcode.value_or(QString()));
    m_description->setText(product.description.value_or(QString()));
    m_unitPrice->setText(priceText(product.unitPrice));
    m_purchasePrice->setText(priceText(product.purchasePrice));
    // submitEdit() sends no quantity, so this 0 never reaches the stored product.
    setQty(0);
    // Chosen from the categories loaded at this moment; fetchCategories() checks the choice again
    // when a newer list arrives.
    setSelectedCategory(ProductFormCategories::choiceFor(m_categories, product.category));
    setMinLevel(product.minLevel.value_or(0));
    m_images.loadStored(product.images);
    Q_EMIT imagesChanged();
    setError(QString());
    // Announces the edit mode itself, which the setters above do not do when their values happen
    // to stay the same.
    Q_EMIT formChanged();
}

// Starts from the stored quantity, an absent one counting as 0. It is kept in m_stockStartQty
// beside the editable m_qty, so that stockFigures() can hand over both the start and the target.
void AddProductController::loadForUpdateStock(const Product& product) {
    m_stockProductId = product.id;
    m_stockProductName = product.itemName;
    m_stockMinLevel = product.minLevel.value_or(0);
    m_stockStartQty = product.quantity.value_or(0);
    // The quantity the user starts from is noted here, before the buttons can change it.
    RereadBeforeWrite::seen(StockUpdate::record(product.id), m_stockStartQty);
    setQty(m_stockStartQty);
    setError(QString());
    setSubmitting(false);
    Q_EMIT formChanged();
}

// The name, start and minimum stay behind but count for nothing, as stockFigures() gives nullopt
// once the id is gone.
void AddProductController::clearUpdateStockMode() {
    if (!m_stockProductId) return;
    m_stockProductId.reset();
    Q_EMIT formChanged();
}

// ---------------------------------------------------------------------------------------------
// Categories

QCoro::Task<void> AddProductController::fetchCategories(bool silent) {
    // The controller may be deleted during the wait below, so after it no member may be touched
    // before this guard is checked.
    QPointer<AddProductController> self(this);
    // A silent load neither shows the loading state nor tells its failure in a snackbar;
    // m_categoriesError gets the text either way.
    if (!silent && !m_isLoadingCategories) {
        m_isLoadingCategories = true;
        Q_EMIT categoriesChanged();
    }
    m_categoriesError.clear();
    try {
        // Guarded apart from `self`, because the source can also go during the wait; the form then
        // offers no categories.
        QPointer<ProductCategoryController> source = _catCtrl;
        if (source) co_await source->fetchCategories();
        if (!self) co_return;
        m_categories = source ? ProductFormCategories::offered(source->categories())
                              : QList<ProductCategory>();
        // A choice the new list does not offer is dropped, or a save could send a category that is
        // gone. Resetting the member directly lets the one signal below cover both the list and
        // the choice.
        if (m_selectedCategory && !ProductFormCategories::offers(m_categories, *m_selectedCategory))
            m_selectedCategory.reset();
        Q_EMIT categoriesChanged();
    } catch (const std::exception& e) {
        if (!self) co_return;
        m_categoriesError = _friendlyError(e);
        if (!silent) showErrorSnack(m_categoriesError);
    }
    if (!self) co_return;
    if (!silent) {
        m_isLoadingCategories = false;
        Q_EMIT categoriesChanged();
    }
}

// A blank name clears the choice and an offered one is stored trimmed. Any other name is told as
// an error and leaves the earlier choice in place.
void AddProductController::setCategory(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        setSelectedCategory(std::nullopt);
        return;
    }
    if (ProductFormCategories::offers(m_categories, trimmed)) {
        setSelectedCategory(trimmed);
        return;
    }
    fail(u"Invalid category selected"_s);
}

// ---------------------------------------------------------------------------------------------
// Fields

void AddProductController::focusBarcode() {
    m_barcodeFocus->requestFocus();
}

// Waits for the input to come to rest. Each change keeps the newest text and restarts the one
// timer, so a quick burst of characters is finalised once, kBarcodeSettleMs after the last of
// them.
void AddProductController::onBarcodeChanged(const QString& text) {
    m_pendingBarcode = text.trimmed();
    if (!m_barcodeTimer) {
        m_barcodeTimer = new QTimer(this);
        m_barcodeTimer->setSingleShot(true);
        m_barcodeTimer->setInterval(kBarcodeSettleMs);
        // The lambda reads m_pendingBarcode when the timer fires, so a single connection serves
        // every later text.
        connect(m_barcodeTimer, &QTimer::timeout, this,
                [this] { finalizeBarcodeInput(m_pendingBarcode); });
    }
    m_barcodeTimer->start();
}

void AddProductController::finalizeBarcodeInput(const QString& text) {
    const QString code = text.trimmed();
    // An emptied field is left as it is and does not take the focus back.
    if (code.isEmpty()) return;
    // Setting the holder updates the field without counting as the user's edit: no new wait.
    m_barcode->setText(code);
    m_barcodeFocus->requestFocus(/*cursorToEnd=*/true);
}

void AddProductController::incQty() {
    setQty(m_qty + 1);
}

// Neither this nor decMinLevel() steps below 0; at 0 they change nothing and emit nothing.
void AddProductController::decQty() {
    if (m_qty > 0) setQty(m_qty - 1);
}

void AddProductController::incMinLevel() {
    setMinLevel(m_minLevel + 1);
}

void AddProductController::decMinLevel() {
    if (m_minLevel > 0) setMinLevel(m_minLevel - 1);
}

// Both price fields are read through here, for the checks and for the saves alike, so the figure
// that was checked is the figure that is sent.
std::optional<double> AddProductController::parsePrice(const QString& text) {
    return MoneyFormat::parseTyped(text);
}

std::optional<double> AddProductController::parseUnitPrice() const {
    return parsePrice(m_unitPrice->text());
}

std::optional<double> AddProductController::parsePurchasePrice() const {
    return parsePrice(m_purchasePrice->text());
}

// Gives the text a price field starts with: 1500 becomes "NGN 1500", 12.5 becomes "NGN 12.50" and
// 0.125 stays "NGN 0.125". NaN and infinity are shown as 0.
QString AddProductController::priceText(double price) {
    if (!std::isfinite(price)) price = 0;
    // Whole prices without decimals; a price with a fraction keeps it, so that saving an edit of
    // another field sends the stored price back unchanged.
    QString number;
    // The limit keeps the cast to qint64 well within its range, where an oversized double would be
    // undefined behaviour.
    if (price == std::floor(price) && std::abs(price) < 1e15) {
        number = QString::number(qint64(price));
    } else {
        const QString two = QString::number(price, 'f', 2);
        // Two decimals are used only when they read back as the same double. For 0.125 they do
        // not, and 17 significant digits are enough to restore any finite double exactly.
        number = two.toDouble() == price ? two : QString::number(price, 'g', 17);
    }
    return u"NGN "_s + number;
}

// A quantity is needed only when adding. A category is needed only when some are loaded, so an
// empty list or a failed load of it does not block adding a product.
bool AddProductController::validate() {
    return checkFields(!isEditMode() && !isUpdateStockMode(), !m_categories.isEmpty());
}

// Checks name, quantity, category, unit price and purchase price in that order and stops at the
// first that fails, which fail() tells. When all pass, the error is left empty.
bool AddProductController::checkFields(bool quantityNeeded, bool categoryNeeded) {
    setError(QString());
    if (m_itemName->text().trimmed().isEmpty()) {
        fail(u"Item name is required"_s);
        return false;
    }
    if (quantityNeeded && m_qty < 1) {
        fail(u"Quantity must be greater than 0"_s);
        return false;
    }
    if (categoryNeeded && isBlank(m_selectedCategory)) {
        fail(u"Please choose a category"_s);
        return false;
    }
    const auto unit = parseUnitPrice();
    if (!unit || *unit <= 0) {
        fail(u"Enter a valid unit price"_s);
        return false;
    }
    const auto purchase = parsePurchasePrice();
    // Zero is allowed here but not for the unit price: 500 with a purchase price of 0 passes, 0
    // with 0 has already failed above.
    if (!purchase || *purchase < 0) {
        fail(u"Enter a valid purchase price"_s);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Images

void AddProductController::addImagePath(const QString& path) {
    // In edit mode the file is also marked for upload with the edit, which pickImages() does not
    // do. A result other than the two handled below passes without a signal or an error.
    const ProductFormImages::Taken taken = m_images.take(path, isEditMode(), false);
    if (taken == ProductFormImages::Taken::NotAllowed) fail(kImageTypeMessage);
    if (taken == ProductFormImages::Taken::Added) Q_EMIT imagesChanged();
}

QCoro::Task<void> AddProductController::pickImages() {
    QPointer<AddProductController> self(this);
    setError(QString());
    try {
        FileOpenChoice choice{.title = u"Select product images"_s,
                              .extensions = {u"jpg"_s, u"jpeg"_s, u"png"_s},
                              .multiple = true,
                              .filterLabel = u"Images"_s};
        const QStringList chosen = co_await UserQuestions::get().pickFilesToOpen(std::move(choice));
        // An empty choice changes nothing beyond the error cleared above.
        if (!self || chosen.isEmpty()) co_return;
        bool added = false;
        for (const QString& raw : chosen) {
            // Picked files are never uploaded with an edit; one picked again is taken once.
            const ProductFormImages::Taken taken = m_images.take(raw, false, true);
            if (taken == ProductFormImages::Taken::NotAllowed) {
                // The loop goes on after a refused file, so the allowed files of a mixed choice
                // are still taken.
                setError(kImageTypeMessage);
                showErrorSnack(kImageTypeMessage);
            }
            added = added || taken == ProductFormImages::Taken::Added;
        }
        // One signal covers the whole choice, however many files it added.
        if (added) Q_EMIT imagesChanged();
    } catch (const std::exception& e) {
        if (self) fail(_friendlyError(e));
    }
}

void AddProductController::clearImages() {
    m_images.clear();
    Q_EMIT imagesChanged();
}

namespace {
// The one file a single-image dialog gave; empty when it was cancelled or failed (nothing to
// tell: the images stay as they were).
QCoro::Task<QString> pickOneImage(FileOpenChoice choice) {
    QStringList chosen;
    try {
        chosen = co_await UserQuestions::get().pickFilesToOpen(std::move(choice));
    } catch (const std::exception&) {
        co_return QString();
    }
    co_return chosen.isEmpty() ? QString() : chosen.first();
}
}  // namespace

QCoro::Task<void> AddProductController::replaceImage() {
    QPointer<AddProductController> self(this);
    FileOpenChoice choice{
        .title = u"Replace product image"_s,
        .extensions = {u"jpg"_s, u"jpeg"_s, u"png"_s, u"gif"_s, u"bmp"_s, u"webp"_s},
        .filterLabel = u"Images"_s};
    const QString chosen = co_await pickOneImage(std::move(choice));
    if (!self || chosen.isEmpty()) co_return;
    // Cleared only once a file has been chosen, so a cancelled dialog keeps the images.
    clearImages();
    addImagePath(chosen);
}

QCoro::Task<void> AddProductController::pickNewImage() {
    QPointer<AddProductController> self(this);
    FileOpenChoice choice{.title = u"Select product image"_s,
                          .extensions = {u"jpg"_s, u"jpeg"_s, u"png"_s},
                          .filterLabel = u"Images"_s};
    const QString chosen = co_await pickOneImage(std::move(choice));
    if (!self || chosen.isEmpty()) co_return;
    replaceNewImage(chosen);
}

// Clears just the newly picked images, where replaceImage() clears them all, and then takes `path`
// by the rules of addImagePath().
void AddProductController::replaceNewImage(const QString& path) {
    m_images.clearNew();
    Q_EMIT imagesChanged();
    addImagePath(path);
}

void AddProductController::clearNewImages() {
    m_images.clearNew();
    Q_EMIT imagesChanged();
}

// ---------------------------------------------------------------------------------------------
// Saving

QString AddProductController::_stockFromQty(int quantity, int minLevel) {
    // With a minimum level of 5, a quantity of 0 is out of stock, 1 to 5 is low and 6 is in stock:
    // a quantity equal to the minimum still counts as low.
    if (quantity < 1) return kOutOfStock;
    if (quantity > minLevel) return kInStock;
    return kLowStock;
}

// Drops the first seven digits of the time, the ones that change slowest: 1700000123456 gives
// "#SKU123456".
QString AddProductController::_fakeSku(qint64 msSinceEpoch) {
    return u"#SKU"_s + QString::number(msSinceEpoch).mid(7);
}

QString AddProductController::_fakeSku() {
    return _fakeSku(QDateTime::currentMSecsSinceEpoch());
}

// Shows the success dialog on a later turn of the event loop, when the caller has finished its
// current step. The timer is tied to this controller, so no dialog appears if it is deleted before
// that.
void AddProductController::showAfterTurn(const QString& title, const QString& message,
                                         const QString& primaryText, bool discardController) {
    QTimer::singleShot(0, this, [title, message, primaryText, discardController] {
        SuccessMessage success;
        success.title = title;
        success.message = message;
        success.primaryText = primaryText;
        // Captures no `this`, because the dialog may outlast the controller and this handler may
        // itself remove it from the registry.
        success.onPrimary = [discardController] {
            // The next visit starts with a fresh form controller.
            if (discardController) Registry::instance().remove<AddProductController>();
            PageRoutes::get().toNamed(kInventoryRoute);
        };
        UserQuestions::get().success(std::move(success));
    });
}

QCoro::Task<void> AddProductController::submitAdd() {
    // A second press during a save is ignored. When validate() refuses the form, it has already
    // told the user why.
    if (m_isSubmitting || !validate()) co_return;
    QPointer<AddProductController> self(this);
    // Set before the first wait, so that a second press during the question or the sending finds
    // it. From here on, each return with the controller still alive has to clear it again.
    setSubmitting(true);
    setError(QString());
    Product product;
    product.id = u"0"_s;
    product.itemName = m_itemName->text().trimmed();
    product.vendor = m_vendor->text().trimmed();
    product.description = m_description->text().trimmed();
    product.barcode = m_barcode->text().trimmed();
    product.category = m_selectedCategory.value_or(QString()).trimmed();
    product.images = sanitizeImages(m_images.images());
    // validate() has just parsed both prices and nothing has waited since, so the fallback of 0 is
    // not reached here.
    product.unitPrice = parseUnitPrice().value_or(0);
    product.purchasePrice = parsePurchasePrice().value_or(0);
    product.minLevel = m_minLevel;
    product.quantity = m_qty;
    product.productStatus = _stockFromQty(m_qty);
    product.isDeactivated = false;
    // The form as filled (a blank barcode is made up anew at each sending).
    const QByteArray content = product.toJson().toJson() + product.images.join(u'\n').toUtf8();
    if (product.barcode->isEmpty()) product.barcode = _fakeSku();

    // The same product may have been added already: it goes again only when the user says so.
    const bool send = co_await m_addDoubt.maySend();
    // The page may have been left while the question was open.
    if (!self) co_return;
    // The user decided against sending again; the form stays filled.
    if (!send) {
        setSubmitting(false);
        co_return;
    }
    // Every save ends in the inventory's list: without one open, nothing is sent.
    const QPointer<InventoryController> inventory =
        Registry::instance().find<InventoryController>();
    QPointer<AddProductRepository> repo = _repo;
    // Checked after the question, since the inventory or the repository may have gone while it was
    // open. Each of the two has its own text.
    if (!inventory || !repo) {
        fail(inventory ? kSomethingWrong : InventoryController::kNotOpen);
        setSubmitting(false);
        co_return;
    }
    // Until its outcome is told: leaving the page meanwhile asks first.
    WriteStep step({.kind = WritesOnTheirWay::Kind::Product,
                    .owner = this,
                    .told = {u"the new product"_s, u"saved"_s,
                             [](const WriteOutcome& o) { return ProductFailureText::of(o); }},
                    .fromPage = true,
                    .doubt = &m_addDoubt});
    const WriteResult<std::optional<Product>> written =
        co_await step.run(repo->addProduct(product));
    if (!self) co_return;  // the page was left while the product was on its way
    if (written.outcome.isStored()) {
        // The inventory may have closed while the product was on its way; the save still counts
        // and only the reload is skipped.
        if (inventory) co_await inventory->fetchProducts();
        if (!self) co_return;
        // Empties the form before the dialog comes up, as showAfterTurn() only schedules it.
        startAddMode();
        showAfterTurn(u"Item Added Successfully"_s, u"You can now track your inventory level"_s,
                      u"Go to Inventory"_s, /*discardController=*/true);
    } else {
        // The form stays filled, so the user can correct it or try again.
        fail(_friendlyError(written.outcome));
        // With an unknown outcome the product may have been stored, so the list is read again to
        // show what the server holds.
        if (written.outcome.isUnknown() && inventory) co_await inventory->fetchProducts();
        if (!self) co_return;
    }
    // Comes after the reload, so a new save cannot start until the list has been read again.
    setSubmitting(false);
}

// Sends the edited fields once any doubt about the edit before is settled. An edit whose answer
// was lost is kept in m_sentEdit, and the next save first reads the product back to see whether
// that edit arrived. Only then does it decide whether to send.
QCoro::Task<void> AddProductController::submitEdit() {
    // The category is needed in the edit form even when no category exists.
    if (!checkFields(/*quantityNeeded=*/false, /*categoryNeeded=*/true)) co_return;
    const auto unit = parseUnitPrice();
    const auto purchase = parsePurchasePrice();
    const auto id = InventoryController::productNumber(m_editingProductId.value_or(QString()));
    // Checked before the form is marked as submitting, so this return has no flag to clear.
    if (!id) {
        fail(u"Invalid product id"_s);
        co_return;
    }

    QPointer<AddProductController> self(this);
    // Taken before the waits, so the notices name the product as it was sent even if the field
    // changes meanwhile.
    const QString sentName = m_itemName->text().trimmed();
    setSubmitting(true);
    // Every save ends in the inventory's list: without one open, nothing is sent.
    const QPointer<InventoryController> inventory =
        Registry::instance().find<InventoryController>();
    QPointer<AddProductRepository> repo = _repo;
    if (!inventory || !repo) {
        fail(inventory ? kSomethingWrong : InventoryController::kNotOpen);
        setSubmitting(false);
        co_return;
    }
    // The category can be dereferenced because checkFields() has refused a blank one. The quantity
    // is not among the fields: a stock level is changed through submitUpdateStock().
    const AddProductRepository::FieldMap fields{
        {u"itemName"_s, sentName},
        {u"vendor"_s, m_vendor->text().trimmed()},
        {u"barcode"_s, m_barcode->text().trimmed()},
        {u"category"_s, m_selectedCategory->trimmed()},
        {u"unitPrice"_s, *unit},
        {u"purchasePrice"_s, *purchase},
        {u"description"_s, m_description->text().trimmed()},
        {u"minLevel"_s, m_minLevel},
    };
    // Holds just the newly added files; when there are none, the update without images is used
    // below.
    const QStringList upload = sanitizeImages(m_images.newImages());
    // Keeps the id, fields and files of this save together, so that a later save can be compared
    // with it.
    const SentProductEdit edit{*m_editingProductId, fields, upload};
    // Until its outcome is told: leaving the page meanwhile asks first.
    ReadBackStep press(
        {.kind = WritesOnTheirWay::Kind::Product,
         .owner = this,
         .told = {sentName.isEmpty() ? u"the product edit"_s : u"the edit of %1"_s.arg(sentName),
                  u"saved"_s, [](const WriteOutcome& o) { return ProductFailureText::of(o); }},
         .fromPage = true,
         .doubt = &m_editDoubt,
         .doubtKey = edit.productId},
        {.earlier = u"changes"_s,
         .notRead = kEditNotRead,
         .gone = RereadBeforeWrite::goneText(u"product"_s),
         .unknown = kEditOutcomeUnknown,
         .notStored = [](const WriteOutcome& o) { return _friendlyError(o); },
         .tell = [this](const Notice& told) { fail(told.message); }});
    // The edit before this one may have been stored: the product read again tells.
    const SentProductEdit earlier = m_sentEdit.value_or(edit);
    // The test looks for the earlier edit, captured by value, since that is the one in doubt. With
    // none kept, `earlier` is this edit itself.
    const ReadBackStep::Reading<Product> reading = ProductReadBack::of(
        repo, inventory, edit.productId, [earlier](const Product& p) { return earlier.isIn(p); });
    const ReadBackStep::Found found = co_await press.readFirst(reading);
    if (!self) co_return;
    // With no doubt, the changes are sent straight away. Otherwise the reading decides: say a
    // price of 500 was sent without an answer and the form now says 600. Found::Done then means
    // that 500 arrived, but `earlier` differs from `edit`, so 600 is still sent.
    if (found != ReadBackStep::Found::NoDoubt) {
        // Already there: nothing more to send.
        const bool stored = found == ReadBackStep::Found::Done && earlier == edit;
        // The form may have been given another product during the reading; this save then ends
        // without sending or announcing anything.
        const bool sameProduct = m_editingProductId == edit.productId;
        if (stored && sameProduct) editSaved(kEditFoundStored);
        // A product that could not be read or is gone gets no changes, and m_sentEdit is kept for
        // the next save.
        if (found == ReadBackStep::Found::NotRead || found == ReadBackStep::Found::Gone || stored ||
            !sameProduct) {
            setSubmitting(false);
            co_return;
        }
    }
    // One task per branch: the compiler we build with destroys a task chosen inside the
    // co_await's expression twice.
    WriteResult<std::optional<Product>> written{WriteOutcome::notSent(kSomethingWrong), {}};
    // New files need the other request, which carries them along with the same fields.
    if (upload.isEmpty())
        written = co_await press.run(repo->updateItemOnServer(*id, fields));
    else
        written = co_await press.run(repo->updateItemWithImages(*id, fields, upload));
    if (!self) co_return;  // the page was left while the changes were on their way
    // An answer of either kind, even a refusal, ends the doubt about earlier edits; only an
    // unknown outcome sets it again below.
    m_sentEdit.reset();
    if (written.outcome.isStored()) {
        // The list takes the product from the answer itself, whereas an unknown outcome has none
        // to give and reloads the list.
        if (inventory) co_await inventory->putSaved(*written.value);
        if (!self) co_return;
        editSaved(u"Your product changes have been saved"_s);
    } else if (written.outcome.isUnknown()) {
        // Never sent again unasked: the next save reads the product first.
        m_sentEdit = edit;
        if (inventory) co_await inventory->fetchProducts();
        if (!self) co_return;
    }
    // After a refusal or an unknown outcome the form is still filled and in edit mode, so the user
    // can save again.
    setSubmitting(false);
}

// Serves both an edit stored just now and one found already stored. The form returns to add mode
// before the dialog shows, and unlike after an add the controller stays registered.
void AddProductController::editSaved(const QString& message) {
    startAddMode();
    showAfterTurn(u"Item Updated Successfully"_s, message, u"Back to Inventory"_s,
                  /*discardController=*/false);
}

// StockUpdate does the work and uses this controller as its form: stockFigures() supplies what to
// send and stockSaved() ends the mode after success.
QCoro::Task<void> AddProductController::submitUpdateStock() {
    return StockUpdate::submit(this, _repo, Registry::instance().find<InventoryController>());
}

// Gives nothing outside stock mode. The status follows the new quantity and the product's own
// minimum level: a start of 12, a quantity of 3 and a minimum of 5 give kLowStock.
std::optional<StockUpdate::Form::Figures> AddProductController::stockFigures() const {
    if (!m_stockProductId) return std::nullopt;
    return Figures{.productId = *m_stockProductId,
                   .productName = m_stockProductName,
                   .start = m_stockStartQty,
                   .quantity = m_qty,
                   .status = _stockFromQty(m_qty, m_stockMinLevel)};
}

void AddProductController::stockSaved() {
    // The mode ends before the quantity goes to 0, so stockFigures() cannot offer that 0 as a new
    // stock level.
    clearUpdateStockMode();
    setQty(0);
    showAfterTurn(u"Stock Updated Successfully"_s, u"Your inventory level has been updated"_s,
                  u"Back to Inventory"_s, /*discardController=*/false);
}

// ---------------------------------------------------------------------------------------------
// Failures

void AddProductController::fail(const QString& message) {
    // The text stays on the form until the next setError(). If the same failure comes twice,
    // setError() emits nothing, but the snackbar still appears again.
    setError(message);
    showErrorSnack(message);
}

// Also used without setError() for a failed category load, whose text belongs in m_categoriesError
// and not in the form's error.
void AddProductController::showErrorSnack(const QString& message) {
    UserNotices::tell(ProductFailureText::notice(message));
}
