#pragma once

#include "controllers/pos/pos_receipt.h"
#include "controllers/pos/sale_recorder.h"
#include "controllers/pos/sale_telling.h"
#include "controllers/pos/till_catalogue.h"
#include "controllers/write_doubt.h"
#include "models/cart_item.h"
#include "models/held_sale.h"
#include "models/product.h"
#include "models/product_catalogue.h"
#include "models/product_category.h"
#include "platform/controller.h"
#include "platform/pending_result.h"
#include "platform/receipt_document.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>
#include <vector>

class ProductCategoryRepository;
class ProductRepo;
class QTimer;
class TransactionRepo;

// The point of sale: the catalogue and the part of it the grid shows, the category menu, the
// search-and-scan field, the cart, the held sales, the checkout step and the payment method.
// One instance lives for the whole run (registered at start-up); every point-of-sale view finds it.
//
// The cart and the held sales survive leaving the page and signing out and in again; when
// another company signs in they are dropped. Products and categories reload after every sign-in.
//
// While a sale is being recorded its cart is that sale's: nothing parks, empties or changes it
// (each such press is refused in words), so what is sold is what was sent. A recorded sale also
// takes any held copy of its cart out of the held sales. A cart whose sale may have been recorded
// (its answer lost or unreadable, or its session ended before the answer) is asked about before
// it is charged again, whatever it holds by then, until a fresh start; it is told as such
// whenever it comes back on screen untold (the till opened, the held sale resumed): back at its
// first step, the stock read again, then the lasting message.
class PosController : public Controller, private SaleRecorder::Till {
    Q_OBJECT
public:
    static constexpr int kScanIdleMs = 300;
    static inline const QString kAllCategories = QStringLiteral("All Categories");

    explicit PosController(QObject* parent = nullptr);
    ~PosController() override;

    void onInit() override;
    void onClose() override;

    // ---- catalogue ----
    const QList<Product>& products() const { return m_grid.products(); }
    // The products the grid shows, in catalogue order.
    QList<Product> filteredProducts() const { return m_grid.filtered(); }
    int filteredCount() const { return m_grid.filteredCount(); }
    const Product& filteredAt(int row) const { return m_grid.filteredAt(row); }
    const QList<ProductCategory>& categories() const { return m_categories; }
    QList<ProductCategory> activeCategories() const;
    std::optional<QString> selectedCategoryId() const { return m_selectedCategoryId; }
    QString selectedCategoryLabel() const;
    QString searchQuery() const { return m_searchQuery; }
    // The text of the search-and-scan field as last typed (empty after a scan).
    QString searchText() const { return m_searchText; }
    bool isLoading() const { return m_loading; }
    bool isCategoriesLoading() const { return m_categoriesLoading; }
    QString errorMessage() const { return m_errorMessage; }

    // How a product load is read.
    enum class Reading {
        // A load already on its way may serve it.
        MayJoin,
        // Only a request sent now: after a sale whose answer was lost, so that the stock shown
        // (and said to be reloaded) is the server's after that sale reached it.
        SentNow,
    };
    // Loads the products; ends once the products shown are those of this load or of a later one.
    // True when the load that ended it was read (false when it failed).
    QCoro::Task<bool> fetchProducts(Reading reading = Reading::MayJoin);
    QCoro::Task<void> fetchCategories();
    // The till page is shown (opened, or on top again): the products are read again, and a cart
    // that may have been sold meanwhile is told as such.
    void tillShown();
    void selectCategory(const std::optional<QString>& categoryId);
    void searchProducts(const QString& text);
    // The field's change handler: filters at once; once the text has stayed unchanged for
    // kScanIdleMs it is taken as a scanned code, unless it is no product's barcode but part of
    // some product's name (then it stays as the search).
    void onSearchChanged(const QString& text);
    // Enter in the field: the text is taken as a scanned code at once.
    void onSearchSubmitted(const QString& text);
    // Asks the shown field to take the keyboard focus after the next frame.
    void refocusSearch();
    void _addProductByBarcode(const QString& code);

    // ---- cart ----
    const QList<CartItem>& cartItems() const override { return m_cart; }
    int totalItems() const;
    double totalPrice() const;
    int cartQuantityForProduct(const QString& productId) const;
    void addToCart(const Product& product);
    // "Add to Cart" on a card: one more unit, and the search the card was found by is over (the
    // field is emptied and the grid shows all, as after a scan).
    void pickProduct(const Product& product);
    void updateQuantity(const QString& productId, int quantity);
    void removeFromCart(const QString& productId);
    void clearCart();
    // While a sale is being recorded (or a cart that may have been sold is being checked) the
    // cart may not be parked, emptied or changed: true then, and the user is told why.
    bool refuseCartChange();

    // ---- held sales ----
    const QList<HeldSale>& heldSales() const { return m_heldSales; }
    void startNewSale();
    void holdCurrentSale();
    // Puts the held sale's lines into the cart and takes it out of the held list; does
    // nothing for a sale that is no longer held. Taken as a copy: the held list it may come
    // from changes.
    void continueHeldSale(HeldSale sale);
    void cancelHeldSale(const QString& heldSaleId);

    // ---- checkout ----
    int checkoutStep() const { return m_checkoutStep; }
    bool isCartSummaryOpen() const { return m_summaryOpen; }
    QString paymentMethod() const override { return m_paymentMethod; }
    bool isProcessing() const override { return m_processing; }
    void goToPaymentStep();
    void resetCheckoutStep();
    void toggleCartSummary();
    void selectPaymentMethod(const QString& method);

    // Records the cart as a sale; true when the server recorded it. The reason of a failure is
    // left in errorMessage(). Refused (false) while another sale is being recorded. When the
    // connection fails after the sale was sent, the cart stays, the products are read again and
    // only then does the sale end, with kSaleOutcomeUnknown.
    QCoro::Task<bool> createTransaction();
    static inline const QString& kSaleOutcomeUnknown = SaleRecorder::kSaleOutcomeUnknown;
    // Told of a cart whose sale was on its way when its user signed out.
    static inline const QString& kSaleCutOffBySessionEnd = SaleRecorder::kSaleCutOffBySessionEnd;
    // The same two, when reading the stock again failed as well.
    static inline const QString& kSaleOutcomeUnknownStockUnread =
        SaleRecorder::kSaleOutcomeUnknownStockUnread;
    static inline const QString& kSaleCutOffStockUnread = SaleRecorder::kSaleCutOffStockUnread;
    // "Complete Payment" pressed again over a cart whose sale may have been recorded: the
    // question (it names the sale that was sent and the cart "Charge again" sends now), and what
    // is told when it is answered with nothing sent.
    static inline const QString& kSaleQuestionTitle = SaleRecorder::kSaleQuestionTitle;
    static inline const QString& kChargeAgain = SaleRecorder::kChargeAgain;
    static inline const QString& kSaleNotSentAgain = SaleRecorder::kSaleNotSentAgain;
    // Told when the cart of a sale being recorded is pressed to change.
    static inline const QString& kCartBelongsToSale = SaleRecorder::kCartBelongsToSale;
    // The same for a scan, with the code that was not added.
    static QString scanRefusedWhileRecording(const QString& code);
    // The same for a scan that a message or question over the till kept (it answered nothing
    // there), and its telling.
    static QString scanKeptByDialog(const QString& code);
    void refuseScanKeptByDialog(const QString& code);
    // "Complete Payment": records the sale, then offers the receipt in the success dialog, or
    // shows why it failed.
    QCoro::Task<void> printTotal();
    // The receipt of the last recorded sale (none before the first).
    std::optional<PosReceipt> lastReceipt() const { return m_lastReceipt; }

    // ---- receipt ----
    static ReceiptDocument _receiptDocument(const PosReceipt& receipt) {
        return receipt.document();
    }
    static QByteArray _buildReceiptPdf(const PosReceipt& receipt) { return receipt.pdf(); }
    static QString _receiptText(const PosReceipt& receipt) { return receipt.text(); }
    void _printReceipt(const PosReceipt& receipt) { receipt.print(); }
    void _shareReceipt(const PosReceipt& receipt) { receipt.share(); }

    // The repositories, for tests that watch what is sent.
    TransactionRepo* transactionRepo() const;

Q_SIGNALS:
    void productsChanged();
    // Stock figures of loaded products changed (a recorded sale); the selection is the same.
    void stockChanged();
    void filteredProductsChanged();
    void categoriesChanged();
    void selectedCategoryChanged();
    void loadingChanged();
    void errorMessageChanged();
    void searchQueryChanged();
    // The controller emptied the search field (not a change typed by the user).
    void searchFieldCleared();
    void searchFocusRequested();
    void cartChanged();
    void heldSalesChanged();
    // The step, the summary flag or the payment method changed.
    void checkoutChanged();
    void processingChanged();

private:
    // What the grid's rows are chosen by now: the query and the chosen category.
    TillCatalogue::Terms _filterNow() const;
    // Re-applies the category and the query through the catalogue's index. Readers are told only
    // when the result changed.
    void _applyFilters();
    void _setProducts(ProductCatalogue::Ref catalogue);
    void _onScanTimeout();
    void _takeAsScan(const QString& code);
    // Empties the field and the query, shows the whole grid again and gives the field the focus.
    void _endSearch();
    // Parks the cart; the cart then holds nothing of it.
    void _park();
    // The cart was emptied: the next lines are another cart, shown from the first step.
    void _cartEmptied();
    // Takes the held copies of the cart `origin` out of the held sales.
    void _dropHeldCopies(quint64 origin);
    void _setLoading(bool loading);
    void _setError(const QString& text);
    void _setProcessing(bool processing);
    void _onSignedIn(bool otherCompany);
    // ---- what the recording of a sale reads and tells back (SaleRecorder::Till)
    quint64 cartOrigin() const override { return m_cartOrigin; }
    void setProcessing(bool processing) override { _setProcessing(processing); }
    void setError(const QString& text) override { _setError(text); }
    // The sale of the cart `origin` was recorded: that cart (and any held copy of it) is sold and
    // gone, the stock shown drops by what was sold, and the receipt is noted.
    void saleRecorded(quint64 origin, const PosReceipt& receipt) override;
    // The inventory's list is stale, and the till's products are read by a request of their own.
    QCoro::Task<bool> readStockAgain() override;

    // The session that sent the sale on its way ended: its cart may have been sold.
    void _onSessionEnded();
    // Whether the cart shown may have been sold already, untold.
    bool _cartInDoubt() const;
    // The cart `origin` is gone (sold, emptied, its held copy cancelled): nothing of it is in
    // doubt any more.
    void _forgetCart(quint64 origin);
    // Tells that the cart shown may have been sold: back at the first step, the stock read again
    // (nothing can be sent meanwhile), then the lasting message.
    QCoro::Task<void> _tellCartInDoubt();
    // The stock on the server changed, or may have: the inventory's list is stale.
    static void _stockChangedOnServer();

    ProductRepo* m_productRepo;
    std::unique_ptr<SaleRecorder> m_recorder;
    ProductCategoryRepository* m_categoryRepo;
    QTimer* m_scanTimer;

    TillCatalogue m_grid;  // the products as last loaded, and the rows the grid shows
    QString m_searchQuery;
    QString m_searchText;
    QString m_pendingScanText;
    QList<ProductCategory> m_categories;
    std::optional<QString> m_selectedCategoryId;
    bool m_categoriesLoading = false;
    bool m_loading = false;
    QString m_errorMessage;
    quint64 m_productLoads = 0;   // the newest product load wins
    bool m_productsRead = false;  // the newest load that ended was read
    // Loads overtaken by a later one, waiting until the products shown are the later one's.
    std::vector<PendingResult<bool>> m_loadsShown;
    quint64 m_categoryLoads = 0;

    QList<CartItem> m_cart;
    QList<HeldSale> m_heldSales;
    bool m_summaryOpen = false;
    int m_checkoutStep = 1;
    QString m_paymentMethod = QStringLiteral("cash");
    bool m_processing = false;
    std::optional<PosReceipt> m_lastReceipt;

    // Which cart the lines came from: a held sale takes its cart's origin, a resumed one gives it
    // back; an emptied or sold cart starts a new one. So an origin is in one place at a time.
    quint64 m_cartOrigin = 1;
    quint64 m_nextOrigin = 2;
    QHash<QString, quint64> m_heldOrigins;  // by held sale id
    // The carts that may have been sold without their cashier knowing, by their origin
    // (SaleRecorder::doubtKey): charging one asks first, whatever it holds now, in words that
    // name the sale sent from it (SaleRecorder::saleQuestion).
    WriteDoubt m_saleDoubt;
    // What the till tells of them, and when.
    SaleTelling m_telling;
};
