/*
 * Keeps the list of a company's products and categories in memory, filters and pages it, and sends
 * product status changes and deletions to the server. Loads are coroutines that take a read number
 * and the session generation before they wait, and compare them afterwards so that an older answer
 * cannot replace newer data. Products sit in m_products with a matching m_index; matches() works
 * out the filtered rows on demand, and edits to products or filters drop that result. A confirmed
 * change goes through a ReadBackStep, which handles lost answers, and is followed by fresh reads.
 * A sign-in to another company empties all this before loading again.
 */
#include "controllers/inventory/inventory_controller.h"

#include "controllers/inventory/product_read_back.h"
#include "controllers/reread_before_write.h"
#include "platform/glyph_codes.h"
#include "platform/page_routes.h"
#include "platform/user_notices.h"
#include "platform/user_questions.h"
#include "repo/product/add_product_repository.h"
#include "repo/product_category/category_repository.h"
#include "services/session_events.h"
#include "utils/error_text.h"
#include "utils/paging.h"

#include <QPointer>

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;

// Listens for sign-ins as long as the controller lives; Qt drops the connection when either object
// is destroyed.
InventoryController::InventoryController(QObject* parent) : Controller(parent) {
    connect(&SessionEvents::instance(), &SessionEvents::signedIn, this,
            &InventoryController::onSignedIn);
}

InventoryController::~InventoryController() = default;

InventoryController* InventoryController::findOrRegister(Registry::Lifetime lifetime) {
    return Registry::instance().findOrPut<InventoryController>(
        [] { return new InventoryController; }, lifetime);
}

// Neither load is awaited, so both run side by side and report through their own signals. The
// repositories are resolved first so that both loads find them ready.
void InventoryController::onInit() {
    repo();
    catRepo();
    fetchCategories(false);
    fetchProducts();
}

// Resolved on demand: the pointer already held, then a registered repository, and failing both a
// new one parented to this controller. The new one is not put into the registry here.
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
    // The coroutine can outlast the controller, so self is tested after the wait before a member
    // is touched. The generation is copied now because a sign-in during the wait may advance
    // m_generation.
    QPointer<InventoryController> self(this);
    const quint64 generation = m_generation;
    // A load already on its way is waited for instead of sending another, unless a product was
    // read since this list was last read: that load's answer may be older than the product's.
    const ProductRepo::Sharing sharing = m_productReads.rowReadSinceList()
                                             ? ProductRepo::Sharing::SendNew
                                             : ProductRepo::Sharing::JoinRunning;
    // This number marks the load's place among list and row reads; it decides below whether the
    // answer is still the latest and which rows were read after it.
    const quint64 read = m_productReads.sendList();
    m_listState = LoadState::Loading;
    setLoading(true);
    // Signalled separately because setLoading(true) stays silent when a load was already running,
    // and the old error text would otherwise remain on show.
    if (!m_errorMessage.isEmpty()) {
        m_errorMessage.clear();
        Q_EMIT loadingChanged();
    }
    ProductCatalogue::Ref loaded;
    QString failure;
    try {
        // A reload asked for while another runs joins it: one request, one reading.
        loaded = co_await repo()->loadCatalogue(sharing);
    } catch (const std::exception& e) {
        failure = ErrorText::of(e);
    }
    if (!self) co_return;
    if (generation != m_generation || !m_productReads.isLastListSent(read)) {
        // Overtaken by a newer load or another company's sign-in: never shown.
        if (loaded) releaseOnWorker(std::move(loaded));
        // The loading flag and list state are left alone: they now belong to the newer load, or
        // were reset by dropBusinessData().
        co_return;
    }
    if (loaded) {
        // Products read again, or found gone, after this list was sent stay as those reads found
        // them: the list's copies are older.
        QList<std::pair<QString, std::optional<Product>>> later;
        // Must run before setCatalogue() replaces m_products, since the newer copies live only
        // there. An id that is no longer found is kept with an empty product, which means it must
        // be erased from the loaded list too.
        for (const QString& id : m_productReads.rowsReadAfter(read))
            later.append({id, getProductById(id)});
        m_productReads.showList(read);
        setCatalogue(std::move(loaded));
        for (const auto& [id, product] : later) {
            if (product)
                placeProduct(*product);
            else
                eraseProduct(id);
        }
        // The new list may be shorter and hold other rows, so page and ticked rows start afresh.
        // The product open in the details is only refreshed from the new list, not closed.
        m_currentPage = 1;
        m_filtered.reset();
        Q_EMIT filtersChanged();
        clearSelection();
        if (m_selectedProductId) _syncSelectedProductIfNeeded(*m_selectedProductId);
        m_listState = LoadState::Ready;
    } else {
        // A failed load leaves m_products and the index as they were, so the earlier list stays
        // available beside the error.
        m_errorMessage = failure;
        m_listState = LoadState::Failed;
    }
    setLoading(false);
}

// Asks for a reread as soon as the inventory page is on show: at once if it is already, otherwise
// on a later route change. Repeated calls while waiting share one subscription.
void InventoryController::markStale() {
    m_stale = true;
    if (!m_watchingPages)
        m_watchingPages = PageRoutes::get().whenChanged(this, [this] { _rereadIfShown(); });
    _rereadIfShown();
}

void InventoryController::_rereadIfShown() {
    if (!m_stale || PageRoutes::get().currentRoute() != u"/inventory"_s) return;
    // Emptying the handle while disconnecting lets the next markStale() subscribe again. When the
    // page is already showing, this removes the subscription markStale() has just made.
    disconnect(std::exchange(m_watchingPages, {}));
    _rereadKeepingPlace();
}

// The stale mark is cleared before the load, not after it, so that a markStale() arriving during
// the wait is kept and causes another reread.
QCoro::Task<void> InventoryController::_rereadKeepingPlace() {
    m_stale = false;
    QPointer<InventoryController> self(this);
    const quint64 generation = m_generation;
    const int page = m_currentPage;
    // (A load still running that began before the change was sent is not joined.)
    co_await fetchProducts();
    // After a change of company the remembered page refers to another list, so it is dropped.
    // Otherwise goTo() clamps it: a user on page 5 of a list that now has 3 pages lands on page 3.
    if (!self || generation != m_generation) co_return;
    // A load starts again at page 1: back to the page the user was on, as far as it still goes.
    if (page != m_currentPage) goTo(page);
}

// A silent load leaves the busy flag alone and shows no notice, and when it fails the categories
// already offered stay. A failed load that is not silent empties them and tells the user.
QCoro::Task<void> InventoryController::fetchCategories(bool silent) {
    QPointer<InventoryController> self(this);
    const quint64 generation = m_generation;
    const quint64 read = m_categoryReads.sendList();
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
    // The busy flag needs no reset on a generation change, because dropBusinessData() has cleared
    // it and the new session's load may have set it again.
    if (!self || generation != m_generation) co_return;
    // An answer to a read sent before the one already shown is older than it: dropped.
    if (!m_categoryReads.showList(read)) {
        if (!silent) setCategoriesLoading(false);
        co_return;
    }
    if (ok) {
        // Names are compared trimmed and in lower case, and the first one wins: "Drinks" followed
        // by " drinks " gives one entry, "Drinks". Blank names are left out.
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
            UserNotices::tell(NoticeLook::muted, u"Category Error"_s, failure);
        }
    }
    if (!silent) setCategoriesLoading(false);
}

void InventoryController::setLoading(bool loading) {
    if (m_isLoading == loading) return;
    m_isLoading = loading;
    Q_EMIT loadingChanged();
}

void InventoryController::setCategoriesLoading(bool loading) {
    if (m_isLoadingCategories == loading) return;
    m_isLoadingCategories = loading;
    Q_EMIT categoriesChanged();
}

// ---------------------------------------------------------------- filtering and paging

void InventoryController::setCatalogue(ProductCatalogue::Ref catalogue) {
    // The list shown so far is freed on a worker: at many thousand products that takes a while.
    releaseOnWorker(std::exchange(m_products, catalogue->products));
    // The index yields row numbers into m_products, so both must come from the same catalogue. A
    // cached match result from the old list would point at wrong or missing rows, hence the reset
    // that follows.
    m_index = catalogue->index;
    releaseOnWorker(std::move(catalogue));
    m_filtered.reset();
    Q_EMIT productsChanged();
}

// Brings the index in line after m_products was changed. A row of zero or more means that one
// product was replaced in place; a negative row rebuilds the whole index, which is needed after an
// insertion or removal because the rows behind it shift.
void InventoryController::productsEdited(int row) {
    if (row >= 0)
        m_index.replace(row, m_products.at(row));
    else
        m_index = ProductIndex(m_products);
    m_filtered.reset();
    Q_EMIT productsChanged();
}

void InventoryController::filtersEdited() {
    m_filtered.reset();
    Q_EMIT filtersChanged();
}

// Computes the matching rows on the first call and keeps them until m_filtered is reset. Code that
// changes the products, a filter or the search text must do that reset, or the old rows are
// served. The returned reference does not outlast the reset.
const ProductIndex::Matches& InventoryController::matches() const {
    if (!m_filtered) {
        ProductIndex::Filter filter;
        // A value that is none of these three, such as "all", leaves the stock condition unset;
        // the status filter below works the same way.
        if (m_stockFilter == "in"_L1) filter.stock = ProductIndex::InStock;
        if (m_stockFilter == "low"_L1) filter.stock = ProductIndex::LowStock;
        if (m_stockFilter == "out"_L1) filter.stock = ProductIndex::OutOfStock;
        if (m_categoryFilter != "all"_L1) filter.categoryKey = m_categoryFilterKey;
        if (m_statusFilter == "active"_L1) filter.deactivated = false;
        if (m_statusFilter == "disabled"_L1) filter.deactivated = true;
        m_filtered = m_index.matches(m_searchLower, filter);
    }
    return *m_filtered;
}

// Copies every matching product, so the cost grows with the result; pagedProducts() is the cheaper
// choice for display.
QList<Product> InventoryController::filteredProducts() const {
    const std::vector<int> rows = matches().all();
    QList<Product> out;
    out.reserve(qsizetype(rows.size()));
    for (int row : rows) out.append(m_products[row]);
    return out;
}

// Pages count from 1, so page 1 starts at match 0 and page 3 at match 2 * pageSize.
QList<Product> InventoryController::pagedProducts() const {
    // Only the page's rows are taken from the matches, however many there are.
    const std::vector<int> rows = matches().rows(qsizetype(m_currentPage - 1) * pageSize, pageSize);
    QList<Product> out;
    out.reserve(qsizetype(rows.size()));
    for (int row : rows) out.append(m_products[row]);
    return out;
}

int InventoryController::filteredCount() const {
    return int(matches().count());
}

// Counts the pages of the filtered rows, not of the whole list, so the result changes with filters
// and search.
int InventoryController::totalPages() const {
    return Paging::count(filteredCount(), pageSize);
}

bool InventoryController::hasActiveFilters() const {
    return !m_searchQuery.isEmpty() || m_stockFilter != "all"_L1 || m_categoryFilter != "all"_L1 ||
           m_statusFilter != "all"_L1;
}

// Out-of-range pages are clamped, which lets nextPage() and prevPage() add or subtract without
// checks. std::clamp requires totalPages() to be at least 1. Ticked rows do not carry over to
// another page.
void InventoryController::goTo(int page) {
    m_currentPage = std::clamp(page, 1, totalPages());
    Q_EMIT filtersChanged();
    clearSelection();
}

void InventoryController::nextPage() {
    goTo(m_currentPage + 1);
}

void InventoryController::prevPage() {
    goTo(m_currentPage - 1);
}

void InventoryController::filterStock(const QString& value) {
    m_stockFilter = value;
    m_currentPage = 1;
    clearSelection();
    filtersEdited();
}

// The value is kept as given for the "all" test, while the key used for matching is lower-cased
// and trimmed: " Soft Drinks" is matched as "soft drinks".
void InventoryController::filterCategory(const QString& value) {
    m_categoryFilter = value;
    m_categoryFilterKey = value.toLower().trimmed();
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

// The matches are recomputed only when the trimmed text differs: going from "milk" to "milk "
// keeps the cached rows, yet still returns to page 1 and signals.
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
}

// ---------------------------------------------------------------- products

std::optional<Product> InventoryController::getProductById(const QString& id) const {
    // A linear scan that returns a copy, so callers may hold the result across a wait while the
    // list is replaced.
    for (const Product& product : m_products)
        if (product.id == id) return product;
    return std::nullopt;
}

// Takes a new read number on the spot, so the given product counts as the latest known copy and
// outranks reads sent earlier.
bool InventoryController::upsertProduct(const Product& product) {
    return upsertProduct(product, m_productReads.sendRow());
}

// Returns false and changes nothing when a newer copy of this product is already shown; read must
// be the number taken before the request was sent.
bool InventoryController::upsertProduct(const Product& product, quint64 read) {
    if (!m_productReads.showRow(product.id, read)) return false;
    placeProduct(product);
    _syncSelectedProductIfNeeded(product.id);
    return true;
}

// Only ids that are whole numbers can be sent to the server: "42" gives 42, while "abc" or an
// empty id gives none and the callers then send no request.
std::optional<qint64> InventoryController::productNumber(const QString& id) {
    bool ok = false;
    const qint64 value = id.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return value;
}

// When the save brought no product back, the whole list is read again to pick up the change.
QCoro::Task<void> InventoryController::putSaved(std::optional<Product> saved) {
    if (saved)
        upsertProduct(*saved);
    else
        co_await fetchProducts();
}

// An unknown product goes to the front, which shifts every row and so rebuilds the index. A known
// one keeps its row, and only its index entry is renewed.
void InventoryController::placeProduct(const Product& product) {
    const auto it = std::find_if(m_products.cbegin(), m_products.cend(),
                                 [&](const Product& p) { return p.id == product.id; });
    if (it == m_products.cend()) {
        m_products.prepend(product);
        productsEdited();
    } else {
        const int row = int(it - m_products.cbegin());
        m_products[row] = product;
        productsEdited(row);
    }
}

// If the product has left the list, the shown copy becomes empty while its id stays selected.
void InventoryController::_syncSelectedProductIfNeeded(const QString& id) {
    if (m_selectedProductId != id) return;
    m_selectedProduct = getProductById(id);
    Q_EMIT detailsChanged();
}

// Shows the list's copy at once, then replaces it with the server's. The answer goes into the list
// even if another product was opened meanwhile, but reaches the details only while this id is
// still selected.
QCoro::Task<void> InventoryController::openProductDetails(QString id) {
    QPointer<InventoryController> self(this);
    m_selectedProductId = id;
    m_selectedProduct = getProductById(id);
    Q_EMIT detailsChanged();
    const auto number = productNumber(id);
    if (!number) co_return;

    m_isLoadingDetails = true;
    Q_EMIT detailsChanged();
    const quint64 generation = m_generation;
    // Taken before the request, so a change placed during the wait ranks as newer and this answer
    // is then refused by upsertProduct().
    const quint64 read = m_productReads.sendRow();
    std::optional<Product> fresh;
    try {
        fresh = co_await repo()->fetchProductDetails(*number);
    } catch (const std::exception&) {
        // A failed read is not reported; the list's copy simply stays on show.
        fresh.reset();
    }
    if (!self) co_return;
    // Only while this product is still the one on show (a later opening wins), and only when no
    // newer copy is shown already.
    if (fresh && generation == m_generation && upsertProduct(*fresh, read) &&
        m_selectedProductId == id)
        m_selectedProduct = *fresh;
    m_isLoadingDetails = false;
    Q_EMIT detailsChanged();
}

QCoro::Task<void> InventoryController::handleActivate(Product product) {
    return _confirmedChange(
        std::move(product),
        Confirmation::positive(MaterialGlyph::checkCircleOutline, u"Activate"_s,
                               u"Are you sure you want to activate this product?"_s, u"Activate"_s),
        /*disable=*/false);
}

QCoro::Task<void> InventoryController::handleDeactivate(Product product) {
    return _confirmedChange(std::move(product),
                            Confirmation::destructive(
                                KitIcons::Glyph::block, u"Disable"_s,
                                u"Are you sure you want to disable this product?"_s, u"Disable"_s),
                            /*disable=*/true);
}

QCoro::Task<void> InventoryController::handleDelete(Product product) {
    return _confirmedChange(
        std::move(product),
        Confirmation::destructive(KitIcons::Glyph::deleteOutline, u"Delete"_s,
                                  u"Are you sure you want to delete this product?"_s, u"Delete"_s),
        /*disable=*/std::nullopt);
}

// The disable argument has three states: true disables, false activates, and none deletes. The
// steps are a check of any earlier change in doubt, the question, the write, then fresh reads,
// with the product marked as changing during the check and from the write to the end.
QCoro::Task<void> InventoryController::_confirmedChange(Product product, Confirmation question,
                                                        std::optional<bool> disable) {
    // A change already on its way is not offered again: a second flip would undo the first.
    if (isChanging(product.id)) co_return;
    QPointer<InventoryController> self(this);
    const QString id = product.id;
    const bool deletion = !disable;
    // A product as the notices name it.
    const QString name = product.itemName.trimmed();
    ReadBackStep press(writeOf(id, deletion),
                       changeTells(name.isEmpty() ? u"The product"_s : name, disable));
    if ((deletion ? m_deleteDoubt : m_statusDoubt).holds(id)) {
        // The change before this one may have been made, and a second flip would undo it; a
        // deletion may have been carried out: the product read again tells first (gone, a
        // deletion was).
        setChanging(id, true);
        // For a status change the earlier write counts as done when the product already has the
        // wanted state: with disable true, isDeactivated must be true. For a deletion the test is
        // false for a product that still exists, and only its absence counts as done.
        const ReadBackStep::Reading<Product> reading = ProductReadBack::of(
            repo(), this, id,
            [disable](const Product& p) { return disable && p.isDeactivated == *disable; },
            /*goneIsDone=*/deletion);
        const ReadBackStep::Found found = co_await press.readFirst(reading);
        if (!self) co_return;
        setChanging(id, false);
        // Only a clear "not done" leads on to the question; in the other cases pressing on could
        // repeat or undo a change.
        if (found != ReadBackStep::Found::NotDone) co_return;
    }
    // The product is not marked as changing while the question is open, so another change may
    // start meanwhile; that is why isChanging() is asked again afterwards.
    const bool confirmed = co_await UserQuestions::get().confirm(std::move(question));
    if (!self || !confirmed || isChanging(id)) co_return;
    setChanging(id, true);
    if (deletion) {
        const WriteOutcome outcome = co_await _deleteOnServer(id, press);
        if (!self) co_return;
        if (outcome.isStored())
            UserNotices::tell(NoticeLook::deleted, u"Deleted"_s,
                              product.itemName + u" deleted successfully"_s);
        else if (!outcome.isUnknown())
            UserNotices::tell(NoticeLook::deleteFailed, u"Error"_s, u"Failed to delete product"_s);
        // Never sent again unasked: after a lost answer the next press reads the product first.
        // The list shows what the server holds meanwhile, and after a request that went out and
        // failed (the product may be gone already, deleted on another computer).
        if (outcome.isUnknown() || (outcome.isNotStored() && productNumber(id)))
            co_await fetchProducts();
    } else {
        co_await _toggle(id, press);
        if (!self) co_return;
        // The list and the product as the server holds them now, whatever the toggle's outcome.
        co_await fetchProducts();
        if (!self) co_return;
        co_await openProductDetails(id);
    }
    if (!self) co_return;
    // Cleared only after the reloads, so the product stays locked until the list had its chance to
    // show the new state.
    setChanging(id, false);
}

ReadBackStep::Tells InventoryController::changeTells(const QString& name,
                                                     std::optional<bool> disable) {
    // The order of the tests matters: disable is dereferenced only once it is known to hold a
    // value.
    const QString state = !disable ? u"deleted"_s : *disable ? u"disabled"_s : u"activated"_s;
    ReadBackStep::Tells tells{
        .done = disable ? Notice{NoticeLook::savedBrief, u"Product"_s, {}}
                        : Notice{NoticeLook::deleted, u"Deleted"_s, {}},
        .failed = Notice::error({}),
        .earlier = disable ? u"change"_s : u"deletion"_s,
        .notRead =
            u"%1 could not be read again, so nothing was sent. Please try again."_s.arg(name),
        .found = disable ? u"%1 is %2 already: your earlier change had been stored. Nothing was "
                           "sent again."_s.arg(name, state)
                         : u"%1 had been deleted already: your earlier deletion was carried out. "
                           "Nothing was sent again."_s.arg(name),
        .gone = RereadBeforeWrite::goneText(u"product"_s),
        .unknown =
            u"No answer came through; %1 may have been %2. The next press checks it first "
            "and sends nothing if it was."_s.arg(name, state)};
    // The changed pill tells a stored change; a deletion's failure is told in its own look.
    if (disable)
        tells.notStored = [name, state](const WriteOutcome& o) {
            return u"%1 was not %2: %3"_s.arg(name, state, o.reason());
        };
    return tells;
}

// Status changes and deletions keep separate doubts, each by product id, so a lost answer to a
// deletion does not make the next activation read first. _confirmedChange() asks the same two
// members.
WriteStep::Write InventoryController::writeOf(const QString& id, bool deletion) {
    return {.kind = WritesOnTheirWay::Kind::Product,
            .owner = this,
            .told = {u"the product"_s, deletion ? u"deleted"_s : u"changed"_s},
            .doubt = deletion ? &m_deleteDoubt : &m_statusDoubt,
            .doubtKey = id};
}

// Returns without a signal when the id is already in the wanted state, so changingChanged means
// the set really changed.
void InventoryController::setChanging(const QString& id, bool changing) {
    if (changing == m_changing.contains(id)) return;
    if (changing)
        m_changing.insert(id);
    else
        m_changing.remove(id);
    Q_EMIT changingChanged();
}

// Flips the status without a question, a busy mark or a first read; writeOf() still ties the write
// to m_statusDoubt.
QCoro::Task<void> InventoryController::toggleStatusOnServer(QString id) {
    // A failure is not told here: the reload that follows shows the product as the server holds
    // it.
    ReadBackStep untold(writeOf(id, /*deletion=*/false), {});
    co_await _toggle(std::move(id), untold);
}

// Returns none when nothing was sent, because the id is not a number or the product is not in the
// list. The request names only the product, not the wanted state, so sending it twice would flip
// the status back. The press belongs to the caller, which must await this task to keep it alive.
QCoro::Task<std::optional<WriteOutcome>> InventoryController::_toggle(QString id,
                                                                      ReadBackStep& press) {
    QPointer<InventoryController> self(this);
    const auto number = productNumber(id);
    const std::optional<Product> product = number ? getProductById(id) : std::nullopt;
    if (!product) co_return std::nullopt;
    press.setTold({u"the status of %1"_s.arg(product->itemName), u"changed"_s});
    const WriteOutcome outcome = co_await press.run(repo()->toggleProductStatus(*number));
    press.end();
    if (!self || !outcome.isStored()) co_return outcome;
    // Numbered after the change was stored, so this read outranks any sent earlier. If it fails,
    // the write's outcome is returned unchanged.
    const quint64 read = m_productReads.sendRow();
    try {
        const auto fresh = co_await repo()->fetchProductDetails(*number);
        if (self && fresh) upsertProduct(*fresh, read);
    } catch (const std::exception&) {
    }
    co_return outcome;
}

// False covers an unknown outcome as well as a failure, so it does not prove that the product
// still exists.
QCoro::Task<bool> InventoryController::deleteProductFromServer(QString id) {
    ReadBackStep untold(writeOf(id, /*deletion=*/true), {});
    const WriteOutcome outcome = co_await _deleteOnServer(std::move(id), untold);
    co_return outcome.isStored();
}

// The product need not be in the list: its name only serves the messages, and a neutral wording
// replaces a missing or blank one.
QCoro::Task<WriteOutcome> InventoryController::_deleteOnServer(QString id, ReadBackStep& press) {
    QPointer<InventoryController> self(this);
    const auto number = productNumber(id);
    if (!number) co_return WriteOutcome::notSent(u"Invalid product id"_s);
    const std::optional<Product> product = getProductById(id);
    const QString name = product ? product->itemName.trimmed() : QString();
    press.setTold({name.isEmpty() ? u"the product"_s : name, u"deleted"_s});
    const WriteResult<bool> written = co_await press.run(repo()->deleteItemOnServer(*number));
    press.end();
    if (!self) co_return written.outcome;
    // The request can go through and still answer false, meaning no deletion; that is turned into
    // a failure so the row stays. The value is read only for a stored outcome.
    if (written.outcome.isStored() && !*written.value)
        co_return WriteOutcome::notSent(u"Failed to delete product"_s);
    if (written.outcome.isStored()) removeProduct(id);
    co_return written.outcome;
}

// Walks from the end so that a removal does not shift rows still to be visited: with the id at
// rows 1 and 2, row 2 goes first and row 1 keeps its place. Without a match there is neither an
// index rebuild nor a signal.
bool InventoryController::eraseProduct(const QString& id) {
    const qsizetype before = m_products.size();
    for (qsizetype i = m_products.size() - 1; i >= 0; --i) {
        if (m_products[i].id != id) continue;
        m_products.removeAt(i);
    }
    if (m_products.size() == before) return false;
    productsEdited();
    return true;
}

void InventoryController::removeProduct(const QString& id) {
    // Known gone now: a list read sent before this leaves it out when it answers.
    m_productReads.showRow(id, m_productReads.sendRow());
    // eraseProduct() stands first so that it runs in every case; the other tests only decide
    // whether selection or details still need tidying for a product that was not in the list.
    if (!eraseProduct(id) && !m_selectedIds.contains(id) && m_selectedProductId != id) return;
    m_selectedIds.remove(id);
    // The page may have lost its last row: the list then shows the new last page.
    if (m_currentPage > totalPages()) {
        m_currentPage = totalPages();
        Q_EMIT filtersChanged();
    }
    if (m_selectedProductId == id) {
        m_selectedProductId.reset();
        m_selectedProduct.reset();
        Q_EMIT detailsChanged();
    }
}

// ---------------------------------------------------------------- selection

void InventoryController::toggleOne(const QString& id, bool checked) {
    if (checked)
        m_selectedIds.insert(id);
    else
        m_selectedIds.remove(id);
    Q_EMIT selectionChanged();
}

// Quiet when nothing is ticked, so the paging and filter methods can call it freely without
// causing needless updates.
void InventoryController::clearSelection() {
    if (m_selectedIds.isEmpty()) return;
    m_selectedIds.clear();
    Q_EMIT selectionChanged();
}

// ---------------------------------------------------------------- sessions

void InventoryController::dropBusinessData() {
    ++m_generation;  // loads still running belong to the previous session
    m_categories.clear();
    m_categoryError.clear();
    m_errorMessage.clear();
    m_listState = LoadState::Idle;
    // The busy flags must be cleared here, because list and category loads of the old generation
    // return without touching them.
    m_isLoading = false;
    m_isLoadingCategories = false;
    m_isLoadingDetails = false;
    m_selectedProductId.reset();
    m_selectedProduct.reset();
    m_historyByProduct.clear();
    m_selectedIds.clear();
    m_changing.clear();
    // The doubts are keyed by product id, and those ids belong to the session being left; the
    // marks of running changes go for the same reason.
    m_statusDoubt.forgetAll();
    m_deleteDoubt.forgetAll();
    m_searchQuery.clear();
    m_searchLower.clear();
    m_stockFilter = m_categoryFilter = m_categoryFilterKey = m_statusFilter = u"all"_s;
    releaseOnWorker(std::exchange(m_products, {}));
    m_index = ProductIndex();
    m_currentPage = 1;
    m_filtered.reset();
    // Signals come only after all fields are reset, so a listener that reads several of them does
    // not see a mix of old and new data.
    Q_EMIT productsChanged();
    Q_EMIT categoriesChanged();
    Q_EMIT loadingChanged();
    Q_EMIT filtersChanged();
    Q_EMIT selectionChanged();
    Q_EMIT detailsChanged();
    Q_EMIT changingChanged();
}

// The drop has to come before the loads: it advances m_generation, and loads started earlier would
// have their answers discarded. On a sign-in to the same company the present data stays until the
// new answers arrive.
void InventoryController::onSignedIn(bool otherCompany) {
    if (otherCompany) dropBusinessData();
    fetchCategories(false);
    fetchProducts();
}
