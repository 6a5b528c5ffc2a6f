#pragma once

#include "controllers/load_state.h"
#include "controllers/read_back_step.h"
#include "controllers/read_order.h"
#include "controllers/write_doubt.h"
#include "models/category_model.h"
#include "models/history_record.h"
#include "models/product.h"
#include "models/product_catalogue.h"
#include "models/product_index.h"
#include "platform/controller.h"
#include "platform/registry.h"
#include "platform/user_questions.h"
#include "repo/write_outcome.h"

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>
#include <vector>

class AddProductRepository;
class CategoryRepository;

// The one controller behind the inventory: the product list pages, the product details page, the
// product form's reload after a save and the invoice forms' product choices. It loads the whole
// product list and the category list, filters and pages the products here in the client, keeps
// the product the details page shows, and runs the confirmed activation, deactivation and
// deletion of products.
//
// Observable: every state change emits its own signal.
class InventoryController : public Controller {
    Q_OBJECT
public:
    static constexpr int pageSize = 8;
    // Every product save ends in this list: without it, the product pages send nothing.
    static inline const QString kNotOpen =
        QStringLiteral("The inventory is not open. Open Inventory and try again.");

    explicit InventoryController(QObject* parent = nullptr);
    ~InventoryController() override;

    // The registered controller, or a new one registered with `lifetime` (the desktop list and
    // the invoices register it permanently, the narrow list layouts for their page only).
    static InventoryController* findOrRegister(
        Registry::Lifetime lifetime = Registry::Lifetime::Permanent);

    // Starts the category load (visible) and the product load, without waiting for either.
    void onInit() override;

    // --- state ---
    const QList<Product>& products() const { return m_products; }
    const QList<CategoryModel>& categories() const { return m_categories; }
    bool isLoadingCategories() const { return m_isLoadingCategories; }
    QString categoryError() const { return m_categoryError; }
    bool isLoading() const { return m_isLoading; }
    // Where the product list's read stands (loadingChanged); the failure's text is errorMessage().
    LoadState listState() const { return m_listState; }
    QString errorMessage() const { return m_errorMessage; }
    std::optional<QString> selectedProductId() const { return m_selectedProductId; }
    std::optional<Product> selectedProduct() const { return m_selectedProduct; }
    bool isLoadingDetails() const { return m_isLoadingDetails; }
    QString searchQuery() const { return m_searchQuery; }
    const QSet<QString>& selectedIds() const { return m_selectedIds; }
    QString stockFilter() const { return m_stockFilter; }
    QString categoryFilter() const { return m_categoryFilter; }
    QString statusFilter() const { return m_statusFilter; }
    int currentPage() const { return m_currentPage; }
    // True when a search or any filter narrows the list.
    bool hasActiveFilters() const;

    // --- loading ---
    // Reloads the products. A failure keeps the old list and is kept in errorMessage(); it never
    // reaches the caller.
    QCoro::Task<void> fetchProducts();
    // The server's stock changed elsewhere (a sale at the till, or one that may have been
    // recorded): the list is read again when it is next shown (at once when it is shown now),
    // on the same page, with the same filters and search.
    void markStale();
    // Reloads the categories (de-duplicated by trimmed lower-case name, blank names dropped).
    // Visible: a failure empties the list and shows the "Category Error" snackbar. Silent: a
    // failure keeps the old list and shows nothing.
    QCoro::Task<void> fetchCategories(bool silent = false);

    // --- filtering and paging ---
    QList<Product> filteredProducts() const;
    QList<Product> pagedProducts() const;
    int filteredCount() const;
    int totalPages() const;

    void goTo(int page);
    void nextPage();
    void prevPage();
    void filterStock(const QString& value);
    void filterCategory(const QString& value);
    void filterStatus(const QString& value);
    void setSearch(const QString& text);

    // --- products ---
    // A product id as the number the server's paths take; none when it is not a whole number.
    static std::optional<qint64> productNumber(const QString& id);
    std::optional<Product> getProductById(const QString& id) const;
    // Numbers a read of one product about to be sent, for upsertProduct.
    quint64 numberProductRead() { return m_productReads.sendRow(); }
    // Puts a product read from the server in place of the one with the same id, or at the top.
    // With `read` (numberProductRead() before the read went out), an answer older than the list
    // or the product shown is dropped; without, the copy counts as read now. Returns whether it
    // was put in.
    bool upsertProduct(const Product& product);
    bool upsertProduct(const Product& product, quint64 read);
    // A product the server saved: its copy in place of the listed one, or, when the server's
    // answer did not describe it, the list read again for the server's own copy.
    QCoro::Task<void> putSaved(std::optional<Product> saved);
    // Takes a product the server no longer holds out of the list (and the selection).
    void removeProduct(const QString& id);
    // Selects the product for the details page and, for a whole-number id, reads it again from
    // the server into the list. Failures are silent.
    QCoro::Task<void> openProductDetails(QString id);

    // The confirmed row and details actions. While a status change or a deletion of a product
    // is on its way, neither is offered for it again: these do nothing for it.
    QCoro::Task<void> handleActivate(Product product);
    QCoro::Task<void> handleDeactivate(Product product);
    QCoro::Task<void> handleDelete(Product product);
    // Server steps of those actions.
    QCoro::Task<void> toggleStatusOnServer(QString id);
    QCoro::Task<bool> deleteProductFromServer(QString id);
    // A status change or a deletion of product `id` is on its way (changingChanged).
    bool isChanging(const QString& id) const { return m_changing.contains(id); }

    // --- selection ---
    bool isSelected(const QString& id) const { return m_selectedIds.contains(id); }
    void toggleOne(const QString& id, bool checked);
    void clearSelection();

    QList<HistoryRecord> historyFor(const QString& id) const {
        return m_historyByProduct.value(id);
    }

Q_SIGNALS:
    void productsChanged();
    void categoriesChanged();
    void loadingChanged();
    void filtersChanged();  // search, filters or page
    void selectionChanged();
    void detailsChanged();   // selected product or its loading flag
    void changingChanged();  // the products with a status change or deletion on its way

private:
    // The confirmed status change (`disable`: the state the user asked for; the server flips the
    // flag) or deletion (none). After one whose answer was lost the press reads the product
    // first: when the change is already there, nothing is asked or sent.
    QCoro::Task<void> _confirmedChange(Product product, Confirmation question,
                                       std::optional<bool> disable);
    // Sends the status change of a listed product and reads the product again once it is
    // stored; none when there is nothing to send (an id that is no number, a product not listed).
    // Both go through `press`, which tells their outcome.
    QCoro::Task<std::optional<WriteOutcome>> _toggle(QString id, ReadBackStep& press);
    // Sends the deletion; a stored one takes the product out of the list.
    QCoro::Task<WriteOutcome> _deleteOnServer(QString id, ReadBackStep& press);
    // The words of the press on the product named `name`, and its step.
    static ReadBackStep::Tells changeTells(const QString& name, std::optional<bool> disable);
    WriteStep::Write writeOf(const QString& id, bool deletion);
    void setChanging(const QString& id, bool changing);

    // The rows that pass the search and filters.
    const ProductIndex::Matches& matches() const;

    void setCatalogue(ProductCatalogue::Ref catalogue);
    // Puts `product` over the listed one with its id, or at the top.
    void placeProduct(const Product& product);
    // Takes the product out of the list alone; whether it was listed.
    bool eraseProduct(const QString& id);
    // The list changed here: `row` was replaced in place, or (-1) rows came or went.
    void productsEdited(int row = -1);
    void filtersEdited();
    void setLoading(bool loading);
    void setCategoriesLoading(bool loading);
    void _syncSelectedProductIfNeeded(const QString& id);
    void dropBusinessData();
    void onSignedIn(bool otherCompany);
    // The stale list is read again once the list page is the one shown.
    void _rereadIfShown();
    QCoro::Task<void> _rereadKeepingPlace();
    AddProductRepository* repo();
    CategoryRepository* catRepo();

    QPointer<AddProductRepository> _repo;
    QPointer<CategoryRepository> _catRepo;

    QList<Product> m_products;
    ProductIndex m_index;  // searches m_products; made with the loaded list, then kept up to date
    QList<CategoryModel> m_categories;
    bool m_isLoadingCategories = false;
    QString m_categoryError;
    bool m_isLoading = false;
    QString m_errorMessage;
    LoadState m_listState = LoadState::Idle;
    std::optional<QString> m_selectedProductId;
    std::optional<Product> m_selectedProduct;
    bool m_isLoadingDetails = false;
    QHash<QString, QList<HistoryRecord>> m_historyByProduct;
    QString m_searchQuery;
    QString m_searchLower;
    QSet<QString> m_selectedIds;
    QString m_stockFilter = QStringLiteral("all");
    QString m_categoryFilter = QStringLiteral("all");
    QString m_categoryFilterKey = QStringLiteral("all");
    QString m_statusFilter = QStringLiteral("all");
    int m_currentPage = 1;
    // Rows of m_products that pass the filters; found again on first use after a change.
    mutable std::optional<ProductIndex::Matches> m_filtered;
    // Bumped when another company signs in, so that loads of the previous one end unapplied.
    quint64 m_generation = 0;
    // The product list's and the products' reads: the newest list load wins over those sent
    // before it, and a product read after the list was sent stays as read when the list's answer
    // comes later.
    ReadOrder m_productReads;
    ReadOrder m_categoryReads;
    bool m_stale = false;      // the server's stock changed since the list was read
    QSet<QString> m_changing;  // products with a status change or deletion on its way
    // Status changes and deletions whose outcome is unknown, by product id.
    WriteDoubt m_statusDoubt;
    WriteDoubt m_deleteDoubt;
    QMetaObject::Connection m_watchingPages;  // while stale: reread once the list is shown
};
