#pragma once

#include "controllers/inventory/product_failure_text.h"
#include "controllers/inventory/product_form_images.h"
#include "controllers/inventory/product_image_paths.h"
#include "controllers/inventory/sent_product_edit.h"
#include "controllers/inventory/stock_update.h"
#include "controllers/write_doubt.h"
#include "models/product.h"
#include "models/product_category.h"
#include "platform/auth_text_controller.h"
#include "platform/controller.h"
#include "platform/field_focus.h"
#include "repo/product/add_product_repository.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <exception>
#include <optional>

class InventoryController;
class ProductCategoryController;
class QTimer;

// The product form: adds a product, and in its edit and stock-update modes changes one. One
// instance serves the add, edit and update-stock pages; the first of them that needs it
// registers it for its page, and the others find it.
//
// Observable: formChanged (quantity, min level, error, submitting, modes), imagesChanged (the
// three image lists) and categoriesChanged (the offered categories, their loading state and the
// choice). The six texts are text holders the page widgets bind to.
class AddProductController : public Controller, private StockUpdate::Form {
    Q_OBJECT
public:
    static constexpr int kBarcodeSettleMs = 220;

    static inline const QString kOutOfStock = QStringLiteral("Out of Stock");
    static inline const QString kInStock = QStringLiteral("In-Stock");
    static inline const QString kLowStock = QStringLiteral("Low Stock");
    static inline const QString kImageTypeMessage =
        QStringLiteral("Only JPG / JPEG / PNG images are allowed.");
    static inline const QString kSomethingWrong = ProductFailureText::kSomethingWrong;
    static inline const QString kEditNotRead = QStringLiteral(
        "The product could not be read again, so nothing was sent. Please try again.");
    static inline const QString kEditOutcomeUnknown = QStringLiteral(
        "No answer came through; your changes may have been saved. Press Save Changes to check: "
        "they are sent again only if they were not saved.");
    static inline const QString kEditFoundStored = QStringLiteral(
        "Your product changes had been saved already; nothing was sent again.");

    explicit AddProductController(QObject* parent = nullptr);
    ~AddProductController() override;

    // The registered controller, or a new one registered for the current page.
    static AddProductController* findOrRegister();

    void onInit() override;
    void onClose() override;

    // --- text inputs and focus ---
    AuthTextController* itemNameCtrl() const { return m_itemName; }
    AuthTextController* vendorCtrl() const { return m_vendor; }
    AuthTextController* barcodeCtrl() const { return m_barcode; }
    AuthTextController* descriptionCtrl() const { return m_description; }
    AuthTextController* unitPriceCtrl() const { return m_unitPrice; }
    AuthTextController* purchasePriceCtrl() const { return m_purchasePrice; }
    FieldFocus* barcodeFocus() const { return m_barcodeFocus; }

    // --- observable state ---
    int qty() const { return m_qty; }
    int minLevel() const { return m_minLevel; }
    std::optional<QString> selectedCategory() const { return m_selectedCategory; }
    const QList<ProductCategory>& categories() const { return m_categories; }
    bool isLoadingCategories() const { return m_isLoadingCategories; }
    QString categoriesError() const { return m_categoriesError; }
    const QStringList& images() const { return m_images.images(); }
    const QStringList& remoteImages() const { return m_images.remoteImages(); }
    const QStringList& newImages() const { return m_images.newImages(); }
    bool isSubmitting() const override { return m_isSubmitting; }
    // "Add Product" pressed again over a form whose product may have been added.
    static WriteDoubt::Question addQuestion() {
        return {QStringLiteral("This product may have been added"),
                QStringLiteral("This product was sent before and no answer came back, so it may "
                               "be in the inventory already. Check the product list before adding "
                               "it again."),
                QStringLiteral("Add again")};
    }
    QString error() const { return m_error; }
    std::optional<QString> editingProductId() const { return m_editingProductId; }
    std::optional<QString> stockProductId() const { return m_stockProductId; }
    bool addModeInitialized() const { return m_addModeInitialized; }
    bool isEditMode() const { return m_editingProductId.has_value(); }
    bool isUpdateStockMode() const { return m_stockProductId.has_value(); }
    // Whether the barcode settle timer is waiting.
    bool isBarcodeSettling() const;

    // --- modes ---
    void startAddMode();
    void ensureAddModeInitialized();
    void loadForEdit(const Product& product);
    void loadForUpdateStock(const Product& product);
    void clearUpdateStockMode();
    void resetForm();

    // --- categories ---
    // Reloads the offered categories from the category controller's list. A silent load shows
    // no busy state and no snackbar.
    QCoro::Task<void> fetchCategories(bool silent = false);
    void setCategory(const QString& name);

    // --- fields ---
    void focusBarcode();
    void onBarcodeChanged(const QString& text);
    void finalizeBarcodeInput(const QString& text);
    void incQty();
    void decQty();
    void incMinLevel();
    void decMinLevel();
    std::optional<double> parseUnitPrice() const;
    std::optional<double> parsePurchasePrice() const;
    // A typed amount: "NGN", "₦" and "," removed; none when blank or not a number.
    static std::optional<double> parsePrice(const QString& text);
    // A stored price as the form shows it: "NGN 150", or "NGN 99.50" when it has a fraction.
    static QString priceText(double price);
    bool validate();

    // --- images ---
    static bool isAllowedImage(const QString& path) {
        return ProductImagePaths::isAllowedImage(path);
    }
    static bool isUrl(const QString& text) { return ProductImagePaths::isUrl(text); }
    void addImagePath(const QString& path);
    QCoro::Task<void> pickImages();
    static QStringList sanitizeImages(const QStringList& paths) {
        return ProductImagePaths::sanitize(paths);
    }
    void clearImages();
    // The add form's "Replace": the system's single-file dialog "Replace product image"; a file
    // chosen there takes the place of the images picked so far.
    QCoro::Task<void> replaceImage();
    // The edit form's image box: the system's single-file dialog "Select product image"; a file
    // chosen there becomes the only new image.
    QCoro::Task<void> pickNewImage();
    // The edit form's single-image choice: the picked file becomes the only new image.
    void replaceNewImage(const QString& path);
    // The edit form's remove button: drops the new images (the stored ones stay on the server).
    void clearNewImages();

    // --- saving ---
    QCoro::Task<void> submitAdd();
    // After an edit whose answer was lost, the next save of the same product reads it again
    // first: when it holds what that edit sent, the form says so and sends nothing again.
    QCoro::Task<void> submitEdit();
    // Reads the product again first (RereadBeforeWrite): when its quantity changed since the
    // form was filled, nothing is sent; the form shows the new figure with the user's steps on
    // it and says so, in other words when the change is the user's own earlier update, stored
    // though its answer was lost. An outcome learnt after the page was left is told in a
    // snackbar over whatever page shows.
    QCoro::Task<void> submitUpdateStock();

    // --- failures ---
    void fail(const QString& message) override;
    static void showErrorSnack(const QString& message);
    static QString _friendlyError(const std::exception& error) {
        return ProductFailureText::of(error);
    }
    static QString _friendlyError(const WriteOutcome& outcome) {
        return ProductFailureText::of(outcome);
    }
    static QString _mapToFriendlyMessage(const QString& text) {
        return ProductFailureText::mapped(text);
    }
    static QString _joinFieldErrors(const FieldErrors& fieldErrors) {
        return ProductFailureText::joinFieldErrors(fieldErrors);
    }

    // The stock status of a quantity against a minimum level.
    static QString _stockFromQty(int quantity, int minLevel);
    QString _stockFromQty(int quantity) const { return _stockFromQty(quantity, m_minLevel); }
    static QString _fakeSku(qint64 msSinceEpoch);
    static QString _fakeSku();

Q_SIGNALS:
    void formChanged();
    void imagesChanged();
    void categoriesChanged();

private:
    // The stock form as the stock update sees it.
    QObject* formObject() override { return this; }
    std::optional<StockUpdate::Form::Figures> stockFigures() const override;
    void setSubmitting(bool submitting) override;
    void note(const QString& text) override { setError(text); }
    void startFrom(int start) override { m_stockStartQty = start; }
    void showQuantity(int quantity) override { setQty(quantity); }
    void stockSaved() override;


    // The checks of the add and edit forms: the quantity, and the category, only when asked.
    bool checkFields(bool quantityNeeded, bool categoryNeeded);
    void setError(const QString& text);
    void setQty(int qty);
    void setMinLevel(int level);
    void setSelectedCategory(std::optional<QString> name);
    // The edit is stored: the form returns to adding and says so with `message`.
    void editSaved(const QString& message);
    void showAfterTurn(const QString& title, const QString& message, const QString& primaryText,
                       bool discardController);

    AuthTextController* m_itemName;
    AuthTextController* m_vendor;
    AuthTextController* m_barcode;
    AuthTextController* m_description;
    AuthTextController* m_unitPrice;
    AuthTextController* m_purchasePrice;
    FieldFocus* m_barcodeFocus;

    int m_qty = 0;
    int m_minLevel = 0;
    std::optional<QString> m_selectedCategory;
    QList<ProductCategory> m_categories;
    bool m_isLoadingCategories = false;
    QString m_categoriesError;
    ProductFormImages m_images;
    bool m_isSubmitting = false;
    // A product addition whose outcome is unknown, with the form it sent.
    WriteDoubt m_addDoubt{addQuestion()};
    // Product edits whose outcome is unknown, by product id, and what the last of them sent.
    WriteDoubt m_editDoubt;
    std::optional<SentProductEdit> m_sentEdit;
    QString m_error;
    std::optional<QString> m_editingProductId;
    std::optional<QString> m_stockProductId;
    // The minimum level of the product whose stock is being updated: its stock status is worked
    // out against its own level, not whatever the form holds.
    int m_stockMinLevel = 0;
    // The quantity the stock form started from: the product's as last read, or after an update
    // whose outcome is unknown, what it sent.
    int m_stockStartQty = 0;
    QString m_stockProductName;
    bool m_addModeInitialized = false;
    QPointer<QTimer> m_barcodeTimer;
    QString m_pendingBarcode;

    QPointer<AddProductRepository> _repo;
    QPointer<ProductCategoryController> _catCtrl;
};
