#pragma once

#include "controllers/read_back_step.h"
#include "controllers/read_order.h"
#include "controllers/write_doubt.h"
#include "models/category_icon.h"
#include "models/category_status.h"
#include "models/product.h"
#include "models/product_category.h"
#include "platform/controller.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>
#include <QString>

#include <QCoroTask>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class CreateCategoryRepository;
class DeleteCategoryRepository;
class EditProductCategoryRepository;
class ProductCategoryDetailRepository;
class ProductCategoryRepository;
class ToggleCategoryStatusRepository;

// The product categories of the business: the list with its pages of six and row ticks for the
// settings tab, the category that the view page shows with its products, and the create, update,
// status and delete actions. Every outcome is told in a snackbar titled "Category" (errors) or
// with the caller's title (successes).
//
// One instance is shared through the Registry; whoever needs it first registers it.
class ProductCategoryController : public Controller {
    Q_OBJECT
public:
    static constexpr int pageSize = 6;

    explicit ProductCategoryController(QObject* parent = nullptr);
    ~ProductCategoryController() override;

    // The registered controller, or a new one registered for the current page.
    static ProductCategoryController* findOrRegister();

    void onInit() override;

    // Observable state.
    const QList<ProductCategory>& categories() const { return m_categories; }
    const std::optional<ProductCategory>& selectedCategory() const { return m_selectedCategory; }
    const QList<Product>& categoryProducts() const { return m_categoryProducts; }
    bool isBusy() const { return m_isBusy; }
    bool isDetailLoading() const { return m_isDetailLoading; }
    bool isSyncing() const { return m_isSyncing; }
    int currentPage() const { return m_currentPage; }
    const QSet<QString>& selectedIds() const { return m_selectedIds; }

    // Derived.
    int totalPages() const;
    QList<ProductCategory> paged() const;
    bool isAllVisibleSelected() const;

    // List and paging.
    QCoro::Task<void> fetchCategories();
    QCoro::Task<void> syncCategoryList();
    void goToPage(int page);
    void nextPage();
    void prevPage();
    void clearSelection();
    void toggleSelect(const QString& id);
    void toggleSelectAllVisible();

    // Changes. add and update give true only when the server accepted the change.
    QCoro::Task<bool> addCategory(QString name, QString description,
                                  std::optional<CategoryIcon> icon);
    // "Add Category" pressed again over a form whose category may have been created.
    static WriteDoubt::Question createQuestion() {
        return {QStringLiteral("This category may have been created"),
                QStringLiteral("This category was sent before and no answer came back, so it may "
                               "exist already. Check the category list before creating it again."),
                QStringLiteral("Create again")};
    }
    // After an update whose answer was lost, the next update of that category reads it again
    // first: when it holds what that update sent, nothing is sent again, and the result is true.
    QCoro::Task<bool> updateCategory(QString id, QString name, QString description,
                                     std::optional<CategoryIcon> icon);
    // The add page's (`edit` false) or edit page's save: true when the page may close. Every
    // failure is told here.
    QCoro::Task<bool> saveCategory(bool edit, QString id, QString name, QString description,
                                   std::optional<CategoryIcon> icon);
    // A change of the categories (a creation, an update, a status change, a deletion) is on its
    // way (busyChanged): the rows offer no status change or deletion meanwhile.
    bool isChanging() const { return m_isBusy; }
    QCoro::Task<void> onEnableCategory(const ProductCategory& category);
    QCoro::Task<void> onDisableCategory(const ProductCategory& category);
    QCoro::Task<void> deleteCategory(const ProductCategory& category);
    // The question before a category is deleted, over the page; true only through "Delete".
    static QCoro::Task<bool> confirmDeleteCategory();

    // The view page's category with its products. While a read of the same category runs, gives
    // the current selection without a second request; a read of another category starts anew
    // and the older answer is dropped. Absent on failure or when the answer was dropped.
    QCoro::Task<std::optional<ProductCategory>> fetchCategoryDetail(QString id);

    // Page flows: the add page, the edit page (both awaited) and the view page (not awaited).
    QCoro::Task<void> onAddCategory();
    QCoro::Task<void> onEdit(const ProductCategory& category);
    QCoro::Task<void> onViewCategory(const ProductCategory& category);

    // Used by the view page when it opens (the same as onViewCategory's first step).
    void showCategory(const ProductCategory& category);

Q_SIGNALS:
    void categoriesChanged();
    void currentPageChanged(int page);
    void selectionChanged();
    void busyChanged(bool busy);
    void syncingChanged(bool syncing);
    // selectedCategory, categoryProducts or isDetailLoading changed.
    void detailChanged();

private:
    // The coroutines hold the category through a shared pointer: a coroutine parameter of an
    // aggregate type is not copied reliably by the compiler we build with.
    using Held = std::shared_ptr<const ProductCategory>;
    QCoro::Task<void> _setStatus(Held category, CategoryStatus wanted);
    // "…the category may have been `done`. The list was read again…"
    static QString outcomeUnknownText(const QString& done);
    // An update as it was sent, kept while its outcome is unknown.
    struct SentUpdate {
        QString id;
        QString name;
        QString description;
        std::optional<CategoryIcon> icon;
        bool operator==(const SentUpdate&) const = default;
        // Whether `category`, read since, holds what the update sent.
        bool isIn(const ProductCategory& category) const;
    };
    // How category `id` is read back after a change of it whose answer was lost (through a
    // ReadBackStep of this controller's): the copy read goes into the list (and the selection),
    // one gone leaves them; `found` tells whether the change is in the copy read.
    ReadBackStep::Reading<ProductCategory> readAgain(
        const QString& id, std::function<bool(const ProductCategory&)> found,
        bool goneIsDone = false);
    // The words of a press that reads back first: successes under `doneTitle`, failures under
    // "Category"; `earlier` names the earlier change, `found` is told when the read finds it,
    // `unknown` when the new change's answer is lost.
    static ReadBackStep::Tells tellsOf(const QString& doneTitle, const QString& earlier,
                                       const QString& found, const QString& unknown);
    // A change of the categories as its step sends it: `told` after its page was left, settled
    // in `doubt` under `key`.
    WriteStep::Write writeOf(WriteStep::Told told, WriteDoubt& doubt, const QString& key,
                             bool fromPage = false);
    // Busy (a change on its way) until the guard given goes, unless the controller went first.
    auto busyUntilDone() {
        setBusy(true);
        return qScopeGuard([self = QPointer<ProductCategoryController>(this)] {
            if (self) self->setBusy(false);
        });
    }
    // The category is no longer on the server: out of the list and the view page.
    void dropCategory(const QString& id);
    QCoro::Task<void> _delete(Held category);
    QCoro::Task<void> _edit(Held category);
    QCoro::Task<void> _view(Held category);
    static QString _cleanErr(const std::exception& error);
    static QString _cleanErr(QString text);

    // The server's copy of category `id`, read or saved since `read` (ReadOrder) was numbered, in
    // the list (unless a newer copy shows there) and as the selection.
    void showRead(const QString& id, const ProductCategory& copy, quint64 read);
    // The view page's category, when it is `id` and no longer listed, is shown no more.
    void leftList(const QString& id);
    void setCurrentPage(int page);
    void setBusy(bool busy);
    void setDetailLoading(bool loading);
    void setSelectedCategory(std::optional<ProductCategory> category);
    void clearLists();
    void endReadsOfEarlierSession();
    qsizetype indexOf(const QString& id) const;

    ProductCategoryRepository* m_listRepo;
    CreateCategoryRepository* m_createRepo;
    DeleteCategoryRepository* m_deleteRepo;
    EditProductCategoryRepository* m_editRepo;
    ToggleCategoryStatusRepository* m_statusRepo;
    ProductCategoryDetailRepository* m_detailRepo;

    QList<ProductCategory> m_categories;
    ReadOrder m_listReads;
    std::optional<ProductCategory> m_selectedCategory;
    QList<Product> m_categoryProducts;
    bool m_isBusy = false;
    // A category creation whose outcome is unknown, with what it sent.
    WriteDoubt m_createDoubt{createQuestion()};
    // Updates, status changes and deletions whose outcome is unknown, by category id, and what
    // the last update of each sent; whether the last update found its earlier save stored (the
    // edit page's close then says so).
    WriteDoubt m_updateDoubt;
    WriteDoubt m_statusDoubt;
    WriteDoubt m_deleteDoubt;
    QHash<QString, SentUpdate> m_sentUpdates;
    bool m_updateFoundStored = false;
    bool m_isDetailLoading = false;
    bool m_isSyncing = false;
    int m_currentPage = 1;
    QSet<QString> m_selectedIds;

    // The detail read whose answer counts: each read takes the next number, and only the
    // newest one may fill the page.
    quint64 m_detailGeneration = 0;
    QString m_detailLoadingId;
};
