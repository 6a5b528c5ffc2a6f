#pragma once

#include "controllers/reread_before_write.h"
#include "models/product.h"

#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <optional>

class AddProductRepository;
class InventoryController;
class QObject;

// The stock form's update of one product's quantity. Sales and other people change the stock
// while the page is open, and the quantity would overwrite their change: the product is read
// again just before sending (RereadBeforeWrite), and when its quantity changed since the form was
// filled, nothing is sent; the form shows the new figure with the user's steps on it and says
// so, in other words when the change is the user's own earlier update, stored though its answer
// was lost. What the read finds goes into the inventory's list.
class StockUpdate {
public:
    // What the update needs of the form it saves: what it reads, and what it tells back.
    class Form {
    public:
        // The product whose stock the form shows, and its figures.
        struct Figures {
            QString productId;
            QString productName;
            int start = 0;     // the quantity the form started from
            int quantity = 0;  // the quantity it would send
            QString status;    // the stock status of `quantity`, sent with it
        };

        // The object whose life is the form's: the update tells nothing to a form that is gone.
        virtual QObject* formObject() = 0;
        // None while the form updates no product's stock.
        virtual std::optional<Figures> stockFigures() const = 0;
        virtual bool isSubmitting() const = 0;
        virtual void setSubmitting(bool submitting) = 0;
        // A message on the form only.
        virtual void note(const QString& text) = 0;
        // A failure: on the form and in the red notice.
        virtual void fail(const QString& text) = 0;
        // The figure the form starts from from now on.
        virtual void startFrom(int start) = 0;
        virtual void showQuantity(int quantity) = 0;
        // The update was stored: the form leaves its stock mode and says so.
        virtual void stockSaved() = 0;

    protected:
        ~Form() = default;
    };

    static inline const QString kNotRead =
        QStringLiteral("The stock could not be read again, so nothing was sent. Please try again.");
    static inline const QString kOutcomeUnknown = QStringLiteral(
        "No answer came through; the stock update may have been saved. Press Update stock to "
        "check: it is sent again only if it was not saved.");

    // The record RereadBeforeWrite keeps a product's stock under.
    static QString record(const QString& productId);

    // Reads, then sends the form's quantity and tells the outcome on the form. Without an
    // inventory list to show the outcome in, nothing is sent.
    static QCoro::Task<void> submit(Form* form, QPointer<AddProductRepository> repo,
                                    QPointer<InventoryController> inventory);

    // "The stock changed meanwhile from 7 to 4."
    static QString changedText(int before, int now);
    // What the form shows after a read found `now` where it started from another figure: the
    // user's steps (`stepped`) on the new figure, never below 0. "Your change of +2 is applied
    // to the new figure: the quantity now reads 6. Press Update stock to save it."
    static QString nowShownText(int now, int stepped);

private:
    // Reads product `productId` again against the quantity the form started from and the one it
    // would send. A read that fails throws AppError(kNotRead), or the failure of the transport
    // itself (no connection, a time-out).
    static QCoro::Task<RereadBeforeWrite::Result<Product>> reread(
        QPointer<AddProductRepository> repo, QPointer<InventoryController> inventory,
        QString productId, int start, int quantity);
    // What the read found, when not the figure the form started from.
    static void showFound(Form& form, const Form::Figures& figures,
                          const RereadBeforeWrite::Result<Product>& found);
    static QCoro::Task<void> send(Form* form, QPointer<AddProductRepository> repo,
                                  QPointer<InventoryController> inventory, qint64 id);
};
