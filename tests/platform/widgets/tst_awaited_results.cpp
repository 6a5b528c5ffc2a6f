/*
 * Runs coroutines that wait for an answer and checks that they resume with the right value even
 * when the answering object is already being destroyed. The waiters cover a bare PendingResult, a
 * dialog, a pushed page and the open and save file dialogs. In the tests a coroutine is started
 * first and runs up to its co_await, then the test answers, closes or deletes the other side, and
 * waitUntil turns the event loop until a done flag is set. The closures capture the test's locals
 * by reference, so those locals have to outlive the wait.
 */
#include "platform/pending_result.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/file_picker.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/save_file_dialog.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QtTest>

namespace tst_awaited_results {

// Every awaited result reaches its waiter, whatever happens to the object that produced it:
// deleted right after answering, or gone without answering (a closed window).
class TestAwaitedResults : public QObject {
    Q_OBJECT

    // The file dialog that is open now, once it shows.
    static QFileDialog* openFileDialog() {
        QFileDialog* found = nullptr;
        // The predicate is tried repeatedly because the dialog may show only after some events
        // have run. If the wait gives up, found is still null, which is why the callers check the
        // pointer before using it.
        waitUntil([&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QFileDialog*>(w);
                if (dialog && dialog->isVisible()) found = dialog;
            }
            // topLevelWidgets() lists windows only, so a file dialog embedded in another widget
            // turns up only in this wider search.
            if (!found) {
                for (QWidget* w : QApplication::allWidgets()) {
                    auto* dialog = qobject_cast<QFileDialog*>(w);
                    if (dialog && dialog->isVisible()) found = dialog;
                }
            }
            return found != nullptr;
        });
        return found;
    }

private slots:
    // Qt Test runs this before each test function and each data row. It empties both hooks so that
    // the file dialog tests get a real QFileDialog to find.
    void init() {
        FilePicker::setTestHook({});
        SaveFileDialog::setTestHook({});
    }

    void resultCompletedByAProducerThatIsThenDeleted() {
        PendingResult<int> pending;
        std::optional<int> got;
        bool done = false;
        // A named closure: a coroutine lambda must outlive its coroutine.
        auto waiterBody = [&]() -> QCoro::Task<void> {
            got = co_await pending;
            done = true;
        };
        auto waiter = waiterBody();
        {
            auto* producer = new QObject;
            // The lambda's copy of pending refers to the same result, so deleting the producer
            // completes it a second time, without a value. The first answer has to stand:
            // complete(7), then complete(), must still give 7.
            QObject::connect(producer, &QObject::destroyed, [pending] { pending.complete(); });
            pending.complete(7);
            delete producer;  // gone before the event loop runs
        }
        QVERIFY(!done);  // resumed from the event loop, never inside complete()
        QVERIFY(waitUntil([&] { return done; }));
        QCOMPARE(got, std::optional<int>(7));
    }

    void dialogDeletedRightAfterClosingStillAnswers() {
        TestEnv env;
        bool done = false;
        QVariant result;
        auto openerBody = [&]() -> QCoro::Task<void> {
            result = co_await DialogHost::openForResult(new QLabel(QStringLiteral("dialog")));
            done = true;
        };
        auto opener = openerBody();
        QCOMPARE(DialogHost::openCount(), 1);
        QPointer<QWidget> content = DialogHost::topContent();
        DialogHost::closeTop(QStringLiteral("yes"));
        // Everything the dialog left is deleted before the waiter's turn comes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(waitUntil([&] { return done; }));
        QCOMPARE(result, QVariant(QStringLiteral("yes")));
    }

    void waitsEndWhenTheWindowGoes() {
        // Held by pointer so that the environment can be destroyed in the middle of the test,
        // while the coroutines are still suspended.
        auto env = std::make_unique<TestEnv>();
        Navigator& nav = Navigator::instance();
        bool dialogDone = false, pageDone = false;
        // Both start as 1, so a null at the end proves that the wait delivered it and that the
        // variable was not simply left alone.
        QVariant dialogResult = 1, pageResult = 1;
        auto pageBody = [&]() -> QCoro::Task<void> {
            pageResult = co_await nav.pushForResult(new QLabel(QStringLiteral("form")), QStringLiteral("form"));
            pageDone = true;
        };
        auto page = pageBody();
        auto dialogBody = [&]() -> QCoro::Task<void> {
            dialogResult = co_await DialogHost::openForResult(new QLabel(QStringLiteral("dialog")));
            dialogDone = true;
        };
        auto dialog = dialogBody();
        env.reset();  // the window and the navigation stack go while both wait
        QVERIFY(waitUntil([&] { return dialogDone && pageDone; }));
        QVERIFY(dialogResult.isNull());
        QVERIFY(pageResult.isNull());
    }

    void filePickerThroughTheRealDialog_data() {
        QTest::addColumn<bool>("accept");
        QTest::newRow("a file chosen") << true;
        QTest::newRow("cancelled") << false;
    }
    void filePickerThroughTheRealDialog() {
        QFETCH(bool, accept);
        TestEnv env;
        // The suffix is in upper case while the extension asked for below is "png"; the path has
        // to come back with its case unchanged.
        const QString picture = env.dir() + QStringLiteral("/shelf.PNG");
        QFile file(picture);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("png");
        file.close();

        bool done = false;
        // A starting value neither outcome produces: cancelling has to overwrite it with an empty
        // list.
        QStringList chosen{QStringLiteral("untouched")};
        auto pickerBody = [&]() -> QCoro::Task<void> {
            FilePicker::Options options;
            options.title = QStringLiteral("Pick");
            options.extensions = {QStringLiteral("png")};
            options.filterLabel = QStringLiteral("Images");
            chosen = co_await FilePicker::open(options);
            done = true;
        };
        auto picker = pickerBody();
        QFileDialog* dialog = openFileDialog();
        QVERIFY(dialog);
        // The dialog deletes itself once closed, so its answer has to reach the waiter without
        // relying on the dialog still existing.
        QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
        if (accept) {
            dialog->setDirectory(env.dir());
            dialog->selectFile(picture);
            // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so
            // QFileDialog's own version still runs.
            static_cast<QDialog*>(dialog)->accept();  // what "Open" and "Save" do
        } else {
            dialog->reject();
        }
        QVERIFY(waitUntil([&] { return done; }));
        QCOMPARE(chosen, accept ? QStringList{picture} : QStringList{});
    }

    void saveDialogThroughTheRealDialog_data() {
        QTest::addColumn<bool>("accept");
        QTest::newRow("saved") << true;
        QTest::newRow("cancelled") << false;
    }
    void saveDialogThroughTheRealDialog() {
        QFETCH(bool, accept);
        TestEnv env;
        bool done = false;
        QString chosen = QStringLiteral("untouched");
        auto saverBody = [&]() -> QCoro::Task<void> {
            SaveFileDialog::Options options;
            options.title = QStringLiteral("Save");
            options.suggestedPath = env.dir() + QStringLiteral("/r.pdf");
            options.nameFilter = QStringLiteral("PDF files (*.pdf)");
            options.defaultSuffix = QStringLiteral("pdf");
            chosen = co_await SaveFileDialog::choose(options);
            done = true;
        };
        auto saver = saverBody();
        QFileDialog* dialog = openFileDialog();
        QVERIFY(dialog);
        if (accept) {
            // The name replaces the suggested r.pdf and has no suffix; defaultSuffix supplies it,
            // so "receipt" is answered as "receipt.pdf".
            dialog->selectFile(env.dir() + QStringLiteral("/receipt"));
            static_cast<QDialog*>(dialog)->accept();  // what "Open" and "Save" do
        } else {
            // Cancels by closing the window, where the picker test calls reject(); this way out
            // has to end the wait too, with an empty path.
            dialog->close();
        }
        QVERIFY(waitUntil([&] { return done; }));
        QCOMPARE(chosen, accept ? env.dir() + QStringLiteral("/receipt.pdf") : QString());
    }
};

}  // namespace tst_awaited_results

OVRA_TEST_MAIN(tst_awaited_results::TestAwaitedResults)
#include "tst_awaited_results.moc"
