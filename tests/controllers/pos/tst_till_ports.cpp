// The till tells, asks and prints through the platform's interfaces alone: with fakes installed
// in place of the widget layer's, no widget shows and every notice, dialog and receipt is seen
// as the data the till hands over.

#include "bindings/snackbar_notices.h"
#include "controllers/pos/pos_controller.h"
#include "controllers/pos/pos_test_fixture.h"
#include "platform/desktop_services.h"
#include "platform/user_notices.h"
#include "platform/user_questions.h"
#include "platform/view_names.h"
#include "support/test_main.h"
#include "utils/app_error.h"

#include <QApplication>
#include <QtTest>

namespace tst_till_ports {

using namespace Qt::Literals::StringLiterals;

namespace {

// Keeps each notice and each dismissed key in call order and draws nothing. Dismissing does not
// take a notice out of shown, so a withdrawn one still counts there.
struct SeenNotices : UserNotices {
    QList<Notice> shown;
    QStringList dismissed;
    void show(const Notice& notice) override { shown.append(notice); }
    void dismiss(const QString& key) override { dismissed.append(key); }
    void clearAll() override {}
    bool isShowing() const override { return false; }
};

// Records what inform and openView are given. The other calls answer at once as if the person
// declined or chose nothing, so a flow that asks here never waits.
struct SeenQuestions : UserQuestions {
    QList<std::pair<QString, QString>> informed;
    QString openedView;
    ViewActions actions;
    DialogBehaviour behaviour;
    QCoro::Task<bool> confirm(Confirmation) override { co_return false; }
    OpenQuestion* openQuestion(const Confirmation&) override { return nullptr; }
    void inform(const QString& title, const QString& message) override {
        informed.append({title, message});
    }
    void success(SuccessMessage) override {}
    void openView(const QString& viewName, const std::any& argument, DialogBehaviour how) override {
        openedView = viewName;
        // Taking the actions out by value throws std::bad_any_cast when the view was opened with
        // another type, so this fake fits only views that are given ViewActions.
        actions = std::any_cast<ViewActions>(argument);
        behaviour = how;
    }
    bool closeTopDialog() override { return false; }
    QObject* topDialog() const override { return nullptr; }
    QCoro::Task<std::optional<QDate>> pickDate(QDate, QDate, QDate) override {
        co_return std::nullopt;
    }
    QCoro::Task<QStringList> pickFilesToOpen(FileOpenChoice) override { co_return {}; }
    QCoro::Task<QString> pickFileToSave(FileSaveChoice) override { co_return {}; }
};

// Can fail in two ways: failure makes print and share throw before they record anything, while
// laterFailure lets the print be recorded and then reports through the callback.
struct SeenDesktop : DesktopServices {
    QString failure;       // set: every service throws it
    QString laterFailure;  // set: the printer reports it after the dialog
    QList<ReceiptDocument> printed;
    QStringList shared;
    QByteArray receiptPdf(const ReceiptDocument&, const QString&) override { return {}; }
    void printReceipt(const ReceiptDocument& receipt, const QString&,
                      std::function<void(const QString&)> failed) override {
        if (!failure.isEmpty()) throw AppError(failure);
        printed.append(receipt);
        // The callback runs inside the call, so its notice is already recorded when the print
        // action returns and the test has nothing to wait for.
        if (!laterFailure.isEmpty()) failed(laterFailure);
    }
    void share(const QString& text, const QString&) override {
        if (!failure.isEmpty()) throw AppError(failure);
        shared.append(text);
    }
    bool openMail(const QUrl&) override { return false; }
};

// The fixture's till with the fakes installed after its start (the test's setup installs the
// widget layer's).
struct Ports {
    // Plain pointers kept for reading only. The constructor hands each object to a unique_ptr, so
    // the ports own the fakes and these pointers must not be deleted or used once another
    // implementation is installed.
    SeenNotices* notices = new SeenNotices;
    SeenQuestions* questions = new SeenQuestions;
    SeenDesktop* desktop = new SeenDesktop;
    Ports() {
        UserNotices::install(std::unique_ptr<UserNotices>(notices));
        UserQuestions::install(std::unique_ptr<UserQuestions>(questions));
        DesktopServices::install(std::unique_ptr<DesktopServices>(desktop));
    }
};

// Reduces a receipt to the text of its lines, so that two receipts compare as string lists and a
// mismatch prints readable text. Nothing else a line holds is compared.
QStringList texts(const ReceiptDocument& receipt) {
    QStringList out;
    for (const ReceiptLine& line : receipt) out << line.text;
    return out;
}

// Qt lists hidden top-level widgets too, so only the visible ones count as something shown.
int topLevelWidgetsShown() {
    int shown = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) ++shown;
    return shown;
}

}  // namespace

// Each test starts the fixture first and Ports second, drives the till, and then reads the fakes
// in place of the screen.
class TestTillPorts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A scan is told on a bar at the bottom, in the till's colours and for its time.
    void scansAreToldInTheTillsColours_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("foreground");
        QTest::addColumn<int>("durationMs");
        QTest::newRow("a product's code") << "ABC-123"
                                          << "Added"
                                          << "Cola Nut added to cart" << QColor(0xC8, 0xE6, 0xC9)
                                          << QColor(0x1B, 0x5E, 0x20) << 1000;
        QTest::newRow("no product's code")
            << "nothing"
            << "Not found"
            << "No product with barcode \"nothing\"" << QColor(0xFF, 0xE0, 0xB2)
            << QColor(0xE6, 0x51, 0x00) << 3000;
    }
    void scansAreToldInTheTillsColours() {
        QFETCH(QString, code);
        PosFixture f;
        QVERIFY(f.loaded);
        // Notices told while the fixture was loading went elsewhere, so the counts below start
        // from zero.
        Ports ports;
        f.pos->onSearchSubmitted(code);
        QCOMPARE(ports.notices->shown.size(), 1);
        const Notice& told = ports.notices->shown.constFirst();
        QTEST(told.title, "title");
        QTEST(told.message, "message");
        // A notice carries a look and no colours. Passing it through the widget layer's own
        // mapping checks the till's choice and the drawn result together.
        const Snackbar::Options drawn = SnackbarNotices::drawn(told.look);
        QTEST(drawn.background, "background");
        QTEST(drawn.foreground, "foreground");
        QTEST(drawn.durationMs, "durationMs");
        QVERIFY(drawn.atBottom);
        // Without a key the bar cannot be withdrawn by name, unlike the till's refusals, which are
        // shown under one.
        QVERIFY(told.key.isEmpty());
    }

    // A recorded sale opens the success dialog by name, with the receipt's print and share; the
    // next scan closes it. A desktop that fails is told in the till's warning colours.
    void aRecordedSaleOffersItsReceipt_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("laterFailure");
        QTest::addColumn<QString>("told");  // empty: nothing told
        QTest::newRow("printed") << "print"
                                 << ""
                                 << ""
                                 << "";
        QTest::newRow("shared") << "share"
                                << ""
                                << ""
                                << "";
        QTest::newRow("print refused") << "print"
                                       << "no printer"
                                       << ""
                                       << "Could not open print dialog: no printer";
        // Here printReceipt returns normally and the failure comes through its callback, yet the
        // words told must have the same form as for a thrown one.
        QTest::newRow("printer failing after its dialog")
            << "print"
            << ""
            << "out of paper"
            << "Could not open print dialog: out of paper";
        QTest::newRow("share refused") << "share"
                                       << "nothing takes it"
                                       << ""
                                       << "Could not share: nothing takes it";
    }
    void aRecordedSaleOffersItsReceipt() {
        QFETCH(QString, action);
        QFETCH(QString, failure);
        QFETCH(QString, laterFailure);
        QFETCH(QString, told);
        PosFixture f;
        QVERIFY(f.loaded);
        Ports ports;
        // Both failures are read only when an action runs, so setting them this early does not
        // disturb the sale.
        ports.desktop->failure = failure;
        ports.desktop->laterFailure = laterFailure;
        f.pos->addToCart(f.productById(u"1"_s));
        // Drops what adding the product may have told, so that the check for no notices after the
        // sale speaks of the sale alone.
        ports.notices->shown.clear();
        awaitTask(f.pos->printTotal());

        QCOMPARE(ports.questions->openedView, ViewNames::paymentSuccess);
        // Only the behaviour asked for is checked here: the fake opens nothing that typing or a
        // tap could close.
        QVERIFY(ports.questions->behaviour.typingClosesAndPassesOn);
        QVERIFY(ports.questions->behaviour.dismissOnBarrierTap);
        QCOMPARE(ports.questions->actions.size(), size_t(2));
        QVERIFY(ports.questions->informed.isEmpty());
        QVERIFY(ports.notices->shown.isEmpty());
        QCOMPARE(topLevelWidgetsShown(), 0);

        // Calls the action as the dialog's button would. It finishes before returning, so the
        // results can be read straight away.
        ports.questions->actions.at(action)();
        if (told.isEmpty()) {
            QVERIFY(ports.notices->shown.isEmpty());
            // One entry in both lists together, found below in the list that fits the action,
            // shows that the other service was not used.
            QCOMPARE(ports.desktop->printed.size() + ports.desktop->shared.size(), 1);
            // The expected text is made from the till's last receipt by the till's own functions,
            // so this checks that the right receipt is handed over and not how it is worded.
            if (action == u"print"_s)
                QCOMPARE(texts(ports.desktop->printed.constFirst()),
                         texts(PosController::_receiptDocument(*f.pos->lastReceipt())));
            else
                QCOMPARE(ports.desktop->shared.constFirst(),
                         PosController::_receiptText(*f.pos->lastReceipt()));
        } else {
            // A thrown failure and one reported later must each lead to exactly one notice.
            QCOMPARE(ports.notices->shown.size(), 1);
            const Notice& notice = ports.notices->shown.constFirst();
            QCOMPARE(notice.title, action == u"print"_s ? u"Print"_s : u"Share"_s);
            QCOMPARE(notice.message, told);
            QCOMPARE(SnackbarNotices::drawn(notice.look).background, QColor(0xFF, 0xE0, 0xB2));
            QVERIFY(SnackbarNotices::drawn(notice.look).atBottom);
        }
    }

    // What became of a sale that is not recorded: a refusal on a red bar, a lost answer in the
    // lasting message; a refusal pressed meanwhile is withdrawn once the till is free.
    void aSaleNotRecordedIsTold_data() {
        QTest::addColumn<bool>("answerLost");
        QTest::newRow("refused") << false;
        QTest::newRow("answer lost") << true;
    }
    void aSaleNotRecordedIsTold() {
        QFETCH(bool, answerLost);
        PosFixture f;
        QVERIFY(f.loaded);
        Ports ports;
        f.pos->addToCart(f.productById(u"1"_s));
        // Both branches leave the sale unrecorded for the till: one gets no answer at all, the
        // other a plain refusal with status 400.
        if (answerLost)
            f.env.server()->answerNothing(u"POST"_s, u"/api/createTransaction"_s);
        else
            f.env.server()->override(u"POST"_s, u"/api/createTransaction"_s,
                                     [](const DevRequest&, DemoState&) {
                                         return DevResponse::error(400, u"Out of stock"_s);
                                     });
        ports.notices->shown.clear();
        // The task is kept and not awaited. It runs up to its first wait, so the till is already
        // processing on the next line and clearCart falls within the sale.
        auto sale = f.pos->printTotal();
        QVERIFY(f.pos->isProcessing());
        f.pos->clearCart();  // refused while the sale is on its way
        QCOMPARE(ports.notices->shown.size(), 1);
        QCOMPARE(ports.notices->shown.constFirst().key, u"pos.refusal"_s);
        QCOMPARE(ports.notices->shown.constFirst().message, PosController::kCartBelongsToSale);
        // The refusal stays up as long as the sale runs; its withdrawal is checked only after the
        // task has ended.
        QVERIFY(ports.notices->dismissed.isEmpty());
        awaitTask(std::move(sale));

        // Exactly one dismissal, under the key the refusal was shown with.
        QCOMPARE(ports.notices->dismissed, QStringList{u"pos.refusal"_s});
        QVERIFY(ports.questions->openedView.isEmpty());
        QCOMPARE(topLevelWidgetsShown(), 0);
        if (answerLost) {
            // Still only the refusal from clearCart: a lost answer adds no bar and is told through
            // inform instead.
            QCOMPARE(ports.notices->shown.size(), 1);
            QCOMPARE(ports.questions->informed.size(), 1);
            QCOMPARE(ports.questions->informed.constFirst().first, u"Error"_s);
            QCOMPARE(ports.questions->informed.constFirst().second,
                     PosController::kSaleOutcomeUnknown);
        } else {
            QVERIFY(ports.questions->informed.isEmpty());
            // The refusal from clearCart and the error of the sale make two, so the last one is
            // the sale's.
            QCOMPARE(ports.notices->shown.size(), 2);
            const Notice& told = ports.notices->shown.constLast();
            QCOMPARE(told.title, u"Error"_s);
            QCOMPARE(told.message, f.pos->errorMessage());
            QVERIFY(told.message.startsWith(u"Exception: Error creating transaction: "_s));
            const Snackbar::Options drawn = SnackbarNotices::drawn(told.look);
            QCOMPARE(drawn.background, QColor(0xFF, 0xCD, 0xD2));
            QCOMPARE(drawn.foreground, QColor(0xB7, 0x1C, 0x1C));
            QVERIFY(drawn.atBottom);
        }
        // One line of product 1 with quantity 1 is left in both cases: neither the refused
        // clearCart nor the failed sale empties the cart.
        QCOMPARE(f.cartLines(), QStringList{u"1x1"_s});
    }
};

}  // namespace tst_till_ports

OVRA_TEST_MAIN(tst_till_ports::TestTillPorts)
#include "tst_till_ports.moc"
