#pragma once

#include "models/invoice/invoicemodel.h"

#include "controllers/invoice/invoice_controller.h"

#include <QPointer>
#include <QWidget>

class MainPageFrame;
class QVBoxLayout;

// What the three invoice details layouts share: the frame, the "Back" control and the invoice
// card, rebuilt whenever the controller's invoice changes ("No invoice selected." while it holds
// none). The desktop and mobile cards end with "Download Invoice" and the reminder button and
// are what the picture is taken of while shown.
class InvoiceDetailsView : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Desktop, Tablet, Mobile };

    InvoiceController* controller() const { return m_controller; }
    // The card shown now (the empty-state card while no invoice is held).
    QWidget* card() const { return m_card; }

    // The card of an invoice for a layout.
    static QWidget* buildCard(InvoiceController* controller, const Invoicemodel& invoice,
                              Kind kind);
    // The customer's e-mail line: "—" when missing (the desktop keeps a text of blanks).
    static QString emailLine(const QString& email, Kind kind);

protected:
    InvoiceDetailsView(Kind kind, QWidget* parent);
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void rebuild();
    // Lets the controller take its picture of the card shown.
    void offerCard();

    Kind m_kind;
    QPointer<InvoiceController> m_controller;
    MainPageFrame* m_frame = nullptr;
    QVBoxLayout* m_column = nullptr;
    class QHBoxLayout* m_cardRow = nullptr;
    QWidget* m_back = nullptr;
    QPointer<QWidget> m_card;
};
