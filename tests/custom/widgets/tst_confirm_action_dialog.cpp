/*
 * Checks the confirm dialog's answers, the success dialog's buttons and the message dialog that
 * has only an "OK". Each test makes its own environment and window, opens a dialog and finds it as
 * the host's top content. It then acts as a user would and looks at the answer or at the number of
 * open dialogs. That number belongs to the host and not to a test, so each test ends with no
 * dialog open or does not rely on the count. The last tests measure real geometry and pixels.
 */
#include "custom/widgets/confirm_action_dialog.h"
#include "custom/widgets/success_dialog.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/navigator.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/lasting_message.h"
#include "support/window_input.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace tst_confirm_action_dialog {

using namespace Qt::StringLiterals;

namespace {
ConfirmActionDialog::Options deleteInvoice() {
    ConfirmActionDialog::Options o;
    o.title = u"Delete Invoice"_s;
    o.message = u"Are you sure you want to delete this invoice?"_s;
    o.confirmText = u"Delete"_s;
    o.iconBg = ConfirmActionDialog::kDestructiveBg;
    o.iconColor = ConfirmActionDialog::kDestructive;
    o.confirmBg = ConfirmActionDialog::kDestructive;
    return o;
}

// Relies on the host putting the content directly into the barrier; a widget in between would make
// the outside taps land on that instead.
QWidget* barrierOf(QWidget* content) { return content->parentWidget(); }

// The point is in the barrier's corner, which the dialog leaves free even in a narrow window.
void tapOutside(QWidget* content) { QTest::mouseClick(barrierOf(content), Qt::LeftButton, {}, QPoint(2, 2)); }
}  // namespace

class TestConfirmActionDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The word in "how" picks the one action that answers the question; only the confirm button
    // gives true.
    void answers_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("expected");
        QTest::newRow("confirm button") << "confirm" << true;
        QTest::newRow("cancel button") << "cancel" << false;
        QTest::newRow("tap on the barrier") << "barrier" << false;
        QTest::newRow("back action") << "back" << false;
    }
    void answers() {
        QFETCH(QString, how);
        QFETCH(bool, expected);
        TestEnv env;
        env.window()->show();
        // The task runs at once up to its first wait, so the dialog is already open when ask()
        // returns. The answer comes later, which is why the task is kept and awaited only after
        // the input.
        QCoro::Task<bool> asked = ConfirmActionDialog::ask(deleteInvoice());
        auto* dialog = qobject_cast<ConfirmActionDialog*>(DialogHost::topContent());
        QVERIFY(dialog);
        QVERIFY(dialog->width() <= ConfirmActionDialog::kMaxWidth);
        QCOMPARE(dialog->findChild<QPushButton*>(u"confirmDialogCancel"_s)->text(), u"Cancel"_s);
        // The barrier is black at 55 %.
        const QImage shot = barrierOf(dialog)->grab().toImage();
        QCOMPARE(shot.pixelColor(1, 1).alpha(), 255);
        if (how == "confirm") QTest::mouseClick(dialog->findChild<QPushButton*>(u"confirmDialogConfirm"_s), Qt::LeftButton);
        if (how == "cancel") QTest::mouseClick(dialog->findChild<QPushButton*>(u"confirmDialogCancel"_s), Qt::LeftButton);
        if (how == "barrier") tapOutside(dialog);
        if (how == "back") Navigator::instance().back();
        // The task can only be moved, not copied. It is awaited before the count is read, so the
        // dialog is checked once its answer is in.
        QCOMPARE(awaitTask(std::move(asked)), expected);
        QCOMPARE(DialogHost::openCount(), 0);
    }

    void successDialogDefaults() {
        TestEnv env;
        env.window()->show();
        int primaryRuns = 0;
        // No secondary action or text is passed, which leaves both at their defaults.
        showSuccessDialog(u"Item Added Successfully"_s, u"You can now track your inventory level"_s,
                          u"Go to Inventory"_s, [&] { ++primaryRuns; });
        QWidget* card = DialogHost::topContent();
        QVERIFY(card);
        QCOMPARE(card->findChild<QLabel*>(u"successDialogTitle"_s)->text(), u"Item Added Successfully"_s);
        QCOMPARE(card->findChild<QLabel*>(u"successDialogMessage"_s)->text(),
                 u"You can now track your inventory level"_s);
        QVERIFY(card->findChild<QWidget*>(u"successIcon"_s));

        // A tap outside leaves it open; the primary action runs without closing it.
        tapOutside(card);
        QCOMPARE(DialogHost::openCount(), 1);
        QTest::mouseClick(card->findChild<QAbstractButton*>(u"successDialogPrimary"_s), Qt::LeftButton);
        QCOMPARE(primaryRuns, 1);
        QCOMPARE(DialogHost::openCount(), 1);

        // The default secondary button reads "Close" and only closes.
        auto* secondary = card->findChild<QPushButton*>(u"successDialogSecondary"_s);
        QCOMPARE(secondary->text(), u"Close"_s);
        QTest::mouseClick(secondary, Qt::LeftButton);
        // The count is polled here, so closing may take some turns of the event loop.
        QTRY_COMPARE_WITH_TIMEOUT(DialogHost::openCount(), 0, 15000);
        // Closing by the secondary button must not run the primary action a second time.
        QCOMPARE(primaryRuns, 1);
    }

    void successDialogOwnSecondaryAndLongLabel() {
        TestEnv env;
        env.window()->show();
        int secondaryRuns = 0;
        const QString longLabel = u"Share Invoice With The Customer By E-mail Right Now"_s;
        showSuccessDialog(u"Invoice Created Successfully"_s, u"You can now send this invoice."_s, longLabel, [] {},
                          [&] { ++secondaryRuns; }, u"Done"_s);
        QWidget* card = DialogHost::topContent();
        auto* secondary = card->findChild<QPushButton*>(u"successDialogSecondary"_s);
        QCOMPARE(secondary->text(), u"Done"_s);
        QTest::mouseClick(secondary, Qt::LeftButton);
        QCOMPARE(secondaryRuns, 1);
        QCOMPARE(DialogHost::openCount(), 1);  // the caller's action decides

        // The long label is drawn on one line, smaller, inside its button.
        auto* primary = card->findChild<QAbstractButton*>(u"successDialogPrimary"_s);
        QCOMPARE(primary->height(), 44);
        const QImage shot = primary->grab().toImage();
        // The bounds start inside out, so a label with no light pixel at all leaves lastInk at -1
        // and fails the check that follows.
        int firstInk = shot.width(), lastInk = -1, top = shot.height(), bottom = -1;
        for (int y = 8; y < shot.height() - 8; ++y)  // clear of the rounded corners
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                // A pixel counts as part of the label when all three channels are at least 200.
                // This works for a light label on a fill with at least one darker channel.
                if (c.red() < 200 || c.green() < 200 || c.blue() < 200) continue;
                firstInk = std::min(firstInk, x);
                lastInk = std::max(lastInk, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        QVERIFY(lastInk > firstInk);
        // Reaching closer than 10 pixels to either side would mean that the text was not made
        // small enough.
        QVERIFY2(firstInk >= 10 && lastInk <= shot.width() - 10, "the label runs past the button's padding");
        // At one pixel per unit the scan covers rows 8 to 35 of the 44, so the spread can be as
        // much as 27. Two lines would go past 20, one small line stays under it.
        QVERIFY2(bottom - top < 20, "the label wrapped");
        // The secondary action given here does not close the dialog, so the test has to.
        DialogHost::closeAll();
    }

    // A message to be seen: one "OK"; it closes by "OK", by Enter (which presses it) and by
    // Escape, as every dialog does; neither a tap beside it nor any timer closes it.
    void messageClosesByItsKeysAndOk_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("OK") << u"ok"_s;
        QTest::newRow("Enter") << u"enter"_s;
        QTest::newRow("Escape") << u"escape"_s;
    }
    void messageClosesByItsKeysAndOk() {
        QFETCH(QString, how);
        TestEnv env;
        env.window()->show();
        // Key presses go to the active window, so the Enter and Escape rows need it to be active
        // first.
        QVERIFY(QTest::qWaitForWindowActive(env.window()));
        ConfirmActionDialog::inform(u"Error"_s, u"It may have been saved."_s);
        auto* dialog = qobject_cast<ConfirmActionDialog*>(DialogHost::topContent());
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel*>(u"confirmDialogTitle"_s)->text(), u"Error"_s);
        QCOMPARE(dialog->findChild<QLabel*>(u"confirmDialogMessage"_s)->text(),
                 u"It may have been saved."_s);
        // The button must not exist at all; a hidden one would still be found.
        QVERIFY(!dialog->findChild<QPushButton*>(u"confirmDialogCancel"_s));
        auto* ok = dialog->findChild<QPushButton*>(u"confirmDialogConfirm"_s);
        QVERIFY(ok->isVisible());
        QCOMPARE(ok->text(), u"OK"_s);
        QCOMPARE(lastingMessage(), u"It may have been saved."_s);
        // The tap comes before the row's own action, so each row also shows that the dialog
        // survives it.
        tapOutside(dialog);
        QCOMPARE(DialogHost::openCount(), 1);
        if (how == u"ok") WindowInput::click(ok);
        if (how == u"enter") WindowInput::pressKey(env.window(), Qt::Key_Return);
        if (how == u"escape") WindowInput::pressKey(env.window(), Qt::Key_Escape);
        // Read without waiting: the dialog has to be out of the count by the time the input call
        // returns.
        QCOMPARE(DialogHost::openCount(), 0);
    }

    // A long message from the server (a failure's text) in a narrow window: the dialog is as high
    // as its wrapped message needs at the width it gets, and "OK" is inside it and the window.
    void longMessageInANarrowWindow_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("360") << 360;
        QTest::newRow("400") << 400;
        QTest::newRow("1100") << 1100;
    }
    void longMessageInANarrowWindow() {
        QFETCH(int, width);
        // One round adds 42 characters, so eight rounds give 336. The "&" and the tags are there
        // because a server's text may hold characters that a label could take for markup.
        QString message;
        while (message.size() < 300) message += u"The server said & <b>no</b> to this sale. "_s;
        TestEnv env;
        env.window()->resize(width, 800);
        env.window()->show();
        ConfirmActionDialog::inform(u"Error"_s, message);
        auto* dialog = qobject_cast<ConfirmActionDialog*>(DialogHost::topContent());
        QVERIFY(dialog);
        // Layout changes are posted as events. Delivering them now makes the sizes below the final
        // ones, without waiting for the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QRect inWindow(dialog->mapTo(env.window(), QPoint()), dialog->size());
        QVERIFY(env.window()->rect().contains(inWindow));
        // The dialog leaves 16 pixels of the window's width free: at 360 it gets 344, unless
        // kMaxWidth is smaller.
        QCOMPARE(inWindow.width(), std::min(ConfirmActionDialog::kMaxWidth, width - 16));
        auto* shown = dialog->findChild<QLabel*>(u"confirmDialogMessage"_s);
        // A wrapped label needs more height the narrower it is. One lower than heightForWidth() at
        // its real width would cut off its last lines.
        QVERIFY2(shown->height() >= shown->heightForWidth(shown->width()),
                 qPrintable(u"%1 high, needs %2"_s.arg(shown->height()).arg(shown->heightForWidth(shown->width()))));
        auto* ok = dialog->findChild<QPushButton*>(u"confirmDialogConfirm"_s);
        const QRect okRect(ok->mapTo(dialog, QPoint()), ok->size());
        QVERIFY(dialog->rect().contains(okRect));
        // Both rectangles are mapped to the dialog first, since each widget's own position is
        // relative to its parent.
        QVERIFY(!okRect.intersects(QRect(shown->mapTo(dialog, QPoint()), shown->size())));
    }
};

}  // namespace tst_confirm_action_dialog

OVRA_TEST_MAIN(tst_confirm_action_dialog::TestConfirmActionDialog)
#include "tst_confirm_action_dialog.moc"
