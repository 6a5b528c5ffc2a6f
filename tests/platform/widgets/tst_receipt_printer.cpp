#include "bindings/widget_ports.h"
#include "controllers/pos/pos_controller.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/mail_link.h"
#include "platform/widgets/receipt_printer.h"
#include "platform/widgets/snackbar.h"
#include "support/await_task.h"
#include "support/dialog_clock.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/window_input.h"

#include <qpa/qwindowsysteminterface.h>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

namespace tst_receipt_printer {

using namespace Qt::Literals::StringLiterals;

namespace {
// Runs a poppler tool over the PDF and returns what it printed.
QString poppler(const QString& tool, const QByteArray& pdf, const QStringList& extra = {}) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"receipt.pdf"_s);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(pdf);
    file.close();
    QProcess p;
    p.start(tool, extra + QStringList{path, u"-"_s});
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString pdfInfo(const QByteArray& pdf) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"receipt.pdf"_s);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(pdf);
    file.close();
    QProcess p;
    p.start(u"pdfinfo"_s, {path});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

Product product(const QString& id, const QString& name, double price) {
    Product p;
    p.id = id;
    p.itemName = name;
    p.unitPrice = price;
    return p;
}

PosReceipt sale(int lineCount = 2) {
    PosReceipt r;
    r.time = QDateTime(QDate(2025, 1, 31), QTime(9, 5));
    const QList<CartItem> lines{{product(u"1"_s, u"Coca-Cola 50cl"_s, 300), 2},
                                {product(u"2"_s, u"Golden Penny Spaghetti 500g"_s, 1100), 1}};
    for (int i = 0; i < lineCount; ++i) r.lines << lines.at(i % 2);
    r.paymentMethod = u"pos"_s;
    r.total = HeldSale::totalOf(r.lines);
    return r;
}

// Prints a receipt and waits for the print dialog, set to print to the file `target`: the
// dialog's file field when it has one, and the printer itself. Null when no dialog opens.
QPrintDialog* openPrintDialogTo(PosController& pos, const QString& target) {
    pos._printReceipt(sale());
    QPrintDialog* dialog = nullptr;
    waitUntil([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QPrintDialog*>(w); d && d->isVisible()) dialog = d;
        return dialog != nullptr;
    });
    if (!dialog) return nullptr;
    if (auto* file = dialog->findChild<QLineEdit*>(u"filename"_s); file && file->isEnabled())
        file->setText(target);
    dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
    dialog->printer()->setOutputFileName(target);
    return dialog;
}
}  // namespace

class TestReceiptPrinter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // The till prints and shares through the desktop services the widget layer provides.
        WidgetPorts::install();
        // The set-up script installs poppler; on CI its absence is a fault, not a reason to skip.
        if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty()) {
            if (qEnvironmentVariableIsSet("CI")) QFAIL("pdftotext is not installed");
            QSKIP("pdftotext is not installed");
        }
    }

    void pdfIsOnePage80mmWideWithDateTotalAndThanks() {
        const QByteArray pdf = PosController::_buildReceiptPdf(sale());
        QVERIFY(pdf.startsWith("%PDF"));
        const QString info = pdfInfo(pdf);
        QVERIFY2(info.contains(QRegularExpression(u"Pages:\\s+1\\b"_s)), qPrintable(info));
        const QRegularExpressionMatch size =
            QRegularExpression(u"Page size:\\s+([\\d.]+) x ([\\d.]+) pts"_s).match(info);
        QVERIFY2(size.hasMatch(), qPrintable(info));
        QVERIFY(qAbs(size.captured(1).toDouble() - 226.77) < 0.6);

        // The date, the total and the closing line, in that order, and nothing else: no
        // products, no payment method.
        const QStringList lines = poppler(u"pdftotext"_s, pdf).split(u'\n', Qt::SkipEmptyParts);
        QStringList shown;
        for (const QString& line : lines)
            if (!line.trimmed().isEmpty() && line.trimmed() != u"\f"_s) shown << line.trimmed();
        QCOMPARE(shown,
                 (QStringList{u"RECEIPT"_s, u"Date: 31/01/2025 09:05"_s, u"Total: \u20A61,700.00"_s,
                              u"Thank you for your purchase."_s}));
    }

    void totalIsExact_data() {
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("shown");
        QTest::newRow("thousands") << 1500.0 << u"\u20A61,500.00"_s;
        QTest::newRow("millions") << 2500000.0 << u"\u20A62,500,000.00"_s;
        QTest::newRow("kobo kept, not cut") << 999.99 << u"\u20A6999.99"_s;
        QTest::newRow("small") << 950.0 << u"\u20A6950.00"_s;
    }
    void totalIsExact() {
        QFETCH(double, total);
        QFETCH(QString, shown);
        PosReceipt r = sale();
        r.total = total;
        QCOMPARE(PosController::_receiptText(r), u"Receipt\nDate: 2025-01-31 09:05\nTotal: "_s +
                                                     shown + u"\nThank you for your purchase."_s);
        QVERIFY(poppler(u"pdftotext"_s, PosController::_buildReceiptPdf(r))
                    .contains(u"Total: "_s + shown));
    }

    void printHandsTheReceiptToThePrintDialog() {
        TestEnv env;
        QByteArray printed;
        QString job;
        ReceiptPrinter::setPrintHookForTests([&](const QByteArray& pdf, const QString& name) {
            printed = pdf;
            job = name;
        });
        PosController pos;
        pos._printReceipt(sale());
        ReceiptPrinter::setPrintHookForTests({});
        QCOMPARE(job, u"Document"_s);
        QVERIFY(poppler(u"pdftotext"_s, printed).contains(u"Total: \u20A61,700.00"_s));
        QVERIFY(!Snackbar::isShowing());
    }

    // The cashier confirms the print dialog but the printer cannot take the receipt (here: a
    // file in a folder that does not exist): the same "Print" snackbar as a dialog that cannot
    // open tells them so.
    void aPrinterThatFailsAfterTheDialogIsTold() {
        TestEnv env;
        QTemporaryDir dir;
        const QString target = dir.filePath(u"missing/receipt.pdf"_s);
        PosController pos;
        QPrintDialog* dialog = openPrintDialogTo(pos, target);
        QVERIFY(dialog);
        QVERIFY(!Snackbar::isShowing());
        dialog->accept();
        QVERIFY(waitUntil([] { return Snackbar::latestTitle() == u"Print"_s; }));
        // The print facility's own sentence, without the text form's "Exception: ".
        const QString told = Snackbar::latestMessage();
        QVERIFY2(told.startsWith(u"Could not open print dialog: "_s) &&
                     told.size() > u"Could not open print dialog: "_s.size() &&
                     !told.contains(u"Exception"_s),
                 qPrintable(told));
        QVERIFY(!QFile::exists(target));
    }

    // The print dialog opens over the till, where the next customer's goods are scanned: a
    // scanner's code typed over it (fast keys, then Enter) prints nothing and leaves it open, and
    // the code is told as kept, as over the till's own dialogs. A person's Enter still prints.
    void aScanOverThePrintDialogPrintsNothing_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("msBetweenKeys");
        QTest::addColumn<bool>("prints");
        QTest::newRow("scanner") << u"6154006179011"_s << 5 << false;
        QTest::newRow("scanner at the slowest pace") << u"615"_s << 50 << false;
        QTest::newRow("a person's Enter") << QString() << 0 << true;
        QTest::newRow("a person typing, then Enter") << u"12"_s << 200 << true;
    }
    void aScanOverThePrintDialogPrintsNothing() {
        QFETCH(QString, typed);
        QFETCH(int, msBetweenKeys);
        QFETCH(bool, prints);
        TestEnv env;
        QTemporaryDir dir;
        const QString target = dir.filePath(u"receipt.pdf"_s);
        PosController pos;
        QPrintDialog* dialog = openPrintDialogTo(pos, target);
        QVERIFY(dialog);
        QPointer<QPrintDialog> open(dialog);
        int accepted = 0;
        connect(dialog, &QDialog::accepted, this, [&accepted] { ++accepted; });
        QStringList kept;
        connect(&DialogEvents::instance(), &DialogEvents::scanKept, dialog,
                [&kept](const QString& code) { kept << code; });

        if (typed.isEmpty())
            WindowInput::pressKey(dialog, Qt::Key_Return);
        else
            WindowInput::scan(dialog, typed, msBetweenKeys);
        if (prints) {
            QVERIFY(waitUntil([&accepted] { return accepted == 1; }));
            QVERIFY(QFile::exists(target));
            QCOMPARE(kept, QStringList());
            return;
        }
        QCoreApplication::processEvents();
        QCOMPARE(accepted, 0);
        QVERIFY(open && open->isVisible());
        QVERIFY(!QFile::exists(target));
        QCOMPARE(kept, QStringList{typed});
        open->reject();
    }

    // The print dialog opens at a press of "Print", and the next key may already be on its way:
    // Enter pressed within the double-click interval after the dialog opened (or after such a
    // key) prints nothing and writes no file, whenever a busy machine hands it over, nor does an
    // Enter held down since before it opened as it repeats, whether or not the window system
    // marks each repeat (an X server's repeat is a release and a press with one time stamp). Enter
    // after a pause prints.
    void aQuickEnterOverThePrintDialogPrintsNothing_data() {
        QTest::addColumn<QString>("keys");
        QTest::newRow("Enter at once") << u"Enter"_s;
        QTest::newRow("keypad Enter at once") << u"keypad Enter"_s;
        QTest::newRow("Enter, Enter") << u"Enter, Enter"_s;
        QTest::newRow("Enter handed over late") << u"late"_s;
        QTest::newRow("Enter held down") << u"held"_s;
        QTest::newRow("Enter held down, a repeat unmarked") << u"held, unmarked"_s;
    }
    void aQuickEnterOverThePrintDialogPrintsNothing() {
        QFETCH(QString, keys);
        DialogClock::Held clock;
        TestEnv env;
        QTemporaryDir dir;
        const QString target = dir.filePath(u"receipt.pdf"_s);
        PosController pos;
        QPrintDialog* dialog = openPrintDialogTo(pos, target);
        QVERIFY(dialog);
        QPointer<QPrintDialog> open(dialog);
        int accepted = 0;
        connect(dialog, &QDialog::accepted, this, [&accepted] { ++accepted; });

        if (keys.startsWith(u"held"_s)) {
            // The window system repeats a held key as releases and presses, about every 33 ms,
            // until the key is let go; one of them, well after the interval, is left unmarked.
            for (int repeat = 0; repeat < 20 && open; ++repeat) {
                DialogClock::pass(33);
                const bool marked = !(keys.endsWith(u"unmarked"_s) && repeat == 15);
                for (const QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress})
                    if (open)
                        WindowInput::sendKey(dialog, type, Qt::Key_Return, DialogClock::now(),
                                             marked);
            }
            DialogClock::pass(10);
            if (open)
                WindowInput::sendKey(dialog, QEvent::KeyRelease, Qt::Key_Return,
                                     DialogClock::now());
        } else if (keys == u"late"_s) {
            // Pressed at once, handed over a second later.
            const ulong pressed = DialogClock::now() + 150;
            DialogClock::pass(1000);
            WindowInput::pressKeyAt(dialog, pressed, Qt::Key_Return);
        } else {
            for (const QString& key : keys.split(u", "_s)) {
                if (!open) break;
                DialogClock::pass(150);
                WindowInput::pressKeyAt(dialog, DialogClock::now(),
                                        key == u"Enter"_s ? Qt::Key_Return : Qt::Key_Enter,
                                        key == u"Enter"_s ? Qt::NoModifier : Qt::KeypadModifier);
            }
        }
        QCoreApplication::processEvents();
        QCOMPARE(accepted, 0);
        QVERIFY(open && open->isVisible());
        QVERIFY(!QFile::exists(target));

        DialogClock::pause();
        WindowInput::pressKeyAt(dialog, DialogClock::now(), Qt::Key_Return);
        QVERIFY(waitUntil([&accepted] { return accepted == 1; }));
        QVERIFY(QFile::exists(target));
    }

    void shareOpensAMailDraftWithSubjectAndText() {
        TestEnv env;
        QList<QUrl> opened;
        MailLink::setOpenerForTests([&](const QUrl& url) {
            opened << url;
            return true;
        });
        PosController pos;
        PosReceipt r = sale();
        r.total = 1500;
        pos._shareReceipt(r);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(
            opened.first().toEncoded(),
            QByteArray("mailto:?subject=Receipt&body=Receipt%0ADate%3A%202025-01-31%2009%3A05%0A"
                       "Total%3A%20%E2%82%A61%2C500.00%0AThank%20you%20for%20your%20purchase."));
        QVERIFY(!Snackbar::isShowing());

        // No mail program: the cashier is told.
        MailLink::setOpenerForTests([](const QUrl&) { return false; });
        pos._shareReceipt(r);
        MailLink::setOpenerForTests({});
        QCOMPARE(Snackbar::latestTitle(), u"Share"_s);
        QVERIFY(Snackbar::latestMessage().startsWith(u"Could not share: "_s));
    }

    void mailLinksEncodeEveryPart_data() {
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QByteArray>("link");
        QTest::newRow("reserved characters stay inside their part")
            << ""
            << "A&B=C?"
            << "x#y" << QByteArray("mailto:?subject=A%26B%3DC%3F&body=x%23y");
        QTest::newRow("address, line breaks normalised")
            << "shop@ovra.test"
            << "Hi"
            << "a\r\nb\nc" << QByteArray("mailto:shop@ovra.test?subject=Hi&body=a%0Ab%0Ac");
        QTest::newRow("no subject, no body") << "x@y.z"
                                             << ""
                                             << "" << QByteArray("mailto:x@y.z");
    }
    void mailLinksEncodeEveryPart() {
        QFETCH(QString, to);
        QFETCH(QString, subject);
        QFETCH(QString, body);
        QFETCH(QByteArray, link);
        QCOMPARE(MailLink::build(to, subject, body).toEncoded(), link);
    }
};

}  // namespace tst_receipt_printer

OVRA_TEST_MAIN(tst_receipt_printer::TestReceiptPrinter)
#include "tst_receipt_printer.moc"
