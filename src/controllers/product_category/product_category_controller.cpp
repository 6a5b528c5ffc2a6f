/*
 * Keeps the product categories in step with the server while reads and changes overlap. Row and
 * list reads take a number from m_listReads as they go out, and that order decides whether an
 * answer may replace what m_categories already shows. Creations, updates, status changes and
 * deletions share one busy flag; each runs through a ReadBackStep, which deals with an earlier
 * change of unknown outcome before anything new is sent. Coroutines that touch members after a
 * co_await first check a QPointer to the controller, which may have been destroyed meanwhile. The
 * view page's category is a separate copy, guarded by its own generation counter, so a list reload
 * alone does not refresh it.
 */
#include "controllers/product_category/product_category_controller.h"

#include "controllers/reread_before_write.h"
#include "controllers/write_step.h"
#include "platform/glyph_codes.h"
#include "platform/page_routes.h"
#include "platform/registry.h"
#include "platform/user_notices.h"
#include "platform/user_questions.h"
#include "platform/view_names.h"
#include "repo/failure_text.h"
#include "repo/product_category/create_category_repository.h"
#include "repo/product_category/delete_category_repository.h"
#include "repo/product_category/edit_product_category_repository.h"
#include "repo/product_category/product_category_detail_repository.h"
#include "repo/product_category/product_category_repository.h"
#include "repo/product_category/toggle_category_status_repository.h"
#include "repo/record_gone.h"
#include "repo/write_outcome.h"
#include "services/session_events.h"
#include "utils/error_text.h"
#include "utils/paging.h"

#include <QPointer>
#include <QVariant>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kTitle = QStringLiteral("Category");
const QString kNameRequired = QStringLiteral("Category name is required");

// The notices of the category pages: errors under "Category", successes under the caller's title.
Notice failed(const QString& message) {
    return Notice{NoticeLook::failed, kTitle, message};
}

Notice done(const QString& title, const QString& message) {
    return Notice{NoticeLook::savedBrief, title, message};
}

// Trims the form's name and description as they are sent; false, told, when no name is left.
bool categoryNamed(QString& name, QString& description) {
    // Written back into the caller's strings, so the later comparisons and the request use the
    // trimmed text: "  Tea " becomes "Tea", and a name of blanks alone becomes empty and is
    // refused.
    name = name.trimmed();
    description = description.trimmed();
    if (!name.isEmpty()) return true;
    UserNotices::tell(failed(kNameRequired));
    return false;
}
}  // namespace

ProductCategoryController::ProductCategoryController(QObject* parent)
    : Controller(parent),
      m_listRepo(new ProductCategoryRepository(this)),
      m_createRepo(new CreateCategoryRepository(this)),
      m_deleteRepo(new DeleteCategoryRepository(this)),
      m_editRepo(new EditProductCategoryRepository(this)),
      m_statusRepo(new ToggleCategoryStatusRepository(this)),
      m_detailRepo(new ProductCategoryDetailRepository(this)) {
    // The lists outlive a sign-out; only another business's sign-in drops them. What the earlier
    // session was reading never comes (its answers are dropped): nothing waits for it any more.
    connect(&SessionEvents::instance(), &SessionEvents::signedIn, this, [this](bool otherCompany) {
        // The flags are reset before the new fetch, because the coroutines that would have lowered
        // them are not going to resume. The fetch comes last, so it starts from lists already
        // cleared for another business.
        endReadsOfEarlierSession();
        if (otherCompany) clearLists();
        fetchCategories();
    });
}

ProductCategoryController::~ProductCategoryController() = default;

ProductCategoryController* ProductCategoryController::findOrRegister() {
    return Registry::instance().findOrPut<ProductCategoryController>(
        [] { return new ProductCategoryController(); }, Registry::Lifetime::RouteScoped);
}

void ProductCategoryController::onInit() {
    // Ticks are cleared on every page change by setCurrentPage itself.
    fetchCategories();
}

// ---- derived values ----

int ProductCategoryController::totalPages() const {
    // Worked out from the list on each call and never stored, so callers can compare m_currentPage
    // with it right after m_categories has changed.
    return Paging::count(m_categories.size(), pageSize);
}

QList<ProductCategory> ProductCategoryController::paged() const {
    // The end of the span is exclusive: a second page spanning 6 to 8 takes two rows from index 6.
    const auto [start, end] = Paging::span(m_currentPage, m_categories.size(), pageSize);
    return m_categories.mid(start, end - start);
}

bool ProductCategoryController::isAllVisibleSelected() const {
    const QList<ProductCategory> page = paged();
    // all_of is true for an empty range, so without this an empty page would count as fully
    // ticked.
    if (page.isEmpty()) return false;
    return std::all_of(page.begin(), page.end(),
                       [this](const ProductCategory& c) { return m_selectedIds.contains(c.id); });
}

// ---- list and paging ----

QCoro::Task<void> ProductCategoryController::fetchCategories() {
    QPointer<ProductCategoryController> self(this);
    // The number is taken before the request goes out; taken on arrival, it would make an old
    // answer look newer than changes shown in the meantime.
    const quint64 read = m_listReads.sendList();
    try {
        QList<ProductCategory> list = co_await m_listRepo->fetchCategories();
        if (!self) co_return;
        // Categories read again, saved or deleted after this read was sent stay as that found
        // them: the answer's copies are older.
        QList<std::pair<QString, std::optional<ProductCategory>>> later;
        // These rows are copied out before the new list replaces m_categories. An id no longer
        // listed is kept with no category, which marks it as deleted: the older answer may still
        // contain it, and it has to be taken out again below.
        for (const QString& id : m_listReads.rowsReadAfter(read)) {
            const qsizetype at = indexOf(id);
            later.append({id, at >= 0 ? std::optional(m_categories.at(at)) : std::nullopt});
        }
        // An answer to a read sent before the one already shown is older than it: dropped.
        if (!m_listReads.showList(read)) co_return;
        m_categories = std::move(list);
        for (const auto& [id, category] : later) {
            if (category) {
                // A row the answer also has is overwritten in place and keeps its position. One
                // the answer lacks, such as a category created after the read was sent, goes to
                // the front, where addCategory puts new ones.
                const qsizetype at = indexOf(id);
                if (at >= 0)
                    m_categories[at] = *category;
                else
                    m_categories.prepend(*category);
            } else {
                m_categories.removeIf([&id](const ProductCategory& c) { return c.id == id; });
            }
        }
        Q_EMIT categoriesChanged();
        // The new list may have fewer pages: with six rows a page, a drop from 13 categories to 12
        // leaves page 3 empty, so the view moves to page 2. The check after it brings the page
        // back to 1 should the count have been 0.
        if (m_currentPage > totalPages()) setCurrentPage(totalPages());
        if (m_currentPage < 1) setCurrentPage(1);
    } catch (const std::exception& e) {
        // A failed read leaves the list, the page and the ticks as they were.
        if (!self) co_return;
        UserNotices::tell(failed(_cleanErr(e)));
    }
}

QCoro::Task<void> ProductCategoryController::syncCategoryList() {
    // A second press during a sync returns at once and leaves the flag to the first.
    if (m_isSyncing) co_return;
    QPointer<ProductCategoryController> self(this);
    m_isSyncing = true;
    Q_EMIT syncingChanged(true);
    setCurrentPage(1);
    // setCurrentPage does nothing when page 1 already shows, so the ticks are cleared here as
    // well.
    clearSelection();
    // fetchCategories catches and tells its own failures, so a failed read also comes back here
    // and the syncing flag falls.
    co_await fetchCategories();
    if (!self) co_return;
    m_isSyncing = false;
    Q_EMIT syncingChanged(false);
}

void ProductCategoryController::goToPage(int page) {
    setCurrentPage(std::clamp(page, 1, totalPages()));
    // Needed when the page does not change: setCurrentPage then returns early and would leave the
    // ticks standing.
    clearSelection();
}

void ProductCategoryController::nextPage() {
    goToPage(m_currentPage + 1);
}

void ProductCategoryController::prevPage() {
    goToPage(m_currentPage - 1);
}

void ProductCategoryController::clearSelection() {
    m_selectedIds.clear();
    Q_EMIT selectionChanged();
}

void ProductCategoryController::toggleSelect(const QString& id) {
    // remove gives false when the id was not ticked, and only then is it inserted, so one lookup
    // decides the direction.
    if (!m_selectedIds.remove(id)) m_selectedIds.insert(id);
    Q_EMIT selectionChanged();
}

void ProductCategoryController::toggleSelectAllVisible() {
    const QList<ProductCategory> page = paged();
    if (page.isEmpty()) return;
    // Decided once before the loop, since the loop changes the ticks it is based on. With two of
    // six rows ticked all six become ticked; with six of six all are cleared. Ticks of rows
    // outside the page are not touched.
    const bool all = isAllVisibleSelected();
    for (const ProductCategory& c : page) {
        if (all)
            m_selectedIds.remove(c.id);
        else
            m_selectedIds.insert(c.id);
    }
    Q_EMIT selectionChanged();
}

// ---- changes ----

QCoro::Task<bool> ProductCategoryController::addCategory(QString name, QString description,
                                                         std::optional<CategoryIcon> icon) {
    // The name is checked first, so a missing name is told even while another change runs; a press
    // refused for being busy returns false without a message.
    if (!categoryNamed(name, description) || m_isBusy) co_return false;
    QPointer<ProductCategoryController> self(this);
    // Declared before the press and therefore destroyed after it: busy falls on every way out, and
    // only once the step itself has ended.
    const auto idle = busyUntilDone();
    // Until its outcome is told: leaving the page meanwhile asks first.
    ReadBackStep press(writeOf({u"the category %1"_s.arg(name), u"created"_s}, m_createDoubt, {},
                               /*fromPage=*/true),
                       tellsOf(kTitle, {}, {}, WriteOutcome::standardUnknownText()));
    // The same category may have been created already: it goes again only when the user says so.
    const bool send = co_await press.askFirst();
    if (!self || !send) co_return false;
    const WriteResult<std::optional<ProductCategory>> written =
        co_await press.run(m_createRepo->createCategory(name, description, icon));
    if (!self) co_return false;
    if (written.outcome.isStored()) {
        // Created either way; one the answer does not describe comes with the reload below.
        if (const std::optional<ProductCategory>& category = *written.value) {
            // The new row takes a number of its own, so a list read sent before the creation
            // cannot drop it when it answers.
            m_listReads.showRow(category->id, m_listReads.sendRow());
            m_categories.prepend(*category);
            Q_EMIT categoriesChanged();
        }
        setCurrentPage(1);
        clearSelection();
    }
    // The category may have been created: the list is read again before another can be sent.
    if (!written.outcome.isNotStored()) co_await fetchCategories();
    // The result follows the creation alone: a reload that fails is told by fetchCategories but
    // does not turn a stored category into a failure. Only locals are used here, so the controller
    // need not be checked again after the reload.
    co_return written.outcome.isStored();
}

QCoro::Task<bool> ProductCategoryController::updateCategory(QString id, QString name,
                                                            QString description,
                                                            std::optional<CategoryIcon> icon) {
    if (!categoryNamed(name, description)) co_return false;
    // Only categories in the loaded list can be updated; one deleted meanwhile is refused before
    // anything is sent.
    if (indexOf(id) < 0) {
        UserNotices::tell(failed(QStringLiteral("Category not found")));
        co_return false;
    }
    // Names are compared without regard to letter case, and the category itself is left out. "Tea"
    // may thus become "TEA", but not while another category is called "tea".
    const QString wanted = name.toLower();
    if (std::any_of(m_categories.begin(), m_categories.end(), [&](const ProductCategory& c) {
            return c.id != id && c.name.toLower() == wanted;
        })) {
        UserNotices::tell(failed(QStringLiteral("Category '%1' already exists").arg(name)));
        co_return false;
    }
    if (m_isBusy) co_return false;
    QPointer<ProductCategoryController> self(this);
    const auto idle = busyUntilDone();
    // Reset before the first await, so that _edit does not tell of an earlier save found by a
    // previous press.
    m_updateFoundStored = false;
    // Until its outcome is told: leaving the page meanwhile asks first.
    ReadBackStep press(
        writeOf({u"the category"_s, u"saved"_s}, m_updateDoubt, id, /*fromPage=*/true),
        tellsOf(
            kTitle, u"save"_s, {},
            u"No answer came through after the request was sent; the category may have been "
            "changed. Press Save Changes to check: it is sent again only if it was not saved."_s));
    // The update before this one may have been stored: the category read again tells.
    const SentUpdate sent{id, name, description, icon};
    // Taken by value, because the entry in m_sentUpdates is removed or replaced further down. With
    // no earlier update this is an empty SentUpdate, which cannot equal the one about to be sent,
    // as that has a name.
    const SentUpdate earlier = m_sentUpdates.value(id);
    const ReadBackStep::Reading<ProductCategory> reading =
        readAgain(id, [earlier](const ProductCategory& c) { return earlier.isIn(c); });
    const WriteDoubt::Found found = co_await press.readFirst(reading);
    if (!self) co_return false;
    // Finding the earlier update stored is enough only if the form still says the same. If "Tea"
    // was stored and the form now reads "Green Tea", the new name still has to be sent.
    m_updateFoundStored = found == WriteDoubt::Found::Done && earlier == sent;
    // When the category could not be read or is gone, the flag is false here and so is the result,
    // which keeps the edit page open. When the same save was found stored, the result is true
    // without a request.
    if (found == WriteDoubt::Found::NotRead || found == WriteDoubt::Found::Gone ||
        m_updateFoundStored)
        co_return m_updateFoundStored;
    const WriteResult<std::optional<ProductCategory>> written =
        co_await press.run(m_editRepo->updateCategory(id, name, description, icon));
    if (!self) co_return false;
    // The earlier update has been superseded by the one just sent; only an unknown outcome puts an
    // entry back.
    m_sentUpdates.remove(id);
    if (written.outcome.isStored()) {
        // An answer without a category, or with another id, is not shown. The save still counts as
        // stored, and _edit reads the list again once the page has closed.
        if (const std::optional<ProductCategory>& saved = *written.value; saved && saved->id == id)
            showRead(id, *saved, m_listReads.sendRow());
    } else if (written.outcome.isUnknown()) {
        // Never sent again unasked: the next save reads the category first.
        m_sentUpdates.insert(id, sent);
        co_await fetchCategories();
    }
    co_return written.outcome.isStored();
}

QCoro::Task<bool> ProductCategoryController::saveCategory(bool edit, QString id, QString name,
                                                          QString description,
                                                          std::optional<CategoryIcon> icon) {
    // The tasks are awaited inside the try; handing them on unawaited would let their exceptions
    // pass this handler by. After a failure the result is false, so the page stays open with what
    // was typed.
    try {
        if (edit) co_return co_await updateCategory(id, name, description, icon);
        co_return co_await addCategory(name, description, icon);
    } catch (const std::exception& e) {
        if (edit)
            UserNotices::tell(NoticeLook::failed, QStringLiteral("Error"),
                              QStringLiteral("Could not save changes: ") + ErrorText::of(e));
        else
            UserNotices::tell(NoticeLook::failed, kTitle, ErrorText::of(e));
    }
    co_return false;
}

bool ProductCategoryController::SentUpdate::isIn(const ProductCategory& category) const {
    // A category without a description carries kNoDescription when read, while the form sent an
    // empty string. Both must compare equal, or a stored update would look as if it had not been
    // made.
    const QString stored = category.description == ProductCategory::kNoDescription
                               ? QString()
                               : category.description.trimmed();
    // Letter case counts here, unlike in the check for duplicate names, since an update may change
    // nothing but the case.
    return category.name.trimmed() == name && stored == description && category.icon == icon;
}

ReadBackStep::Reading<ProductCategory> ProductCategoryController::readAgain(
    const QString& id, std::function<bool(const ProductCategory&)> found, bool goneIsDone) {
    // Shared between the read and show callbacks: the first stores the number as its request goes
    // out, the second uses it to decide whether the copy may enter the list. Copies of the
    // callbacks still see the same number.
    const auto rowRead = std::make_shared<quint64>(0);
    // A coroutine lambda finds its captures in the lambda object, not in its own frame. The
    // callers therefore hold the Reading in a local across readFirst.
    return {.read = [this, id, rowRead]() -> QCoro::Task<ProductCategory> {
                *rowRead = m_listReads.sendRow();
                co_return (co_await m_detailRepo->fetchCategoryDetail(id)).category;
            },
            .isDone = std::move(found),
            .show = [this, id, rowRead](const ProductCategory& c) { showRead(id, c, *rowRead); },
            .drop = [this, id] { dropCategory(id); },
            .goneIsDone = goneIsDone};
}

ReadBackStep::Tells ProductCategoryController::tellsOf(const QString& doneTitle,
                                                       const QString& earlier, const QString& found,
                                                       const QString& unknown) {
    // updateCategory passes an empty `found`, since _edit tells of an earlier save through
    // m_updateFoundStored once the edit page has closed.
    return {.done = done(doneTitle, {}),
            .failed = failed({}),
            .earlier = earlier,
            .notRead =
                u"The category could not be read again, so nothing was sent. Please try "
                "again."_s,
            .found = found,
            .gone = RereadBeforeWrite::goneText(QStringLiteral("category")),
            .unknown = unknown,
            .notStored = [](const WriteOutcome& o) { return _cleanErr(o.reason()); }};
}

WriteStep::Write ProductCategoryController::writeOf(WriteStep::Told told, WriteDoubt& doubt,
                                                    const QString& key, bool fromPage) {
    // Only the address of `doubt` is kept, so it must be a member of the controller, as the
    // callers pass, and not a local. A creation has no id yet and uses an empty key.
    return {.kind = WritesOnTheirWay::Kind::Category,
            .owner = this,
            .told = std::move(told),
            .fromPage = fromPage,
            .doubt = &doubt,
            .doubtKey = key};
}

void ProductCategoryController::dropCategory(const QString& id) {
    // Gone now: a list read sent before this leaves it out when it answers.
    m_listReads.showRow(id, m_listReads.sendRow());
    m_categories.removeIf([&id](const ProductCategory& c) { return c.id == id; });
    Q_EMIT categoriesChanged();
    // Comes after the removal, because leftList acts only on an id that is no longer listed.
    leftList(id);
    if (m_currentPage > totalPages()) setCurrentPage(totalPages());
}

void ProductCategoryController::leftList(const QString& id) {
    // The lookup matters after a deletion of unknown outcome: if the list read again still has the
    // category, the view page keeps it.
    if (!m_selectedCategory || m_selectedCategory->id != id || indexOf(id) >= 0) return;
    m_selectedCategory.reset();
    m_categoryProducts.clear();
    Q_EMIT detailChanged();
}

QCoro::Task<void> ProductCategoryController::onEnableCategory(const ProductCategory& category) {
    // Not a coroutine itself: the copy is made before this call returns, so the caller's reference
    // may be a row of m_categories that a later reload replaces.
    return _setStatus(std::make_shared<const ProductCategory>(category), CategoryStatus::active);
}

QCoro::Task<void> ProductCategoryController::onDisableCategory(const ProductCategory& category) {
    return _setStatus(std::make_shared<const ProductCategory>(category), CategoryStatus::inactive);
}

QCoro::Task<void> ProductCategoryController::_setStatus(Held category, CategoryStatus wanted) {
    const qsizetype found = indexOf(category->id);
    if (found < 0 || m_isBusy) co_return;
    // A copy of the listed row, which may be newer than the one the caller held. It is not a
    // reference, since the list can be replaced during the awaits below.
    ProductCategory entry = m_categories.at(found);
    const QString changed =
        wanted == CategoryStatus::active ? QStringLiteral(" enabled") : QStringLiteral(" disabled");
    // A category that already has the wanted status needs no request, unless an earlier status
    // change is still in doubt; then the press goes on, so that the read back can settle it.
    if (entry.status == wanted && !m_statusDoubt.holds(entry.id)) co_return;
    QPointer<ProductCategoryController> self(this);
    const auto idle = busyUntilDone();
    ReadBackStep press(
        writeOf({u"the status of %1"_s.arg(entry.name), u"changed"_s}, m_statusDoubt, entry.id),
        tellsOf(kTitle, u"change"_s,
                entry.name + changed +
                    u": your earlier change had been stored. Nothing was sent again."_s,
                outcomeUnknownText(QStringLiteral("changed"))));
    // The change before this one may have been made: the category read again tells.
    const ReadBackStep::Reading<ProductCategory> reading =
        readAgain(entry.id, [wanted](const ProductCategory& c) { return c.status == wanted; });
    const WriteDoubt::Found read = co_await press.readFirst(reading);
    if (!self || !ReadBackStep::goesOn(read)) co_return;
    if (read == WriteDoubt::Found::NotDone) {
        // The category as read, unless a newer copy shows in the list.
        const qsizetype at = indexOf(entry.id);
        // A newer list may have overtaken the read: if it no longer has the category, or already
        // shows the wanted status, there is nothing left to send.
        if (at < 0 || m_categories.at(at).status == wanted) co_return;
        entry = m_categories.at(at);
        press.setTold({u"the status of %1"_s.arg(entry.name), u"changed"_s});
    }
    const WriteResult<std::optional<ProductCategory>> written =
        co_await press.run(m_statusRepo->setStatus(entry.id, wanted));
    // Ended here and not at the end of the scope, so the reload below does not prolong the step.
    press.end();
    if (!self) co_return;
    // The answer was lost after the change went out, or it does not say how the category reads
    // now: the list shows it (and whether it was made; the next press reads it first).
    bool rereadList = written.outcome.isUnknown();
    if (written.outcome.isStored()) {
        // Only an answer describing this very category is shown; a stored change with no category
        // or another id makes the list be read again instead.
        if (const std::optional<ProductCategory>& saved = *written.value;
            saved && saved->id == entry.id)
            showRead(entry.id, *saved, m_listReads.sendRow());
        else
            rereadList = true;
        UserNotices::tell(done(kTitle, entry.name + changed));
    }
    if (rereadList) {
        co_await fetchCategories();
        if (!self) co_return;
        const qsizetype at = indexOf(entry.id);
        // fetchCategories replaces the list but not the selection, so the view page is given the
        // reloaded copy here.
        if (at >= 0 && m_selectedCategory && m_selectedCategory->id == entry.id)
            setSelectedCategory(m_categories.at(at));
    }
}

QCoro::Task<bool> ProductCategoryController::confirmDeleteCategory() {
    return UserQuestions::get().confirm(
        Confirmation::destructive(KitIcons::Glyph::deleteOutline, QStringLiteral("Delete"),
                                  QStringLiteral("Are you sure you want to delete category?"),
                                  QStringLiteral("Delete"), QuestionLook::categoryDestructive));
}

QCoro::Task<void> ProductCategoryController::deleteCategory(const ProductCategory& category) {
    return _delete(std::make_shared<const ProductCategory>(category));
}

QCoro::Task<void> ProductCategoryController::_delete(Held held) {
    // The reference stays valid across the awaits because `held`, a parameter kept in the
    // coroutine's frame, owns the category.
    const ProductCategory& category = *held;
    if (m_isBusy) co_return;
    QPointer<ProductCategoryController> self(this);
    const auto idle = busyUntilDone();
    ReadBackStep press(
        writeOf({u"the category %1"_s.arg(category.name), u"deleted"_s}, m_deleteDoubt,
                category.id),
        tellsOf(u"Success"_s, u"deletion"_s,
                u"Category deleted: your earlier deletion had been carried out. Nothing was sent "
                "again."_s,
                outcomeUnknownText(QStringLiteral("deleted"))));
    // The deletion before this one may have been carried out: the category read again tells;
    // gone means it was.
    const ReadBackStep::Reading<ProductCategory> reading =
        readAgain(category.id, {}, /*goneIsDone=*/true);
    const WriteDoubt::Found read = co_await press.readFirst(reading);
    if (!self) co_return;
    // dropCategory takes out the row but not its tick, so the tick is removed here; otherwise
    // selectedIds would go on naming a deleted category.
    if (read == WriteDoubt::Found::Done) {
        m_selectedIds.remove(category.id);
        Q_EMIT selectionChanged();
    }
    if (!ReadBackStep::goesOn(read)) co_return;
    const WriteOutcome outcome = co_await press.run(m_deleteRepo->deleteCategory(category.id));
    if (!self) co_return;
    if (outcome.isStored()) {
        m_selectedIds.remove(category.id);
        Q_EMIT selectionChanged();
        dropCategory(category.id);
        UserNotices::tell(done(u"Success"_s, u"Category deleted successfully"_s));
    } else if (outcome.isUnknown()) {
        // The answer was lost after the deletion went out: the list shows whether it was made.
        co_await fetchCategories();
        // If the reload failed, the category is still listed and the view page keeps showing it.
        if (self) leftList(category.id);
    }
}

QString ProductCategoryController::outcomeUnknownText(const QString& done) {
    return QStringLiteral(
               "No answer came through after the request was sent; the category may "
               "have been %1. The list was read again: check it before trying again.")
        .arg(done);
}

void ProductCategoryController::showRead(const QString& id, const ProductCategory& copy,
                                         quint64 read) {
    // Looked up again: a list load may have replaced the list meanwhile. In the list only when
    // no newer copy is shown there.
    const qsizetype at = indexOf(id);
    // The lookup comes first, so no number is recorded for a row that is not listed. Once a copy
    // numbered 6 shows, one numbered 4 is refused.
    if (at >= 0 && m_listReads.showRow(id, read)) {
        m_categories[at] = copy;
        Q_EMIT categoriesChanged();
    }
    // The selection takes the copy even when the list did not: the view page may show a category
    // the list does not have.
    if (m_selectedCategory && m_selectedCategory->id == id) setSelectedCategory(copy);
}

// ---- the category of the view page ----

QCoro::Task<std::optional<ProductCategory>> ProductCategoryController::fetchCategoryDetail(
    QString id) {
    if (m_isDetailLoading && m_detailLoadingId == id) {
        // Returned as a copy: QCoro moves from a non-const lvalue handed to co_return, which
        // would empty the selection itself.
        std::optional<ProductCategory> current = m_selectedCategory;
        co_return current;
    }
    QPointer<ProductCategoryController> self(this);
    // Reading A takes 1 and then reading B takes 2; when A answers, 1 no longer matches and its
    // answer is dropped.
    const quint64 generation = ++m_detailGeneration;
    // Remembered from before the await, to tell a page that had no selection yet from one whose
    // category was removed during the read.
    const bool wasSelected = m_selectedCategory && m_selectedCategory->id == id;
    m_detailLoadingId = id;
    setDetailLoading(true);

    const quint64 rowRead = m_listReads.sendRow();
    std::optional<CategoryDetailResult> result;
    QString failure;
    try {
        result = co_await m_detailRepo->fetchCategoryDetail(id);
    } catch (const std::exception& e) {
        // Kept rather than told at once: whether the failure still concerns the page is known only
        // after the checks below.
        failure = _cleanErr(e);
    }
    if (!self) co_return std::nullopt;

    // An answer counts only while it is the newest read and its category is still the one shown.
    const bool newest = generation == m_detailGeneration;
    // With a selection, its id must match. Without one, the answer counts only if this category
    // was not selected at the start: if it was and has since been deleted, the late answer would
    // bring it back to the page.
    const bool stillShown = m_selectedCategory ? m_selectedCategory->id == id : !wasSelected;
    const bool counts = newest && stillShown;
    std::optional<ProductCategory> read;
    if (counts && result) {
        m_selectedCategory = result->category;
        m_categoryProducts = result->products;
        // In the list only when no newer copy is shown there.
        const qsizetype at = indexOf(id);
        // The order of list copies governs only the list row; the view page has already taken this
        // answer with its products.
        if (at >= 0 && m_listReads.showRow(id, rowRead)) {
            m_categories[at] = result->category;
            Q_EMIT categoriesChanged();
        }
        Q_EMIT detailChanged();
        read = result->category;
    }
    // The newest read ends the loading state even if its answer does not count. An older read
    // leaves it alone, because the newer one is still running.
    if (generation == m_detailGeneration) {
        m_detailLoadingId.clear();
        setDetailLoading(false);
    }
    // A failed read of a category no longer shown is not told.
    if (counts && !result) UserNotices::tell(failed(failure));
    co_return read;
}

void ProductCategoryController::showCategory(const ProductCategory& category) {
    m_selectedCategory = category;
    // Emptied at once, so the products of the category shown before do not stand under the new one
    // until its own arrive.
    m_categoryProducts.clear();
    Q_EMIT detailChanged();
}

// ---- page flows ----

QCoro::Task<void> ProductCategoryController::onAddCategory() {
    QPointer<ProductCategoryController> self(this);
    const QVariant result = co_await PageRoutes::get().pushViewForResult(ViewNames::addCategory);
    // The type is checked too, since toBool would also turn a nonzero number or most texts into
    // true. A page left without a boolean true counts as cancelled.
    if (!self || !(result.typeId() == QMetaType::Bool && result.toBool())) co_return;
    UserNotices::tell(
        done(QStringLiteral("Success"), QStringLiteral("Category added successfully")));
    co_await fetchCategories();
    if (!self) co_return;
    setCurrentPage(1);
    clearSelection();
}

QCoro::Task<void> ProductCategoryController::onEdit(const ProductCategory& category) {
    return _edit(std::make_shared<const ProductCategory>(category));
}

QCoro::Task<void> ProductCategoryController::_edit(Held held) {
    const ProductCategory& category = *held;
    QPointer<ProductCategoryController> self(this);
    const QVariant result =
        co_await PageRoutes::get().pushViewForResult(ViewNames::editCategory, category);
    if (!self || !(result.typeId() == QMetaType::Bool && result.toBool())) co_return;
    // updateCategory set this flag during the page's last save; it is read before the next await,
    // where another update could reset it.
    UserNotices::tell(done(QStringLiteral("Success"),
                           m_updateFoundStored
                               ? QStringLiteral("Category updated: your earlier save had been "
                                                "stored, so nothing was sent again.")
                               : QStringLiteral("Category updated")));
    co_await fetchCategories();
    if (!self) co_return;
    // The view page may lie under the edit page. The list reload does not reach its copy or its
    // products, so they are read again.
    if (m_selectedCategory && m_selectedCategory->id == category.id)
        co_await fetchCategoryDetail(category.id);
}

QCoro::Task<void> ProductCategoryController::onViewCategory(const ProductCategory& category) {
    return _view(std::make_shared<const ProductCategory>(category));
}

QCoro::Task<void> ProductCategoryController::_view(Held held) {
    const ProductCategory& category = *held;
    // Selected before the read starts: fetchCategoryDetail drops an answer whose category is not
    // the one selected, so with another category still selected the page would stay without
    // products.
    showCategory(category);
    PageRoutes::get().pushView(ViewNames::viewCategory, category);
    co_await fetchCategoryDetail(category.id);
}

// ---- helpers ----

QString ProductCategoryController::_cleanErr(const std::exception& error) {
    return _cleanErr(FailureText::whole(error));
}

QString ProductCategoryController::_cleanErr(QString text) {
    return ErrorText::withoutFirstPrefix(text).trimmed();
}

void ProductCategoryController::setCurrentPage(int page) {
    // Setting the same page again emits nothing and keeps the ticks.
    if (page == m_currentPage) return;
    m_currentPage = page;
    Q_EMIT currentPageChanged(page);
    // Ticks belong to the rows of one page, so they do not carry over to the next.
    clearSelection();
}

void ProductCategoryController::setBusy(bool busy) {
    if (busy == m_isBusy) return;
    m_isBusy = busy;
    Q_EMIT busyChanged(busy);
}

void ProductCategoryController::setDetailLoading(bool loading) {
    if (loading == m_isDetailLoading) return;
    m_isDetailLoading = loading;
    Q_EMIT detailChanged();
}

void ProductCategoryController::setSelectedCategory(std::optional<ProductCategory> category) {
    // The products stay as they are, since callers pass a newer copy of the category already
    // selected. showCategory and leftList, which change or end the selection, clear them.
    m_selectedCategory = std::move(category);
    Q_EMIT detailChanged();
}

void ProductCategoryController::endReadsOfEarlierSession() {
    // The flag is lowered here because syncCategoryList would otherwise refuse every later sync,
    // its own coroutine being left suspended.
    if (m_isSyncing) {
        m_isSyncing = false;
        Q_EMIT syncingChanged(false);
    }
    setBusy(false);
    // The earlier session's writes are no longer this one's to learn.
    m_updateDoubt.forgetAll();
    m_statusDoubt.forgetAll();
    m_deleteDoubt.forgetAll();
    // Goes together with the doubts: a kept entry could be taken for this session's own unfinished
    // update.
    m_sentUpdates.clear();
    // Moves past any running detail read, so its answer no longer counts. Clearing the id and the
    // loading flag then lets the same category be read anew instead of being taken for a read
    // still under way.
    ++m_detailGeneration;
    m_detailLoadingId.clear();
    setDetailLoading(false);
}

void ProductCategoryController::clearLists() {
    m_categories.clear();
    m_selectedCategory.reset();
    m_categoryProducts.clear();
    ++m_detailGeneration;
    m_detailLoadingId.clear();
    // Set directly, so that one detailChanged below covers selection, products and loading state
    // together. These members are reset before the first signal, so listeners do not see half of
    // the old state.
    m_isDetailLoading = false;
    Q_EMIT categoriesChanged();
    Q_EMIT detailChanged();
    if (m_currentPage != 1) setCurrentPage(1);
    clearSelection();
}

qsizetype ProductCategoryController::indexOf(const QString& id) const {
    // Gives the first match, or -1 when the id is not listed. An index holds only until the list
    // changes, so callers look it up again after an await.
    for (qsizetype i = 0; i < m_categories.size(); ++i)
        if (m_categories.at(i).id == id) return i;
    return -1;
}
