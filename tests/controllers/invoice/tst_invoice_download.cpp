/*
 * Takes an invoice's details card from the screen to a PNG on disk, and checks the file, its size
 * and the message shown afterwards. Tests that need the card open the details of invoice 12 first,
 * because the picture is made from that visible widget. The save path then comes either from a
 * hook set on SaveFileDialog, or from a real file dialog that the test finds among the
 * application's widgets and operates while the download is suspended. The hook is static state
 * shared by the tests, so it has to be emptied before a test can reach the real dialog.
 */
#include "invoice_test_fixture.h"

#include "platform/widgets/save_file_dialog.h"
#include "support/test_main.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

namespace tst_invoice_download {

using namespace Qt::Literals::StringLiterals;
using namespace InvoiceFixture;

namespace {
// The card the controller takes its picture of.
QWidget* shownCard(InvoiceController* c) {
    return qobject_cast<QWidget*>(c->captureTarget());
}

// The id has to be in the loaded list; the lookup has no answer for an absent one.
Invoicemodel byId(InvoiceController* c, qint64 id) {
    return *std::find_if(c->allInvoices().begin(), c->allInvoices().end(), [id](const Invoicemodel& i) { return i.id == id; });
}

// The details page of invoice 12 on screen, its card ready to be captured.
InvoiceController* showDetails(TestEnv& env) {
    // No list is passed, so the invoices are the demo server's own, and invoice 12 must be among
    // them.
    InvoiceController* c = start(env);
    awaitTask(c->viewInvoice(byId(c, 12)));
    // Covers both a capture target that does not exist yet and one that is still hidden; a
    // download started earlier could be refused as "not ready".
    waitUntil([c] { return shownCard(c) && shownCard(c)->isVisible(); });
    return c;
}

// Polls every widget of the application until a file dialog is visible. Returns null when the wait
// runs out, so callers check the result before using it.
QFileDialog* openFileDialog() {
    QFileDialog* found = nullptr;
    waitUntil([&] {
        for (QWidget* w : QApplication::allWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            if (dialog && dialog->isVisible()) found = dialog;
        }
        return found != nullptr;
    });
    return found;
}
}  // namespace

class TestInvoiceDownload : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each test and each data row, failed ones included, so a hook that
    // captured a finished test's locals is not called later.
    void cleanup() { SaveFileDialog::setTestHook({}); }

    // The chosen name gets ".png" unless it ends so exactly; the picture is the card at three
    // times its size.
    void savesThePicture_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain name") << "march" << "march.png";
        QTest::newRow("already .png") << "april.png" << "april.png";
        QTest::newRow("other case") << "may.PNG" << "may.PNG.png";
    }
    void savesThePicture() {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        TestEnv env(true);
        InvoiceController* c = showDetails(env);
        const QString folder = env.dir();
        // The hook returns the name exactly as typed, so a missing ".png" has to be added after
        // the dialog has answered.
        SaveFileDialog::setTestHook([&](const SaveFileDialog::Options&) { return folder + u'/' + typed; });
        awaitTask(c->downloadInvoice(*c->currentInvoice()));
        QCOMPARE(SaveFileDialog::lastOptions()->title, u"Save Invoice Image"_s);
        QCOMPARE(SaveFileDialog::lastOptions()->suggestedPath, u"INV-00012.png"_s);
        QVERIFY(SaveFileDialog::lastOptions()->nameFilter.contains(u"*.png"_s));
        const QImage image(folder + u'/' + written);
        QVERIFY2(!image.isNull(), qPrintable(written));
        const QSize card = shownCard(c)->size();
        // Both sides are multiplied by 3: a card of 400 by 600 has to give a picture of 1200 by
        // 1800.
        QCOMPARE(image.size(), card * 3);
        QCOMPARE(Snackbar::latestTitle(), u"Saved"_s);
        QCOMPARE(Snackbar::latestMessage(), u"Invoice saved as image"_s);
    }

    void cancelledWritesNothing() {
        TestEnv env(true);
        InvoiceController* c = showDetails(env);
        // An empty path is how the hook reports a cancelled dialog.
        SaveFileDialog::setTestHook([](const SaveFileDialog::Options&) { return QString(); });
        awaitTask(c->downloadInvoice(*c->currentInvoice()));
        QCOMPARE(Snackbar::latestTitle(), u"Download"_s);
        QCOMPARE(Snackbar::latestMessage(), u"Cancelled"_s);
        // Lists the folder instead of testing one name, so a picture saved under any other ".png"
        // name fails too.
        QCOMPARE(QDir(env.dir()).entryList({u"*.png"_s}), QStringList{});
    }

    void unwritableFolder() {
        TestEnv env(true);
        InvoiceController* c = showDetails(env);
        // The missing parent folder makes the write fail without relying on file permissions.
        const QString path = env.dir() + u"/no such folder/inv.png"_s;
        SaveFileDialog::setTestHook([&](const SaveFileDialog::Options&) { return path; });
        awaitTask(c->downloadInvoice(*c->currentInvoice()));
        QCOMPARE(Snackbar::latestTitle(), u"Error"_s);
        QVERIFY(!QFile::exists(path));
    }

    void noCardOnScreen() {
        TestEnv env(true);
        InvoiceController* c = start(env);
        int asked = 0;
        // Counts the calls: the refusal has to come before the user is asked for a name.
        SaveFileDialog::setTestHook([&](const SaveFileDialog::Options&) {
            ++asked;
            return QString();
        });
        awaitTask(c->downloadInvoice(byId(c, 12)));
        QCOMPARE(Snackbar::latestMessage(), u"Invoice view not ready. Try again."_s);
        QCOMPARE(asked, 0);
    }

    // As a person saves it: the real file dialog, a name typed and "Save", or "Cancel".
    void throughTheRealDialog_data() {
        QTest::addColumn<bool>("accept");
        QTest::newRow("saved") << true;
        QTest::newRow("cancelled") << false;
    }
    void throughTheRealDialog() {
        QFETCH(bool, accept);
        TestEnv env(true);
        InvoiceController* c = showDetails(env);
        bool done = false;
        // The coroutine uses its captures through this lambda object, so the lambda is a named
        // local that outlives the run.
        auto run = [&]() -> QCoro::Task<void> {
            co_await c->downloadInvoice(*c->currentInvoice());
            done = true;
        };
        // A QCoro task starts at once and runs to its first suspension, so control comes back here
        // with the download waiting for the dialog.
        auto task = run();
        QFileDialog* dialog = openFileDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), u"Save Invoice Image"_s);
        if (accept) {
            dialog->selectFile(env.dir() + u"/invoice-twelve"_s);
            // QFileDialog makes accept() protected. Calling it through the QDialog base is
            // allowed, and the virtual call still runs the file dialog's own version.
            static_cast<QDialog*>(dialog)->accept();
        } else {
            dialog->reject();
        }
        QVERIFY(waitUntil([&] { return done; }));
        const QString file = env.dir() + u"/invoice-twelve.png"_s;
        QCOMPARE(QFile::exists(file), accept);
        if (accept) QCOMPARE(QImage(file).size(), shownCard(c)->size() * 3);
        QCOMPARE(Snackbar::latestMessage(), accept ? u"Invoice saved as image"_s : u"Cancelled"_s);
    }

    // A name typed without ".png" where that picture exists: the dialog asks before replacing it.
    // "No" keeps the old file (and the dialog, which is then cancelled); "Yes" replaces it.
    void realDialogAsksBeforeReplacing_data() {
        QTest::addColumn<bool>("replace");
        QTest::newRow("kept") << false;
        QTest::newRow("replaced") << true;
    }
    void realDialogAsksBeforeReplacing() {
        QFETCH(bool, replace);
        TestEnv env(true);
        InvoiceController* c = showDetails(env);
        const QString existing = env.dir() + u"/march.png"_s;
        {
            // The inner scope closes the file, so the text is on disk before the dialog looks at
            // the folder.
            QFile old(existing);
            QVERIFY(old.open(QIODevice::WriteOnly));
            // This text is no image: QImage would load it as null with an empty size, so the size
            // check below passes only once the file has been replaced.
            old.write("an earlier picture");
        }
        bool done = false;
        auto run = [&]() -> QCoro::Task<void> {
            co_await c->downloadInvoice(*c->currentInvoice());
            done = true;
        };
        auto task = run();
        QFileDialog* dialog = openFileDialog();
        QVERIFY(dialog);
        dialog->setDirectory(env.dir());
        // This is the object name of the line edit inside Qt's own dialog; a native dialog would
        // have no such child.
        auto* name = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
        QVERIFY(name);
        name->clear();
        QTest::keyClicks(name, u"march"_s);

        // The question is modal: it is answered from the event loop it runs.
        QString asked;
        QTimer answer;
        answer.setInterval(10);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (!box || !box->isVisible()) continue;
                asked = box->text();
                // Stopped before the click, so no further tick can press a button or overwrite the
                // recorded text.
                answer.stop();
                box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
                return;
            }
        });
        // Has to run before Return is pressed, because the key press does not return until the
        // question has been answered.
        answer.start();
        QTest::keyClick(name, Qt::Key_Return);
        if (!replace) {
            QVERIFY(waitUntil([&] { return !asked.isEmpty(); }));
            QVERIFY(dialog->isVisible());
            // After "No" the file dialog is still open and the download still suspended; only
            // closing the dialog lets the task end.
            dialog->reject();
        }
        QVERIFY(waitUntil([&] { return done; }));
        // The timer is still running if no question ever came; the next check then fails on the
        // empty text.
        answer.stop();
        QVERIFY2(asked.contains(u"march.png"_s), qPrintable(asked));
        QFile file(existing);
        QVERIFY(file.open(QIODevice::ReadOnly));
        if (replace) {
            QCOMPARE(QImage(existing).size(), shownCard(c)->size() * 3);
            QCOMPARE(Snackbar::latestMessage(), u"Invoice saved as image"_s);
        } else {
            QCOMPARE(file.readAll(), QByteArray("an earlier picture"));
            QCOMPARE(Snackbar::latestMessage(), u"Cancelled"_s);
        }
        // The pattern also catches a stray "march" without a suffix or a doubled "march.png.png".
        QCOMPARE(QDir(env.dir()).entryList({u"march*"_s}), QStringList{u"march.png"_s});
    }
};

}  // namespace tst_invoice_download

OVRA_TEST_MAIN(tst_invoice_download::TestInvoiceDownload)
#include "tst_invoice_download.moc"
