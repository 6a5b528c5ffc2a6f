#include "controllers/inventory/inventory_controller.h"

#include "platform/widgets/snackbar.h"
#include "repo/product/add_product_repository.h"
#include "repo/product_category/category_repository.h"
#include "services/session_events.h"
#include "utils/error_text.h"
#include "views/inventory/widgets/product_confirmations.h"

#include <QPointer>

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;

namespace {
std::optional<qint64> idNumber(const QString& id) {
    bool ok = false;
    const qint64 value = id.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return value;
}

QString stockKey(const std::optional<QString>& status) {
    return status.value_or(QString()).toLower().replace(u'_', u' ').trimmed();
}
}  // namespace

InventoryController::InventoryController(QObject* parent) : Controller(parent) {
    connect(&SessionEvents::instance(), &SessionEvents::signedIn, this, &InventoryController::onSignedIn);
}

InventoryController::~InventoryController() = default;

InventoryController* InventoryController::findOrRegister(Registry::Lifetime lifetime) {
    return Registry::instance().findOrPut<InventoryController>([] { return new InventoryController; }, lifetime);
}

void InventoryController::onInit() {
    repo();
    catRepo();
    fetchCategories(false);
    fetchProducts();
}

AddProductRepository* InventoryController::repo() {
    if (!_repo) _repo = Registry::instance().find<AddProductRepository>();
    if (!_repo) _repo = new AddProductRepository(this);
    return _repo;
}

CategoryRepository* InventoryController::catRepo() {
    if (!_catRepo) _catRepo = Registry::instance().find<CategoryRepository>();
    if (!_catRepo) _catRepo = new CategoryRepository(this);
    return _catRepo;
}

// ---------------------------------------------------------------- loading

QCoro::Task<void> InventoryController::fetchProducts() {
    QPointer<InventoryController> self(this);
    const quint64 generation = m_generation;
    setLoading(true);
    if (!m_errorMessage.isEmpty()) {
        m_errorMessage.clear();
        Q_EMIT loadingChanged();
        Q_EMIT changed();
    }
    QList<Product> loaded;
    QString failure;
    bool ok = false;
    try {
        loaded = co_await repo()->getAllProducts();
        ok = true;
    } catch (const std::exception& e) {
        failure = ErrorText::of(e);
    }
    if (!self || generation != m_generation) co_return;
    if (ok) {
        setProducts(std::move(loaded));
        m_currentPage = 1;
        m_filtered.reset();
        Q_EMIT filtersChanged();
        clearSelection();
        if (m_selectedProductId) _syncSelectedProductIfNeeded(*m_selectedProductId);
    } else {
        m_errorMessage = failure;
    }
    setLoading(false);
}

QCoro::Task<void> InventoryController::fetchCategories(bool silent) {
    QPointer<InventoryController> self(this);
    const quint64 generation = m_generation;
    if (!silent) setCategoriesLoading(true);
    m_categoryError.clear();
    QList<CategoryModel> loaded;
    QString failure;
    bool ok = false;
    try {
        loaded = co_await catRepo()->loadCategories();
        ok = true;
    } catch (const std::exception& e) {
        failure = ErrorText::of(e);
    }
    if (!self || generation != m_generation) co_return;
    if (ok) {
        QList<CategoryModel> unique;
        QSet<QString> seen;
        for (const CategoryModel& category : loaded) {
            const QString key = category.name.trimmed().toLower();
            if (key.isEmpty() || seen.contains(key)) continue;
            seen.insert(key);
            unique.append(category);
        }
        m_categories = std::move(unique);
        Q_EMIT categoriesChanged();
    } else {
        m_categoryError = failure;
        if (!silent) {
            m_categories.clear();
            Q_EMIT categoriesChanged();
            Snackbar::show({.title = u"Category Error"_s,
                            .message = failure,
                            .background = QColor(0x9E, 0x9E, 0x9E, 0x33),
                            .foreground = QColor::fromRgba(0xFF101828),
                            .icon = {},
                            .durationMs = 3000});
        }
    }
    if (!silent) setCategoriesLoading(false);
    Q_EMIT changed();
}

void InventoryController::setLoading(bool loading) {
    if (m_isLoading == loading) return;
    m_isLoading = loading;
    Q_EMIT loadingChanged();
    Q_EMIT changed();
}

void InventoryController::setCategoriesLoading(bool loading) {
    if (m_isLoadingCategories == loading) return;
    m_isLoadingCategories = loading;
    Q_EMIT categoriesChanged();
    Q_EMIT changed();
}

// ---------------------------------------------------------------- filtering and paging

void InventoryController::setProducts(QList<Product> products) {
    m_products = std::move(products);
    productsEdited();
}

void InventoryController::rebuildIndex() {
    const qsizetype n = m_products.size();
    m_haystack.clear();
    m_starts.assign(size_t(n) + 1, 0);
    m_rowKeys.assign(size_t(n), RowKeys{});
    m_categoryNumbers.clear();
    qsizetype room = 0;
    for (const Product& p : std::as_const(m_products))
        room += p.itemName.size() + p.barcode.value_or(QString()).size() + p.category.size() + 3;
    m_haystack.reserve(room);
    for (qsizetype i = 0; i < n; ++i) {
        const Product& p = m_products[i];
        m_starts[size_t(i)] = m_haystack.size();
        m_haystack += p.itemName.toLower();
        m_haystack += kSeparator;
        m_haystack += p.barcode.value_or(QString()).toLower();
        m_haystack += kSeparator;
        m_haystack += p.category.toLower();
        m_haystack += kSeparator;

        RowKeys& keys = m_rowKeys[size_t(i)];
        const QString stock = stockKey(p.productStatus);
        if (stock.contains("in-stock"_L1) || stock.contains("in stock"_L1)) keys.stock |= InStock;
        if (stock.contains("low"_L1)) keys.stock |= LowStock;
        if (stock.contains("out"_L1)) keys.stock |= OutOfStock;
        keys.deactivated = p.isDeactivated;
        const QString categoryKey = p.category.toLower().trimmed();
        auto it = m_categoryNumbers.constFind(categoryKey);
        if (it == m_categoryNumbers.constEnd()) it = m_categoryNumbers.insert(categoryKey, int(m_categoryNumbers.size()));
        keys.category = it.value();
    }
    m_starts[size_t(n)] = m_haystack.size();
    m_categoryFilterNumber = m_categoryNumbers.value(m_categoryFilterKey, -1);
}

void InventoryController::productsEdited() {
    rebuildIndex();
    m_filtered.reset();
    Q_EMIT productsChanged();
    Q_EMIT changed();
}

void InventoryController::filtersEdited() {
    m_filtered.reset();
    Q_EMIT filtersChanged();
    Q_EMIT changed();
}

bool InventoryController::passesFilters(int row) const {
    const RowKeys& keys = m_rowKeys[size_t(row)];
    if (m_stockFilter == "in"_L1) {
        if (!(keys.stock & InStock)) return false;
    } else if (m_stockFilter == "low"_L1) {
        if (!(keys.stock & LowStock)) return false;
    } else if (m_stockFilter == "out"_L1) {
        if (!(keys.stock & OutOfStock)) return false;
    }
    if (m_categoryFilter != "all"_L1 && keys.category != m_categoryFilterNumber) return false;
    if (m_statusFilter == "active"_L1) return !keys.deactivated;
    if (m_statusFilter == "disabled"_L1) return keys.deactivated;
    return true;
}

// The products whose name, barcode or category holds the search text, in list order: one pass
// over the whole buffer, skipping to the next product after each hit.
void InventoryController::collectSearchMatches(std::vector<int>& rows) const {
    const QStringView haystack(m_haystack);
    const QStringView needle(m_searchLower);
    const int n = int(m_products.size());
    int row = 0;
    qsizetype from = 0;
    while (row < n) {
        const qsizetype at = haystack.indexOf(needle, from);
        if (at < 0) break;
        // The product that holds the hit: the last one starting at or before it.
        while (row + 1 <= n && m_starts[size_t(row) + 1] <= at) ++row;
        if (row >= n) break;
        rows.push_back(row);
        ++row;
        from = m_starts[size_t(row)];
    }
}

const std::vector<int>& InventoryController::filteredRows() const {
    if (!m_filtered) {
        std::vector<int> rows;
        const int n = int(m_products.size());
        rows.reserve(size_t(n));
        if (m_searchLower.isEmpty()) {
            for (int i = 0; i < n; ++i) rows.push_back(i);
        } else if (!m_searchLower.contains(kSeparator)) {
            collectSearchMatches(rows);
        } else {
            for (int i = 0; i < n; ++i)
                if (matchSearch(m_products[i])) rows.push_back(i);
        }
        rows.erase(std::remove_if(rows.begin(), rows.end(), [this](int row) { return !passesFilters(row); }),
                   rows.end());
        m_filtered = std::move(rows);
    }
    return *m_filtered;
}

bool InventoryController::matchSearch(const Product& product) const {
    if (m_searchLower.isEmpty()) return true;
    return product.itemName.toLower().contains(m_searchLower) ||
           product.barcode.value_or(QString()).toLower().contains(m_searchLower) ||
           product.category.toLower().contains(m_searchLower);
}

bool InventoryController::_matchStock(const Product& product) const {
    const QString t = stockKey(product.productStatus);
    if (m_stockFilter == "in"_L1) return t.contains("in-stock"_L1) || t.contains("in stock"_L1);
    if (m_stockFilter == "low"_L1) return t.contains("low"_L1);
    if (m_stockFilter == "out"_L1) return t.contains("out"_L1);
    return true;
}

bool InventoryController::_matchCategory(const Product& product) const {
    if (m_categoryFilter == "all"_L1) return true;
    return product.category.toLower().trimmed() == m_categoryFilterKey;
}

bool InventoryController::_matchStatus(const Product& product) const {
    if (m_statusFilter == "active"_L1) return !product.isDeactivated;
    if (m_statusFilter == "disabled"_L1) return product.isDeactivated;
    return true;
}

QList<Product> InventoryController::filteredProducts() const {
    const auto& rows = filteredRows();
    QList<Product> out;
    out.reserve(qsizetype(rows.size()));
    for (int row : rows) out.append(m_products[row]);
    return out;
}

QList<Product> InventoryController::pagedProducts() const {
    const auto& rows = filteredRows();
    const qsizetype start = qsizetype(m_currentPage - 1) * pageSize;
    const qsizetype count = qsizetype(rows.size());
    QList<Product> out;
    if (start < 0 || start >= count) return out;
    const qsizetype end = std::min(start + pageSize, count);
    out.reserve(end - start);
    for (qsizetype i = start; i < end; ++i) out.append(m_products[rows[size_t(i)]]);
    return out;
}

int InventoryController::filteredCount() const { return int(filteredRows().size()); }

int InventoryController::totalPages() const {
    const qint64 pages = (qint64(filteredCount()) + pageSize - 1) / pageSize;
    return int(std::clamp<qint64>(pages, 1, kMaxPages));
}

bool InventoryController::hasActiveFilters() const {
    return !m_searchQuery.isEmpty() || m_stockFilter != "all"_L1 || m_categoryFilter != "all"_L1 ||
           m_statusFilter != "all"_L1;
}

void InventoryController::goTo(int page) {
    m_currentPage = std::clamp(page, 1, totalPages());
    Q_EMIT filtersChanged();
    clearSelection();
    Q_EMIT changed();
}

void InventoryController::nextPage() { goTo(m_currentPage + 1); }

void InventoryController::prevPage() { goTo(m_currentPage - 1); }

void InventoryController::filterStock(const QString& value) {
    m_stockFilter = value;
    m_currentPage = 1;
    clearSelection();
    filtersEdited();
}

void InventoryController::filterCategory(const QString& value) {
    m_categoryFilter = value;
    m_categoryFilterKey = value.toLower().trimmed();
    m_categoryFilterNumber = m_categoryNumbers.value(m_categoryFilterKey, -1);
    m_currentPage = 1;
    clearSelection();
    filtersEdited();
}

void InventoryController::filterStatus(const QString& value) {
    m_statusFilter = value;
    m_currentPage = 1;
    clearSelection();
    filtersEdited();
}

void InventoryController::setSearch(const QString& text) {
    const QString trimmed = text.trimmed();
    const bool sameQuery = trimmed == m_searchQuery;
    m_searchQuery = trimmed;
    m_currentPage = 1;
    if (!sameQuery) {
        m_searchLower = trimmed.toLower();
        m_filtered.reset();
    }
    Q_EMIT filtersChanged();
    Q_EMIT changed();
}

// ---------------------------------------------------------------- products

std::optional<Product> InventoryController::getProductById(const QString& id) const {
    for (const Product& product : m_products)
        if (product.id == id) return product;
    return std::nullopt;
}

void InventoryController::upsertProduct(const Product& product) {
    auto it = std::find_if(m_products.begin(), m_products.end(), [&](const Product& p) { return p.id == product.id; });
    if (it == m_products.end())
        m_products.prepend(product);
    else
        *it = product;
    productsEdited();
    _syncSelectedProductIfNeeded(product.id);
}

void InventoryController::_syncSelectedProductIfNeeded(const QString& id) {
    if (m_selectedProductId != id) return;
    m_selectedProduct = getProductById(id);
    Q_EMIT detailsChanged();
    Q_EMIT changed();
}

QCoro::Task<void> InventoryController::openProductDetails(QString id) {
    QPointer<InventoryController> self(this);
    m_selectedProductId = id;
    m_selectedProduct = getProductById(id);
    Q_EMIT detailsChanged();
    Q_EMIT changed();
    const auto number = idNumber(id);
    if (!number) co_return;

    m_isLoadingDetails = true;
    Q_EMIT detailsChanged();
    const quint64 generation = m_generation;
    std::optional<Product> fresh;
    try {
        fresh = co_await repo()->fetchProductDetails(*number);
    } catch (const std::exception&) {
        fresh.reset();
    }
    if (!self) co_return;
    if (fresh && generation == m_generation) {
        upsertProduct(*fresh);
        // Only while this product is still the one on show: a later opening wins.
        if (m_selectedProductId == id) m_selectedProduct = *fresh;
    }
    m_isLoadingDetails = false;
    Q_EMIT detailsChanged();
    Q_EMIT changed();
}

QCoro::Task<void> InventoryController::handleActivate(Product product) {
    QPointer<InventoryController> self(this);
    const bool confirmed = co_await confirmActivate();
    if (!self || !confirmed) co_return;
    co_await toggleStatusOnServer(product.id);
    if (!self) co_return;
    co_await fetchProducts();
    if (!self) co_return;
    co_await openProductDetails(product.id);
}

QCoro::Task<void> InventoryController::handleDeactivate(Product product) {
    QPointer<InventoryController> self(this);
    const bool confirmed = co_await confirmDeactivate();
    if (!self || !confirmed) co_return;
    co_await toggleStatusOnServer(product.id);
    if (!self) co_return;
    co_await fetchProducts();
    if (!self) co_return;
    co_await openProductDetails(product.id);
}

QCoro::Task<void> InventoryController::handleDelete(Product product) {
    QPointer<InventoryController> self(this);
    const bool confirmed = co_await confirmDelete();
    if (!self || !confirmed) co_return;
    const bool deleted = co_await deleteProductFromServer(product.id);
    if (!self) co_return;
    if (deleted) {
        Snackbar::show({.title = u"Deleted"_s,
                        .message = product.itemName + u" deleted successfully"_s,
                        .background = QColor::fromRgba(0xFFFFEBEE),
                        .foreground = QColor::fromRgba(0xFFC62828),
                        .icon = {},
                        .durationMs = 3000});
    } else {
        Snackbar::show({.title = u"Error"_s,
                        .message = u"Failed to delete product"_s,
                        .background = QColor::fromRgba(0xFFF44336),
                        .foreground = Qt::white,
                        .icon = {},
                        .durationMs = 3000});
    }
}

QCoro::Task<void> InventoryController::toggleStatusOnServer(QString id) {
    QPointer<InventoryController> self(this);
    const auto number = idNumber(id);
    if (!number || !getProductById(id)) co_return;
    try {
        co_await repo()->toggleProductStatus(*number);
        if (!self) co_return;
        const auto fresh = co_await repo()->fetchProductDetails(*number);
        if (self && fresh) upsertProduct(*fresh);
    } catch (const std::exception&) {
        // The reload that follows shows the product as the server holds it.
    }
}

QCoro::Task<bool> InventoryController::deleteProductFromServer(QString id) {
    QPointer<InventoryController> self(this);
    const auto number = idNumber(id);
    if (!number) co_return false;
    bool deleted = false;
    try {
        deleted = co_await repo()->deleteItemOnServer(*number);
    } catch (const std::exception&) {
        deleted = false;
    }
    if (!self || !deleted) co_return false;

    for (qsizetype i = m_products.size() - 1; i >= 0; --i) {
        if (m_products[i].id != id) continue;
        m_products.removeAt(i);
    }
    m_selectedIds.remove(id);
    productsEdited();
    if (m_selectedProductId == id) {
        m_selectedProductId.reset();
        m_selectedProduct.reset();
        Q_EMIT detailsChanged();
        Q_EMIT changed();
    }
    co_return true;
}

// ---------------------------------------------------------------- selection

void InventoryController::toggleOne(const QString& id, bool checked) {
    if (checked)
        m_selectedIds.insert(id);
    else
        m_selectedIds.remove(id);
    Q_EMIT selectionChanged();
    Q_EMIT changed();
}

void InventoryController::clearSelection() {
    if (m_selectedIds.isEmpty()) return;
    m_selectedIds.clear();
    Q_EMIT selectionChanged();
    Q_EMIT changed();
}

// ---------------------------------------------------------------- sessions

void InventoryController::dropBusinessData() {
    ++m_generation;  // loads still running belong to the previous session
    m_products.clear();
    m_categories.clear();
    m_categoryError.clear();
    m_errorMessage.clear();
    m_isLoading = false;
    m_isLoadingCategories = false;
    m_isLoadingDetails = false;
    m_selectedProductId.reset();
    m_selectedProduct.reset();
    m_historyByProduct.clear();
    m_selectedIds.clear();
    m_searchQuery.clear();
    m_searchLower.clear();
    m_stockFilter = m_categoryFilter = m_categoryFilterKey = m_statusFilter = u"all"_s;
    rebuildIndex();
    m_currentPage = 1;
    m_filtered.reset();
    Q_EMIT productsChanged();
    Q_EMIT categoriesChanged();
    Q_EMIT loadingChanged();
    Q_EMIT filtersChanged();
    Q_EMIT selectionChanged();
    Q_EMIT detailsChanged();
    Q_EMIT changed();
}

void InventoryController::onSignedIn(bool otherCompany) {
    if (otherCompany) dropBusinessData();
    fetchCategories(false);
    fetchProducts();
}
