#include "controllers/pos/pos_controller.h"

#include "controllers/inventory/inventory_controller.h"
#include "controllers/pos/till_notices.h"
#include "platform/registry.h"
#include "platform/user_questions.h"
#include "platform/view_names.h"
#include "repo/product/product_repo.h"
#include "repo/product_category/product_category_repository.h"
#include "services/session_events.h"
#include "utils/error_text.h"

#include <QPointer>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

using namespace TillNotices;

namespace {
// While a cart that may have been sold is checked (the stock read again before it is told).
const QString kCartBeingChecked =
    u"The till is checking whether this sale was recorded. The cart can change in a moment."_s;
}  // namespace

PosController::PosController(QObject* parent)
    : Controller(parent),
      m_productRepo(new ProductRepo(this)),
      m_recorder(std::make_unique<SaleRecorder>(this, static_cast<SaleRecorder::Till&>(*this),
                                                m_saleDoubt, m_telling)),
      m_categoryRepo(new ProductCategoryRepository(this)),
      m_scanTimer(new QTimer(this)) {
    m_scanTimer->setObjectName(u"posScanTimer"_s);
    m_scanTimer->setSingleShot(true);
    m_scanTimer->setInterval(kScanIdleMs);
    connect(m_scanTimer, &QTimer::timeout, this, &PosController::_onScanTimeout);
    connect(&SessionEvents::instance(), &SessionEvents::signedIn, this,
            &PosController::_onSignedIn);
    connect(&SessionEvents::instance(), &SessionEvents::signedOut, this,
            &PosController::_onSessionEnded);
}

PosController::~PosController() {
    for (const PendingResult<bool>& waiting : std::exchange(m_loadsShown, {})) waiting.complete();
}

TransactionRepo* PosController::transactionRepo() const {
    return m_recorder->repo();
}

void PosController::onInit() {
    fetchProducts();
    fetchCategories();
}

void PosController::onClose() {
    m_scanTimer->stop();
}

void PosController::tillShown() {
    if (_cartInDoubt())
        _tellCartInDoubt();  // reads the products again
    else
        fetchProducts();
}

// ---- catalogue
// -----------------------------------------------------------------------------------

QList<ProductCategory> PosController::activeCategories() const {
    QList<ProductCategory> out;
    for (const ProductCategory& c : m_categories)
        if (c.status == CategoryStatus::active) out.append(c);
    return out;
}

QString PosController::selectedCategoryLabel() const {
    if (!m_selectedCategoryId || m_selectedCategoryId->isEmpty()) return kAllCategories;
    for (const ProductCategory& c : m_categories)
        if (c.id == *m_selectedCategoryId) return c.name;
    return kAllCategories;
}

QCoro::Task<bool> PosController::fetchProducts(Reading reading) {
    const quint64 load = ++m_productLoads;
    _setLoading(true);
    _setError(QString());
    QPointer<PosController> self(this);
    try {
        // A reload asked for while another runs joins it: one request, one reading.
        ProductCatalogue::Ref catalogue = co_await m_productRepo->loadCatalogue(
            reading == Reading::SentNow ? ProductRepo::Sharing::SendNew
                                        : ProductRepo::Sharing::JoinRunning);
        if (!self) co_return false;
        if (load == m_productLoads) {
            _setProducts(std::move(catalogue));
            m_productsRead = true;
        } else {
            releaseOnWorker(std::move(catalogue));  // overtaken by a newer load: never shown
        }
    } catch (const std::exception& e) {
        if (!self) co_return false;
        if (load == m_productLoads) {
            _setError(ErrorText::of(e));
            m_productsRead = false;
        }
    }
    if (load == m_productLoads) {
        _setLoading(false);
        co_return m_productsRead;
    }
    // Overtaken by a later load, whose products will be the ones shown: done once it is.
    if (!self) co_return false;
    if (!m_loading) co_return m_productsRead;
    const PendingResult<bool> shown;
    m_loadsShown.push_back(shown);
    const std::optional<bool> read = co_await shown;
    co_return read.value_or(false);
}

QCoro::Task<void> PosController::fetchCategories() {
    const quint64 load = ++m_categoryLoads;
    if (!m_categoriesLoading) {
        m_categoriesLoading = true;
        Q_EMIT categoriesChanged();
    }
    QPointer<PosController> self(this);
    try {
        QList<ProductCategory> list = co_await m_categoryRepo->fetchCategories();
        if (!self) co_return;
        if (load == m_categoryLoads) {
            m_categories = std::move(list);
            Q_EMIT selectedCategoryChanged();  // the label may name a category that changed
        }
    } catch (const std::exception& e) {
        if (!self) co_return;
        qDebug("pos: categories not loaded: %s", qPrintable(ErrorText::of(e)));
    }
    if (load == m_categoryLoads) {
        m_categoriesLoading = false;
        Q_EMIT categoriesChanged();
    }
}

void PosController::_setProducts(ProductCatalogue::Ref catalogue) {
    m_grid.show(std::move(catalogue), _filterNow());
    Q_EMIT productsChanged();
    Q_EMIT filteredProductsChanged();
}

TillCatalogue::Terms PosController::_filterNow() const {
    return TillCatalogue::Terms::of(m_searchQuery, m_selectedCategoryId, m_categories);
}

void PosController::_applyFilters() {
    // Sales change stock figures, never the rows.
    if (m_grid.filter(_filterNow())) Q_EMIT filteredProductsChanged();
}

void PosController::selectCategory(const std::optional<QString>& categoryId) {
    m_selectedCategoryId = categoryId;
    Q_EMIT selectedCategoryChanged();
    _applyFilters();
}

void PosController::searchProducts(const QString& text) {
    m_searchQuery = text;
    Q_EMIT searchQueryChanged();
    _applyFilters();
}

void PosController::onSearchChanged(const QString& text) {
    m_searchText = text;
    m_pendingScanText = text;
    searchProducts(text);
    // The pause is counted from when this key's search is done (restarting a running timer):
    // on a slow or busy machine, the filtering of a long catalogue never counts as a pause in
    // a scanner's burst.
    m_scanTimer->start();
}

void PosController::onSearchSubmitted(const QString& text) {
    const QString code = text.trimmed();
    if (code.isEmpty()) return;
    // The running timer is left alone: it finds nothing pending when it fires.
    _takeAsScan(code);
}

void PosController::_onScanTimeout() {
    const QString code = m_pendingScanText.trimmed();
    m_pendingScanText.clear();
    if (code.isEmpty()) return;
    // The field's hint promises a search by name too: a pause after typing part of a name keeps
    // the search. So does a pause after the start of a barcode: a machine too busy to take in a
    // scanner's keys as they come can let the time run out in the middle of a burst, whose other
    // keys then go on in the field and end it whole. Only a product's barcode, or a text that
    // begins none and names nothing, is taken as a scan.
    if (!m_grid.byBarcode(code) &&
        (m_grid.someNameContains(code) || m_grid.someBarcodeGoesOn(code)))
        return;
    _takeAsScan(code);
}

void PosController::_takeAsScan(const QString& code) {
    _addProductByBarcode(code);
    _endSearch();
}

void PosController::pickProduct(const Product& product) {
    addToCart(product);
    // The search that found the product ends as a scan's does: the next scan starts in an empty
    // field instead of being typed after the kept text.
    if (!m_searchText.isEmpty() || !m_searchQuery.isEmpty() || !m_pendingScanText.isEmpty())
        _endSearch();
}

void PosController::_endSearch() {
    m_searchText.clear();
    Q_EMIT searchFieldCleared();
    m_searchQuery.clear();
    Q_EMIT searchQueryChanged();
    _applyFilters();
    m_pendingScanText.clear();
    refocusSearch();
}

void PosController::refocusSearch() {
    QTimer::singleShot(0, this, [this] { Q_EMIT searchFocusRequested(); });
}

QString PosController::scanRefusedWhileRecording(const QString& code) {
    return u"The sale is still being recorded: \"%1\" was not added. Scan it again once the sale "
           "is done."_s.arg(code);
}

QString PosController::scanKeptByDialog(const QString& code) {
    return u"\"%1\" was not added: a message is open over the till. Scan it again once it is "
           "closed."_s.arg(code);
}

void PosController::refuseScanKeptByDialog(const QString& code) {
    refuse(scanKeptByDialog(code), u"Not added"_s);
}

void PosController::_addProductByBarcode(const QString& code) {
    // The scan is not kept for later: one added unseen after the sale would go to the next
    // customer.
    if (m_processing) {
        refuse(m_telling.telling() ? kCartBeingChecked : scanRefusedWhileRecording(code));
        return;
    }
    const Product* found = m_grid.byBarcode(code);
    if (!found) {
        warn(u"Not found"_s, u"No product with barcode \"%1\""_s.arg(code));
        return;
    }
    const Product& product = *found;
    const int before = cartQuantityForProduct(product.id);
    addToCart(product);
    const int after = cartQuantityForProduct(product.id);
    const QString text = before < 1 ? product.itemName + u" added to cart"_s
                                    : product.itemName + u" \u2014 quantity increased to "_s +
                                          QString::number(after);
    tell(NoticeLook::tillAdded, u"Added"_s, text);
}

// ---- cart
// ----------------------------------------------------------------------------------------

int PosController::totalItems() const {
    int total = 0;
    for (const CartItem& line : m_cart) total += line.quantity;
    return total;
}

double PosController::totalPrice() const {
    return HeldSale::totalOf(m_cart);
}

int PosController::cartQuantityForProduct(const QString& productId) const {
    for (const CartItem& line : m_cart)
        if (line.product.id == productId) return line.quantity;
    return 0;
}

bool PosController::refuseCartChange() {
    if (!m_processing) return false;
    refuse(m_telling.telling() ? kCartBeingChecked : kCartBelongsToSale);
    return true;
}

void PosController::addToCart(const Product& product) {
    if (refuseCartChange()) return;
    // A new cart opens at its total with "Continue", however the last one left the payment step.
    if (m_cart.isEmpty() && m_checkoutStep != 1) {
        m_checkoutStep = 1;
        Q_EMIT checkoutChanged();
    }
    for (CartItem& line : m_cart) {
        if (line.product.id == product.id) {
            ++line.quantity;  // the line keeps its own product (and price)
            Q_EMIT cartChanged();
            return;
        }
    }
    m_cart.append(CartItem{product, 1});
    Q_EMIT cartChanged();
}

void PosController::updateQuantity(const QString& productId, int quantity) {
    if (refuseCartChange()) return;
    if (quantity <= 0) {
        removeFromCart(productId);
        return;
    }
    for (CartItem& line : m_cart) {
        if (line.product.id == productId) {
            line.quantity = quantity;
            Q_EMIT cartChanged();
            return;
        }
    }
}

void PosController::removeFromCart(const QString& productId) {
    if (refuseCartChange()) return;
    if (m_cart.removeIf([&](const CartItem& line) { return line.product.id == productId; }) > 0) {
        if (m_cart.isEmpty()) _cartEmptied();
        Q_EMIT cartChanged();
    }
}

void PosController::clearCart() {
    if (refuseCartChange() || m_cart.isEmpty()) return;
    m_cart.clear();
    _cartEmptied();
    Q_EMIT cartChanged();
}

void PosController::_cartEmptied() {
    // A fresh start: what was in doubt of the emptied cart goes with it.
    _forgetCart(m_cartOrigin);
    m_cartOrigin = m_nextOrigin++;
    // The next customer's cart shows its total and "Continue" before it can be charged; the
    // payment method stays as chosen.
    if (m_checkoutStep != 1) {
        m_checkoutStep = 1;
        Q_EMIT checkoutChanged();
    }
}

// ---- held sales
// ----------------------------------------------------------------------------------

void PosController::_park() {
    QDateTime now = QDateTime::currentDateTime();
    HeldSale sale = HeldSale::park(m_cart, now);
    // Ids are milliseconds: two sales parked within one are kept apart, so that cancelling one
    // never takes the other with it.
    for (bool clash = true; clash;) {
        clash = false;
        for (const HeldSale& held : m_heldSales) {
            if (held.id == sale.id) {
                sale.id = QString::number(sale.id.toLongLong() + 1);
                clash = true;
            }
        }
    }
    // The held sale is the cart it came from; the lines rung up next are another one. A cart
    // told on screen that it may have been sold is told again when it comes back.
    m_telling.parked(m_cartOrigin);
    m_heldOrigins.insert(sale.id, std::exchange(m_cartOrigin, m_nextOrigin++));
    m_heldSales.append(std::move(sale));
    Q_EMIT heldSalesChanged();
}

void PosController::startNewSale() {
    if (refuseCartChange()) return;
    if (!m_cart.isEmpty()) _park();
    clearCart();
}

void PosController::holdCurrentSale() {
    if (refuseCartChange()) return;
    if (m_cart.isEmpty()) {
        warn(u"Empty Cart"_s, u"Cannot hold an empty cart"_s);
        return;
    }
    _park();
    clearCart();
    tell(NoticeLook::tillHeld, u"Sale Held"_s, u"I have held the current sale"_s);
}

void PosController::continueHeldSale(HeldSale sale) {
    // Once back in the cart the sale is no longer held, so it cannot be charged twice; a sale
    // that is no longer held (already resumed) leaves the cart alone.
    if (refuseCartChange()) return;
    if (m_heldSales.removeIf([&](const HeldSale& held) { return held.id == sale.id; }) == 0) return;
    m_cart = std::move(sale.items);  // a copy: the held lines and the cart never share objects
    const auto origin = m_heldOrigins.constFind(sale.id);
    m_cartOrigin = origin != m_heldOrigins.cend() ? *origin : m_nextOrigin++;
    m_heldOrigins.remove(sale.id);
    Q_EMIT cartChanged();
    Q_EMIT heldSalesChanged();
    if (_cartInDoubt()) _tellCartInDoubt();
}

void PosController::cancelHeldSale(const QString& heldSaleId) {
    if (m_heldSales.removeIf([&](const HeldSale& held) { return held.id == heldSaleId; }) > 0) {
        if (const std::optional<quint64> origin = m_heldOrigins.take(heldSaleId))
            _forgetCart(*origin);
        Q_EMIT heldSalesChanged();
    }
    tell(NoticeLook::tillCancelled, u"Sale Cancelled"_s, u"Held sale has been cancelled"_s);
}

// ---- checkout
// ------------------------------------------------------------------------------------

void PosController::goToPaymentStep() {
    // An empty cart has nothing to pay for: a press on the "Continue" of a cart just sold (its
    // panel still sliding away) leaves the next customer's cart at its total.
    if (m_checkoutStep == 2 || m_cart.isEmpty()) return;
    m_checkoutStep = 2;
    Q_EMIT checkoutChanged();
}

void PosController::resetCheckoutStep() {
    if (m_checkoutStep == 1 || refuseCartChange()) return;
    m_checkoutStep = 1;
    Q_EMIT checkoutChanged();
}

void PosController::toggleCartSummary() {
    m_summaryOpen = !m_summaryOpen;
    Q_EMIT checkoutChanged();
}

void PosController::selectPaymentMethod(const QString& method) {
    // The method sent is the one shown until the sale's answer.
    if (m_paymentMethod == method || refuseCartChange()) return;
    m_paymentMethod = method;
    Q_EMIT checkoutChanged();
}

QCoro::Task<bool> PosController::createTransaction() {
    const WriteOutcome outcome = co_await m_recorder->record();
    co_return outcome.isStored();
}

void PosController::saleRecorded(quint64 soldOrigin, const PosReceipt& receipt) {
    _stockChangedOnServer();
    // The cart was frozen while the sale was on its way: it is what was sold, and leaves.
    // A copy of it held meanwhile was sold too, and is held no more.
    _dropHeldCopies(soldOrigin);
    _forgetCart(soldOrigin);
    if (m_cartOrigin == soldOrigin) {
        m_cart.clear();
        m_cartOrigin = m_nextOrigin++;
        Q_EMIT cartChanged();
    }
    if (m_grid.takeOffSold(receipt.lines)) Q_EMIT stockChanged();
    m_checkoutStep = 1;
    m_summaryOpen = false;
    Q_EMIT checkoutChanged();
    m_lastReceipt = receipt;
    _setProcessing(false);
}

QCoro::Task<void> PosController::printTotal() {
    if (m_processing) co_return;
    QPointer<PosController> self(this);
    const WriteOutcome outcome = co_await m_recorder->record();
    if (!self) co_return;
    if (outcome.isUnknown()) {
        UserQuestions::get().inform(u"Error"_s, outcome.reason());  // must not go unseen
        co_return;
    }
    if (!outcome.isStored()) {
        tell(NoticeLook::tillError, u"Error"_s, outcome.reason());
        co_return;
    }
    const PosReceipt receipt = *m_lastReceipt;
    // The dialog's actions close it before they run.
    const ViewActions actions{{u"print"_s,
                               [self, receipt] {
                                   if (self) self->_printReceipt(receipt);
                               }},
                              {u"share"_s, [self, receipt] {
                                   if (self) self->_shareReceipt(receipt);
                               }}};
    // The next sale's first scan closes it and lands in the cart.
    UserQuestions::get().openView(ViewNames::paymentSuccess, actions,
                                  {.typingClosesAndPassesOn = true});
}

// ---- state helpers
// -------------------------------------------------------------------------------

void PosController::_setLoading(bool loading) {
    if (m_loading == loading) return;
    m_loading = loading;
    if (!loading)
        for (const PendingResult<bool>& waiting : std::exchange(m_loadsShown, {}))
            waiting.complete(m_productsRead);
    Q_EMIT loadingChanged();
}

void PosController::_setError(const QString& text) {
    if (m_errorMessage == text) return;
    m_errorMessage = text;
    Q_EMIT errorMessageChanged();
}

void PosController::_setProcessing(bool processing) {
    if (m_processing == processing) return;
    m_processing = processing;
    // What was refused meanwhile is told no longer: the cart is free again.
    if (!processing) UserNotices::get().dismiss(kRefusalKey);
    Q_EMIT processingChanged();
}

void PosController::_onSignedIn(bool otherCompany) {
    // A sale still on its way belongs to the session that sent it (its answer is dropped).
    _onSessionEnded();
    _setProcessing(false);
    if (otherCompany) {
        m_heldOrigins.clear();
        m_saleDoubt.forgetAll();
        m_telling.clear();
        // Nothing of the previous business may be sold or shown under the new one.
        m_scanTimer->stop();
        m_pendingScanText.clear();
        m_cart.clear();
        m_heldSales.clear();
        m_checkoutStep = 1;
        m_summaryOpen = false;
        m_selectedCategoryId.reset();
        m_categories.clear();
        m_searchText.clear();
        m_searchQuery.clear();
        m_lastReceipt.reset();
        _setProducts({});
        Q_EMIT searchFieldCleared();
        Q_EMIT searchQueryChanged();
        Q_EMIT categoriesChanged();
        Q_EMIT selectedCategoryChanged();
        Q_EMIT cartChanged();
        Q_EMIT heldSalesChanged();
        Q_EMIT checkoutChanged();
    }
    fetchProducts();
    fetchCategories();
}

// ---- a sale whose session ended before its answer ----------------------------------------------

void PosController::_onSessionEnded() {
    if (m_telling.telling()) {
        // Ended before the user was told: the next session tells.
        m_telling.abandonTelling();
        _setProcessing(false);
    }
    // Its answer is dropped (SessionEnded): the server may have recorded it. The cart it came
    // from, in the cart or held meanwhile, is not offered for charging again untold.
    if (!m_recorder->cutOffBySessionEnd()) return;
    _stockChangedOnServer();
    _setProcessing(false);
    if (_cartInDoubt()) {
        m_summaryOpen = false;
        m_checkoutStep = 1;
        Q_EMIT checkoutChanged();
    }
}

bool PosController::_cartInDoubt() const {
    return !m_cart.isEmpty() && m_telling.untold(m_cartOrigin);
}

void PosController::_forgetCart(quint64 origin) {
    m_saleDoubt.forget(SaleRecorder::doubtKey(origin));
    m_telling.forget(origin);
}

void PosController::_dropHeldCopies(quint64 origin) {
    QStringList ids;
    for (auto it = m_heldOrigins.cbegin(); it != m_heldOrigins.cend(); ++it)
        if (*it == origin) ids.append(it.key());
    if (ids.isEmpty()) return;
    for (const QString& id : std::as_const(ids)) m_heldOrigins.remove(id);
    m_heldSales.removeIf([&ids](const HeldSale& held) { return ids.contains(held.id); });
    Q_EMIT heldSalesChanged();
}

QCoro::Task<void> PosController::_tellCartInDoubt() {
    m_telling.beginTelling(m_cartOrigin);
    m_summaryOpen = false;
    m_checkoutStep = 1;
    Q_EMIT checkoutChanged();
    _setProcessing(true);
    QPointer<PosController> self(this);
    // A session that ends meanwhile leaves the cart untold (above).
    const bool stockRead = co_await fetchProducts(Reading::SentNow);
    if (!self) co_return;
    const std::optional<SaleTelling::Record> told = m_telling.endTelling();
    if (!told) co_return;
    const QString text = SaleRecorder::doubtText(*told, stockRead);
    _setError(text);
    _setProcessing(false);
    UserQuestions::get().inform(u"Error"_s, text);
}

QCoro::Task<bool> PosController::readStockAgain() {
    _stockChangedOnServer();
    return fetchProducts(Reading::SentNow);
}

void PosController::_stockChangedOnServer() {
    if (auto* inventory = Registry::instance().find<InventoryController>()) inventory->markStale();
}
