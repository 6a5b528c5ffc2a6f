#pragma once

// The client as its user meets it: a window of the program's routes over the local server, the
// sign-in form filled in and the drawer's rows tapped as a person does.

#include "controllers/invoice/invoice_controller.h"
#include "controllers/pos/pos_controller.h"
#include "custom/layout/main_page_frame.h"
#include "custom/widgets/auth_text_field.h"
#include "custom/widgets/custom_nav_bar.h"
#include "custom/widgets/navtile.h"
#include "custom/widgets/primary_button.h"
#include "dev_server.h"
#include "platform/registry.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/snackbar.h"
#include "routes/app_routes.h"
#include "support/answer_gate.h"
#include "support/await_task.h"
#include "support/server_answers.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "support/window_input.h"
#include "views/login/widget/login_form.h"
#include "views/pos/widget/payment_success_dialog.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QtTest>

namespace AppClient {

// Settles the layouts, then deletes what was left for deletion.
inline void settle() {
    TestLayout::settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline QWidget* top() {
    return Navigator::instance().currentPage();
}

template <class T>
T* visibleChild(QWidget* parent, const QString& name) {
    if (!parent) return nullptr;
    for (T* child : parent->findChildren<T*>(name))
        if (child->isVisible()) return child;
    return nullptr;
}

// The drawer of the page on top, slid in first on narrow windows.
inline CustomNavBar* shownDrawer() {
    settle();
    QWidget* page = top();
    auto* frame = page ? page->findChild<MainPageFrame*>() : nullptr;
    if (!frame) return nullptr;
    if (frame->kind() != MainPageFrame::Kind::Desktop && !frame->isDrawerOpen())
        frame->openDrawer();
    return frame->drawer();
}

// Taps a row of the shown drawer as the user does; false when there is no such row.
inline bool tapRow(const QString& label) {
    CustomNavBar* bar = shownDrawer();
    Navtile* row = bar ? bar->row(label) : nullptr;
    if (!row) return false;
    WindowInput::click(row);
    settle();
    return true;
}

// Presses the kit button `name` of the page on top once it shows and can be pressed, scrolled
// into view and clicked as the user does.
inline bool press(const QString& name) {
    PrimaryButton* button = nullptr;
    if (!waitUntil([&] {
            settle();
            button = visibleChild<PrimaryButton>(top(), name);
            return button && button->isPressable();
        }))
        return false;
    return WindowInput::bringIntoView(button) && WindowInput::click(button);
}

// Clicks the button `name` of the dialog on top as the user does, once it takes input; false
// when there is none or it takes none.
inline bool clickInDialog(const QString& name) {
    QWidget* dialog = DialogHost::topContent();
    auto* button = dialog ? visibleChild<QAbstractButton>(dialog, name) : nullptr;
    if (!button || !WindowInput::click(button)) return false;
    settle();
    return true;
}

// The text of the label `name` of the dialog on top; empty when there is none.
inline QString dialogText(const QString& name) {
    QWidget* dialog = DialogHost::topContent();
    auto* label = dialog ? dialog->findChild<QLabel*>(name) : nullptr;
    return label ? label->text() : QString();
}

// The client in a shown window with the program's routes.
struct Client {
    explicit Client(int width = 1280, int height = 800) : env(true) {
        env.auth();  // registered at start-up, as the program does
        Navigator::instance().setRoutes(AppRoutes::routes());
        env.window()->resize(width, height);
        env.window()->show();
    }
    // The till, registered for good as at start-up.
    PosController* withTill() {
        return Registry::instance().put(new PosController(), Registry::Lifetime::Permanent);
    }
    // A demo user signed in, on the role's home page.
    void signedInAs(const QString& email, const QString& home) {
        env.signInAs(email);
        Navigator::instance().offAllNamed(home);
        settle();
    }
    // Signs in on the sign-in page shown, as the user does, and waits for the home page.
    bool signInOnThePage(const QString& email, const QString& home) {
        LoginForm* form = nullptr;
        if (!waitUntil([&form] {
                settle();
                return (form = visibleChild<LoginForm>(top(), {})) != nullptr;
            }))
            return false;
        const auto field = [form](const char* name) {
            auto* f = form->findChild<AuthTextField*>(QLatin1String(name));
            return f ? f->lineEdit() : nullptr;
        };
        if (!field("emailField") || !field("passwordField")) return false;
        QTest::keyClicks(field("emailField"), email);
        QTest::keyClicks(field("passwordField"), QStringLiteral("Ovra@2026"));
        QTest::mouseClick(form->findChild<PrimaryButton*>(QStringLiteral("loginButton")),
                          Qt::LeftButton);
        const bool arrived =
            waitUntil([&home] { return Navigator::instance().currentRoute() == home; });
        settle();
        if (!arrived)
            qWarning("sign-in of %s ended on %s (%s)", qPrintable(email),
                     qPrintable(Navigator::instance().currentRoute()),
                     qPrintable(Snackbar::latestMessage()));
        return arrived;
    }
    TestEnv env;
};

// The money writes a user can leave behind on their way.
enum class MoneyWrite { Sale, InvoiceCreation, Payment, InvoiceDeletion };

// The server's answer to each, and the request it answers.
inline QString methodOf(MoneyWrite write) {
    return write == MoneyWrite::InvoiceDeletion ? QStringLiteral("DELETE") : QStringLiteral("POST");
}
inline QString routeOf(MoneyWrite write) {
    switch (write) {
        case MoneyWrite::Sale:
            return QStringLiteral("/api/createTransaction");
        case MoneyWrite::InvoiceCreation:
            return QStringLiteral("/api/createInvoice");
        case MoneyWrite::Payment:
            return QStringLiteral("/api/createRecord/.+");
        case MoneyWrite::InvoiceDeletion:
            return QStringLiteral("/api/deleteInvoice/.+");
    }
    return {};
}
inline QByteArray answerOf(MoneyWrite write) {
    switch (write) {
        case MoneyWrite::Sale:
            return R"({"data":{"id":9}})";
        case MoneyWrite::InvoiceCreation:
            return R"({"status":"success","message":"Invoice created successfully",)"
                   R"("invoice":{"id":900,"customerName":"Ada"}})";
        case MoneyWrite::Payment:
            return R"({"status":"success","data":{"id":4}})";
        case MoneyWrite::InvoiceDeletion:
            return R"({"status":"success","message":"Invoice deleted"})";
    }
    return {};
}

// The signed-in user sends `write` as they do on its page (the till's cart, the add-invoice form,
// the payment form, the invoice list's deletion once confirmed; the invoice pages opened above
// the home page, as the drawer opens them) and presses its button; the server holds the answer
// until `gate` lets it go. True once the request has reached the server.
inline bool sendHeldWrite(DevServer& server, MoneyWrite write, AnswerGate& gate) {
    const int status = write == MoneyWrite::InvoiceDeletion ? 200 : 201;
    server.override(methodOf(write), routeOf(write),
                    gate.hold(ServerAnswers::raw(status, answerOf(write))));
    const auto sent = [&server, write] {
        const QRegularExpression route(QStringLiteral("^") + routeOf(write) + QStringLiteral("$"));
        for (const LoggedRequest& r : server.requests())
            if (r.method == methodOf(write) && route.match(r.path).hasMatch()) return true;
        return false;
    };
    switch (write) {
        case MoneyWrite::Sale: {
            Navigator::instance().offAllNamed(QStringLiteral("/pos"));
            auto* pos = Registry::instance().find<PosController>();
            if (!pos ||
                !waitUntil([pos] { return !pos->isLoading() && !pos->products().isEmpty(); }))
                return false;
            pos->addToCart(pos->products().first());
            if (!press(QStringLiteral("posContinue")) ||
                !press(QStringLiteral("posCompletePayment")))
                return false;
            break;
        }
        case MoneyWrite::InvoiceCreation: {
            Navigator::instance().openSection(QStringLiteral("/invoicepage"));
            settle();
            auto* invoices = InvoiceController::find();
            if (!invoices || !waitUntil([invoices] {
                    return !invoices->isLoading() && !invoices->products().isEmpty();
                }))
                return false;
            invoices->goToAddInvoice();
            invoices->customerNameCtrl()->setText(QStringLiteral("Ada"));
            invoices->setDueDate(QDate::currentDate().addDays(7));
            invoices->selectProduct(invoices->products().first().id);
            invoices->addItemFromInputs();
            if (!press(QStringLiteral("createInvoiceButton"))) return false;
            break;
        }
        case MoneyWrite::Payment: {
            Navigator::instance().openSection(QStringLiteral("/invoicepage"));
            settle();
            auto* invoices = InvoiceController::find();
            if (!invoices || !waitUntil([invoices] { return !invoices->isLoading(); }))
                return false;
            std::optional<Invoicemodel> unpaid;
            for (const Invoicemodel& i : invoices->allInvoices())
                if (!InvoiceController::isFullyPaidInvoice(i)) unpaid = i;
            if (!unpaid) return false;
            invoices->openUpdateInvoice(*unpaid);
            // Paid in full: no lower amount paid, which would be asked about first.
            invoices->amountPaidCtrl()->setText(QString::number(unpaid->total(), 'f', 2));
            invoices->setPaymentMethod(QStringLiteral("Cash"));
            if (!press(QStringLiteral("updatePaymentButton"))) return false;
            break;
        }
        case MoneyWrite::InvoiceDeletion: {
            Navigator::instance().openSection(QStringLiteral("/invoicepage"));
            settle();
            auto* invoices = InvoiceController::find();
            if (!invoices || !waitUntil([invoices] { return !invoices->isLoading(); }) ||
                invoices->allInvoices().isEmpty())
                return false;
            invoices->deleteInvoice(invoices->allInvoices().first());
            break;
        }
    }
    return waitUntil(sent);
}

// What the answer of `write` shows its user once it has come: the sale's success dialog (with its
// receipt kept for Print), the invoice's success dialog, the payment's message.
inline bool answerShown(MoneyWrite write) {
    switch (write) {
        case MoneyWrite::Sale: {
            auto* pos = Registry::instance().find<PosController>();
            return qobject_cast<PaymentSuccessDialog*>(DialogHost::topContent()) && pos &&
                   pos->lastReceipt();
        }
        case MoneyWrite::InvoiceCreation:
            return dialogText(QStringLiteral("successDialogTitle")) ==
                   QStringLiteral("Invoice Created Successfully");
        case MoneyWrite::Payment:
            return Snackbar::latestMessage() == QStringLiteral("Payment updated successfully");
        case MoneyWrite::InvoiceDeletion:
            return Snackbar::latestMessage() == QStringLiteral("Invoice deleted");
    }
    return false;
}

}  // namespace AppClient

Q_DECLARE_METATYPE(AppClient::MoneyWrite)
