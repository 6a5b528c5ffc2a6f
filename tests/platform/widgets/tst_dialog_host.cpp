#include "controllers/product_category/product_category_controller.h"
#include "custom/layout/main_page_frame.h"
#include "custom/widgets/confirm_action_dialog.h"
#include "custom/widgets/date_picker_dialog.h"
#include "custom/widgets/kit_icons.h"
#include "custom/widgets/navtile.h"
#include "custom/widgets/success_dialog.h"
#include "platform/user_questions.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/focus_ring.h"
#include "platform/widgets/navigator.h"
#include "support/await_task.h"
#include "support/dialog_clock.h"
#include "support/event_wait.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "views/reports/widget/success_report_dialog.h"
#include "views/users_roles/widget/user_actions.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyleHints>
#include <QVBoxLayout>
#include <QtTest>

namespace tst_dialog_host {

using namespace Qt::Literals::StringLiterals;

namespace {

// A page in the main frame (drawer at the left) with a search field and a button.
struct FramedPage {
    explicit FramedPage(TestEnv& env) {
        env.signInWith(QJsonObject{{"id", 7}, {"full_name", "Test User"}, {"role_name", "Admin"}});
        active = env.showActive(1280, 800);
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        field = new QLineEdit(content);
        field->setObjectName(u"pageSearch"_s);
        button = new QPushButton(u"Delete"_s, content);
        button->setFocusPolicy(Qt::NoFocus);  // a tap on it leaves the focus where it was
        column->addWidget(field);
        column->addWidget(button);
        column->addStretch(1);
        Navigator::instance().push(MainPageFrame::desktop(content), u"/page"_s);
        settleLayouts();
    }
    bool active = false;
    QLineEdit* field;
    QPushButton* button;
};

bool aDrawerRowHasFocus() {
    return qobject_cast<Navtile*>(QApplication::focusWidget()) != nullptr;
}
}  // namespace

class TestDialogHost : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { DialogHost::closeAll(); }

    // Closing a dialog gives the focus back to where it was; when nothing had it, it goes to
    // no drawer row (which would show a focus ring like a second selection).
    void focusReturnsAfterTheDialog_data() {
        QTest::addColumn<bool>("fieldFocused");
        QTest::addColumn<QString>("answer");
        QTest::newRow("field, cancelled") << true << u"confirmDialogCancel"_s;
        QTest::newRow("field, confirmed") << true << u"confirmDialogConfirm"_s;
        QTest::newRow("nothing focused, cancelled") << false << u"confirmDialogCancel"_s;
        QTest::newRow("nothing focused, confirmed") << false << u"confirmDialogConfirm"_s;
    }
    void focusReturnsAfterTheDialog() {
        QFETCH(bool, fieldFocused);
        QFETCH(QString, answer);
        TestEnv env;
        FramedPage page(env);
        QVERIFY(page.active);
        // The page takes the focus into its search field when it shows; a person may have
        // left it nowhere since.
        QVERIFY(waitUntil([&] { return page.field->hasFocus(); }));
        if (fieldFocused)
            QTest::mouseClick(page.field, Qt::LeftButton);
        else
            page.field->clearFocus();
        QCOMPARE(page.field->hasFocus(), fieldFocused);

        ConfirmActionDialog::Options options;
        options.title = u"Delete"_s;
        options.message = u"Are you sure?"_s;
        options.confirmText = u"Delete"_s;
        bool done = false;
        auto ask = [&]() -> QCoro::Task<void> {
            co_await ConfirmActionDialog::ask(options);
            done = true;
        };
        QTest::mouseClick(page.button, Qt::LeftButton);
        auto task = ask();
        settleLayouts();
        auto* choice = DialogHost::topContent()->findChild<QPushButton*>(answer);
        QVERIFY(choice);
        QTest::mouseClick(choice, Qt::LeftButton);
        QVERIFY(waitUntil([&] { return done; }));
        settleLayouts();
        QCOMPARE(DialogHost::openCount(), 0);
        QVERIFY2(!aDrawerRowHasFocus(), qPrintable(QApplication::focusWidget()->objectName()));
        if (fieldFocused) QCOMPARE(QApplication::focusWidget(), page.field);
    }

    // Escape closes a dialog that a tap outside closes (a confirmation answers no), from any of
    // its controls; it also closes one that a tap outside leaves (the success message).
    void escapeClosesWhatATapOutsideCloses_data() {
        QTest::addColumn<bool>("fromField");
        QTest::newRow("focus on the dialog") << false;
        QTest::newRow("focus in a field of the dialog") << true;
    }
    void escapeClosesWhatATapOutsideCloses() {
        QFETCH(bool, fromField);
        TestEnv env;
        FramedPage page(env);
        QVERIFY(page.active);
        WindowInput::click(page.field);

        ConfirmActionDialog::Options options;
        options.title = u"Delete"_s;
        options.message = u"Are you sure?"_s;
        options.confirmText = u"Delete"_s;
        std::optional<bool> answer;
        auto ask = [&]() -> QCoro::Task<void> {
            answer = co_await ConfirmActionDialog::ask(options);
        };
        auto task = ask();
        settleLayouts();
        QCOMPARE(DialogHost::openCount(), 1);
        if (fromField) {
            auto* field = new QLineEdit(DialogHost::topContent());
            field->show();
            WindowInput::click(field);
            QVERIFY(field->hasFocus());
        }
        WindowInput::pressKey(env.window(), Qt::Key_Escape);
        QVERIFY(waitUntil([&] { return answer.has_value(); }));
        QCOMPARE(*answer, false);
        QCOMPARE(DialogHost::openCount(), 0);
        QCOMPARE(QApplication::focusWidget(), page.field);

        showSuccessDialog(u"Item Added Successfully"_s, u"You can now track your inventory level"_s,
                          u"Go to Inventory"_s, [] {});
        settleLayouts();
        WindowInput::click(env.window(), QPoint(4, 4));
        QCOMPARE(DialogHost::openCount(), 1);
        WindowInput::pressKey(env.window(), Qt::Key_Escape);
        QCOMPARE(DialogHost::openCount(), 0);
        QCOMPARE(QApplication::focusWidget(), page.field);
    }

    // Tab and Shift+Tab go round the dialog's controls; the page under it is never reached.
    void tabStaysInTheDialog() {
        TestEnv env;
        FramedPage page(env);
        QVERIFY(page.active);
        page.button->setFocusPolicy(Qt::StrongFocus);
        WindowInput::click(page.field);
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        auto* first = new QPushButton(u"First"_s, content);
        auto* second = new QLineEdit(content);
        auto* third = new QPushButton(u"Third"_s, content);
        for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(second),
                           static_cast<QWidget*>(third)})
            column->addWidget(w);
        DialogHost::open(content);
        settleLayouts();
        QList<QWidget*> visited;
        for (int i = 0; i < 6; ++i) {
            WindowInput::pressKey(env.window(), Qt::Key_Tab);
            visited << QApplication::focusWidget();
        }
        QCOMPARE(visited, (QList<QWidget*>{first, second, third, first, second, third}));
        WindowInput::pressKey(env.window(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), second);
    }

    // Every dialog opens with its main button focused, and the focus shows: Enter through the
    // window, once the dialog has been seen, presses it with no Tab first. A question about
    // something hard to undo opens on its cancel button, so that a stray Enter destroys nothing.
    void dialogsOpenOnTheirMainButton_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("item added") << u"added"_s << u"successDialogPrimary"_s << u"primary"_s;
        QTest::newRow("item updated") << u"updated"_s << u"successDialogPrimary"_s << u"primary"_s;
        QTest::newRow("activate a product")
            << u"activate"_s << u"confirmDialogConfirm"_s << u"yes"_s;
        QTest::newRow("message with one button")
            << u"inform"_s << u"confirmDialogConfirm"_s << u"closed"_s;
        QTest::newRow("delete a product") << u"delete"_s << u"confirmDialogCancel"_s << u"no"_s;
        QTest::newRow("delete a category") << u"category"_s << u"confirmCancel"_s << u"no"_s;
        QTest::newRow("suspend a user") << u"suspend"_s << u"confirmDialogCancel"_s << u"no"_s;
        QTest::newRow("activate a user")
            << u"activate user"_s << u"confirmDialogConfirm"_s << u"yes"_s;
        QTest::newRow("delete a user") << u"delete user"_s << u"confirmDialogCancel"_s << u"no"_s;
        QTest::newRow("report on its way") << u"report"_s << u"successReportBack"_s << u"closed"_s;
    }
    void dialogsOpenOnTheirMainButton() {
        QFETCH(QString, dialog);
        QFETCH(QString, focused);
        QFETCH(QString, outcome);
        TestEnv env;
        FramedPage page(env);
        QVERIFY(page.active);
        WindowInput::click(page.field);

        int primary = 0;
        std::optional<bool> answer;
        auto ask = [&answer](QCoro::Task<bool> question) -> QCoro::Task<void> {
            answer = co_await std::move(question);
        };
        QCoro::Task<void> asking = []() -> QCoro::Task<void> { co_return; }();
        if (dialog == u"added"_s || dialog == u"updated"_s) {
            const bool added = dialog == u"added"_s;
            showSuccessDialog(added ? u"Item Added Successfully"_s : u"Item Updated Successfully"_s,
                              u"You can now track your inventory level"_s,
                              added ? u"Go to Inventory"_s : u"Back to Inventory"_s, [&primary] {
                                  ++primary;
                                  DialogHost::closeTop();
                              });
        } else if (dialog == u"activate"_s) {
            ConfirmActionDialog::Options options;
            options.title = u"Activate"_s;
            options.message = u"Are you sure you want to activate this product?"_s;
            options.confirmText = u"Activate"_s;
            options.confirmBg = QColor::fromRgba(0xFFECFDF3);
            options.confirmTextColor = QColor::fromRgba(0xFF027948);
            asking = ask(ConfirmActionDialog::ask(options));
        } else if (dialog == u"inform"_s) {
            ConfirmActionDialog::inform(u"Not saved"_s, u"The sale's outcome is unknown."_s);
        } else if (dialog == u"delete"_s) {
            asking = ask(UserQuestions::get().confirm(Confirmation::destructive(
                KitIcons::Glyph::deleteOutline, u"Delete"_s,
                u"Are you sure you want to delete this product?"_s, u"Delete"_s)));
        } else if (dialog == u"category"_s) {
            asking = ask(ProductCategoryController::confirmDeleteCategory());
        } else if (dialog == u"suspend"_s) {
            asking = ask(UserActions::confirmSuspend());
        } else if (dialog == u"activate user"_s) {
            asking = ask(UserActions::confirmActivate());
        } else if (dialog == u"delete user"_s) {
            asking = ask(UserActions::confirmDelete());
        } else {
            showSuccessModal(nullptr, u"Your report is on its way."_s);
        }
        settleLayouts();
        QCOMPARE(DialogHost::openCount(), 1);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QCOMPARE(focus->objectName(), focused);
        QVERIFY(DialogHost::topContent()->isAncestorOf(focus));
        QVERIFY(FocusRing::shownOver(focus));

        WindowInput::pressKey(env.window(), Qt::Key_Return);
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 0; }));
        QCOMPARE(primary, outcome == u"primary"_s ? 1 : 0);
        if (outcome == u"yes"_s || outcome == u"no"_s) {
            QVERIFY(waitUntil([&answer] { return answer.has_value(); }));
            QCOMPARE(*answer, outcome == u"yes"_s);
        }
        QVERIFY(!aDrawerRowHasFocus());
    }

    // A scanner's code typed over a question (its keys a few ms apart, ending in Enter) answers
    // nothing: its Enter presses no button, the dialog stays, and the code is handed on as kept
    // by the dialog. A person's Enter, or two keys and Enter, still answer. A dialog that passes
    // typing on closes and hands the whole code on, Enter included, to the page's field.
    void aScannersEnterAnswersNoQuestion_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("msBetweenKeys");
        QTest::addColumn<bool>("passesOn");
        QTest::addColumn<bool>("answered");
        QTest::newRow("scanner, digits") << u"5449000011527"_s << 5 << false << false;
        QTest::newRow("scanner, letters and a dash") << u"abc-123"_s << 20 << false << false;
        QTest::newRow("scanner at the slowest pace") << u"123"_s << 50 << false << false;
        QTest::newRow("a person's pace") << u"123"_s << 200 << false << true;
        QTest::newRow("two keys and Enter") << u"12"_s << 5 << false << true;
        QTest::newRow("dialog passing typing on") << u"5449000011527"_s << 5 << true << true;
    }
    void aScannersEnterAnswersNoQuestion() {
        QFETCH(QString, typed);
        QFETCH(int, msBetweenKeys);
        QFETCH(bool, passesOn);
        QFETCH(bool, answered);
        TestEnv env;
        FramedPage page(env);
        QVERIFY(page.active);
        WindowInput::click(page.field);
        QStringList kept;
        QObject::connect(&DialogEvents::instance(), &DialogEvents::scanKept, page.field,
                         [&kept](const QString& code) { kept << code; });

        std::optional<bool> answer;
        auto ask = [&answer](QCoro::Task<bool> question) -> QCoro::Task<void> {
            answer = co_await std::move(question);
        };
        QCoro::Task<void> asking = []() -> QCoro::Task<void> { co_return; }();
        QPointer<QPushButton> pressed;
        if (passesOn) {
            pressed = new QPushButton(u"Print"_s);
            DialogHost::markMainButton(pressed);
            DialogHost::Options options;
            options.typingClosesAndPassesOn = true;
            DialogHost::open(pressed, options);
        } else {
            asking = ask(UserQuestions::get().confirm(Confirmation::destructive(
                KitIcons::Glyph::warning, u"This may have been recorded"_s, u"Check first."_s,
                u"Send again"_s)));
        }
        settleLayouts();
        QCOMPARE(DialogHost::openCount(), 1);
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused && DialogHost::topContent()->isAncestorOf(focused));
        int clicks = 0;
        if (pressed) QObject::connect(pressed, &QPushButton::clicked, [&clicks] { ++clicks; });

        WindowInput::scan(env.window(), typed, msBetweenKeys);
        settleLayouts();
        if (passesOn) {
            QCOMPARE(DialogHost::openCount(), 0);
            QCOMPARE(clicks, 0);
            QCOMPARE(page.field->text(), typed);
            QCOMPARE(kept, QStringList());
            return;
        }
        QCOMPARE(DialogHost::openCount(), answered ? 0 : 1);
        QCOMPARE(answer.has_value(), answered);
        QCOMPARE(kept, answered ? QStringList() : QStringList{typed});
        QCOMPARE(page.field->text(), QString());
        if (answered) return;
        // The question still waits for its answer, which a person's Enter gives.
        WindowInput::pressKey(env.window(), Qt::Key_Return);
        QVERIFY(waitUntil([&answer] { return answer.has_value(); }));
        QCOMPARE(*answer, false);
        QCOMPARE(DialogHost::openCount(), 0);
    }

    // A dialog opens in answer to a press, and the next key may already be on its way: Enter,
    // keypad Enter or Space pressed within the double-click interval after the dialog opened, or
    // after such a key, presses nothing in it (a key held back keeps the next one within the
    // interval back too), however late a busy machine hands it over; nor does the repeat of Enter
    // held down since before it opened, whether or not the window system marks the repeat as
    // such (an X server's repeat is a release and a press with one time stamp). Escape closes it
    // at once. After a pause, Enter presses the focused button.
    void aQuickKeyPressesNothingInADialogThatJustOpened_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QList<int>>("keys");   // each 150 ms after the one before
        QTest::addColumn<QString>("delivery");  // at once, "late" (a second after the opening),
                                                // or "held" (Return held down, repeating)
        QTest::addColumn<QString>("outcome");   // of Enter after a pause
        const QList<int> enter{Qt::Key_Return};
        const QList<int> keypad{Qt::Key_Enter};
        const QList<int> space{Qt::Key_Space};
        const QList<int> three{Qt::Key_Return, Qt::Key_Space, Qt::Key_Return};
        for (const QString& dialog : {u"question"_s, u"message"_s, u"success"_s, u"date"_s}) {
            const QString outcome = dialog == u"question"_s  ? u"yes"_s
                                    : dialog == u"success"_s ? u"primary"_s
                                    : dialog == u"date"_s    ? u"picked"_s
                                                             : u"closed"_s;
            const QByteArray utf8 = dialog.toUtf8();
            const char* name = utf8.constData();
            QTest::addRow("%s, Enter", name) << dialog << enter << QString() << outcome;
            QTest::addRow("%s, keypad Enter", name) << dialog << keypad << QString() << outcome;
            QTest::addRow("%s, Space", name) << dialog << space << QString() << outcome;
            QTest::addRow("%s, three keys", name) << dialog << three << QString() << outcome;
            QTest::addRow("%s, Enter handed over late", name)
                << dialog << enter << u"late"_s << outcome;
            QTest::addRow("%s, three keys handed over late", name)
                << dialog << three << u"late"_s << outcome;
            QTest::addRow("%s, Enter held, a repeat unmarked", name)
                << dialog << enter << u"held"_s << outcome;
        }
        QTest::newRow("question, Escape")
            << u"question"_s << QList<int>{Qt::Key_Escape} << QString() << u"no"_s;
        QTest::newRow("message, Escape")
            << u"message"_s << QList<int>{Qt::Key_Escape} << QString() << u"closed"_s;
    }
    void aQuickKeyPressesNothingInADialogThatJustOpened() {
        QFETCH(QString, dialog);
        QFETCH(QList<int>, keys);
        QFETCH(QString, delivery);
        QFETCH(QString, outcome);
        DialogClock::Held clock;
        TestEnv env;
        FramedPage page(env);
        QVERIFY(page.active);
        WindowInput::click(page.field);

        int primary = 0;
        std::optional<bool> answer;
        std::optional<std::optional<QDate>> picked;
        QCoro::Task<void> asking = []() -> QCoro::Task<void> { co_return; }();
        if (dialog == u"question"_s) {
            ConfirmActionDialog::Options options;
            options.title = u"Activate"_s;
            options.message = u"Are you sure you want to activate this product?"_s;
            options.confirmText = u"Activate"_s;
            asking = [](std::optional<bool>& answer,
                        ConfirmActionDialog::Options options) -> QCoro::Task<void> {
                answer = co_await ConfirmActionDialog::ask(std::move(options));
            }(answer, options);
        } else if (dialog == u"message"_s) {
            ConfirmActionDialog::inform(u"Not saved"_s, u"The sale's outcome is unknown."_s);
        } else if (dialog == u"success"_s) {
            showSuccessDialog(u"Item Added Successfully"_s,
                              u"You can now track your inventory level"_s, u"Go to Inventory"_s,
                              [&primary] {
                                  ++primary;
                                  DialogHost::closeTop();
                              });
        } else {
            asking = [](std::optional<std::optional<QDate>>& picked) -> QCoro::Task<void> {
                picked = co_await DatePickerDialog::ask(QDate(2026, 3, 10), QDate(2026, 1, 1),
                                                        QDate(2027, 1, 1));
            }(picked);
        }
        settleLayouts();
        QCOMPARE(DialogHost::openCount(), 1);
        const QPointer<QWidget> shown = DialogHost::topContent();
        QWidget* window = env.window();

        if (delivery == u"held"_s) {
            // Return went down just before the dialog opened (it opened the dialog); the window
            // system repeats it as releases and presses from 250 ms on, every 33 ms, marked as
            // repeats but for one well after the interval, until the key is let go.
            DialogClock::pass(250);
            for (int repeat = 0; repeat < 25; ++repeat) {
                for (const QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress})
                    WindowInput::sendKey(window, type, Qt::Key_Return, DialogClock::now(),
                                         repeat != 10);
                DialogClock::pass(33);
            }
            WindowInput::sendKey(window, QEvent::KeyRelease, Qt::Key_Return, DialogClock::now());
        } else {
            // Each key 150 ms after the one before; a busy machine may hand them over only a
            // second after the dialog opened, at once.
            const ulong opened = DialogClock::now();
            if (delivery == u"late"_s) DialogClock::pass(1000);
            for (qsizetype i = 0; i < keys.size(); ++i) {
                if (delivery != u"late"_s) DialogClock::pass(150);
                const ulong pressed =
                    delivery == u"late"_s ? opened + ulong(150 * (i + 1)) : DialogClock::now();
                WindowInput::pressKeyAt(
                    window, pressed, keys.at(i),
                    keys.at(i) == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            }
        }
        settleLayouts();
        if (keys == QList<int>{Qt::Key_Escape}) {
            QCOMPARE(DialogHost::openCount(), 0);
            if (outcome == u"no"_s) {
                QVERIFY(waitUntil([&answer] { return answer.has_value(); }));
                QCOMPARE(*answer, false);
            }
            return;
        }
        QCOMPARE(DialogHost::openCount(), 1);
        QVERIFY(shown && shown->isVisible());
        QCOMPARE(DialogHost::topContent(), shown.data());
        QCOMPARE(primary, 0);
        QVERIFY(!answer && !picked);

        DialogClock::pause();
        WindowInput::pressKeyAt(window, DialogClock::now(), Qt::Key_Return);
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 0; }));
        QCOMPARE(primary, outcome == u"primary"_s ? 1 : 0);
        if (outcome == u"yes"_s) {
            QVERIFY(waitUntil([&answer] { return answer.has_value(); }));
            QVERIFY(*answer);
        }
        if (outcome == u"picked"_s) {
            QVERIFY(waitUntil([&picked] { return picked.has_value(); }));
            QCOMPARE(*picked, std::optional<QDate>(QDate(2026, 3, 10)));
        }
    }

    // As in the program, without the tests' clock: the window system stamps keys by a clock of
    // its own, which the dialogs learn from the input. A key pressed as a question opened but
    // handed over after the double-click interval (the machine was busy meanwhile) presses
    // nothing; a key pressed after the interval answers, also when the window system's clock
    // has started over meanwhile (it wraps after 49 days).
    void keysAreTimedOnTheWindowSystemsOwnClock_data() {
        QTest::addColumn<bool>("startsOver");
        QTest::newRow("one clock") << false;
        QTest::newRow("the clock starts over") << true;
    }
    void keysAreTimedOnTheWindowSystemsOwnClock() {
        QFETCH(bool, startsOver);
        DialogClock::Steady steady;
        TestEnv env;
        FramedPage page(env);
        QVERIFY(page.active);
        QWidget* window = env.window();
        // The window system's clock: ahead of every time the other input of the tests is given.
        QElapsedTimer elapsed;
        elapsed.start();
        ulong base = 1ul << 40;
        const auto windowSystemTime = [&] { return base + ulong(elapsed.elapsed()); };
        // The cashier types (it teaches the dialogs the clock).
        WindowInput::pressKeyAt(window, windowSystemTime(), Qt::Key_A);
        WindowInput::pressKeyAt(window, windowSystemTime(), Qt::Key_B);

        std::optional<bool> answer;
        auto ask = [&answer]() -> QCoro::Task<void> {
            ConfirmActionDialog::Options options;
            options.title = u"Activate"_s;
            options.message = u"Are you sure you want to activate this product?"_s;
            options.confirmText = u"Activate"_s;
            answer = co_await ConfirmActionDialog::ask(std::move(options));
        };
        const ulong pressed = windowSystemTime();
        auto asking = ask();
        settleLayouts();
        QCOMPARE(DialogHost::openCount(), 1);
        // The machine is busy for longer than the double-click interval: the key pressed as
        // the question opened comes only now. (Nothing to await here: the wait is the delay.)
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 200);
        WindowInput::pressKeyAt(window, pressed, Qt::Key_Return);
        settleLayouts();
        QCOMPARE(DialogHost::openCount(), 1);
        QVERIFY(!answer);

        if (startsOver) base = 1000;
        WindowInput::pressKeyAt(window, windowSystemTime(), Qt::Key_Return);
        QVERIFY(waitUntil([&answer] { return answer.has_value(); }));
        QVERIFY(*answer);
        QCOMPARE(DialogHost::openCount(), 0);
    }

    // The click that opened a dialog may be the first of a double or triple click: the clicks
    // after it land on the barrier beside the dialog and leave it open. A click after a pause
    // closes it, as a tap outside does.
    void aBurstOfClicksKeepsTheDialogItOpened_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("msApart");
        QTest::addColumn<bool>("closedByTheBurst");
        QTest::newRow("double click") << 2 << 60 << false;
        QTest::newRow("triple click") << 3 << 60 << false;
        QTest::newRow("slow double click") << 2 << 350 << false;
        QTest::newRow("two clicks with a pause between") << 2 << 1500 << true;
    }
    void aBurstOfClicksKeepsTheDialogItOpened() {
        QFETCH(int, count);
        QFETCH(int, msApart);
        QFETCH(bool, closedByTheBurst);
        TestEnv env;
        FramedPage page(env);
        QVERIFY(page.active);
        std::optional<bool> answer;
        auto ask = [&answer]() -> QCoro::Task<void> {
            Confirmation question = Confirmation::destructive(KitIcons::Glyph::warning, u"Delete"_s,
                                                              u"Are you sure?"_s, u"Delete"_s);
            answer = co_await UserQuestions::get().confirm(std::move(question));
        };
        std::optional<QCoro::Task<void>> asking;
        QObject::connect(page.button, &QPushButton::clicked, page.button, [&] {
            if (!asking) asking.emplace(ask());
        });
        QWidget* window = env.window();
        const QPoint at = page.button->mapTo(window, page.button->rect().center());
        WindowInput::clicks(window, at, count, msApart);
        settleLayouts();
        QVERIFY(asking);
        QCOMPARE(DialogHost::openCount(), closedByTheBurst ? 0 : 1);
        QCOMPARE(answer.has_value(), closedByTheBurst);
        if (closedByTheBurst) return;
        QVERIFY(!DialogHost::topContent()->geometry().contains(at));  // beside the dialog

        WindowInput::clicks(window, at, 1, 0);
        QVERIFY(waitUntil([&answer] { return answer.has_value(); }));
        QCOMPARE(*answer, false);
        QCOMPARE(DialogHost::openCount(), 0);
    }

    // A dialog opened from another gives the focus back to the first one.
    void nestedDialogsGiveFocusBackInTurn() {
        TestEnv env;
        FramedPage page(env);
        QTest::mouseClick(page.field, Qt::LeftButton);
        auto* first = new QLineEdit;
        DialogHost::open(first);
        settleLayouts();
        QTest::mouseClick(first, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), first);
        DialogHost::open(new QPushButton(u"OK"_s));
        settleLayouts();
        QVERIFY(DialogHost::closeTop());
        QCOMPARE(QApplication::focusWidget(), first);
        QVERIFY(DialogHost::closeTop());
        QCOMPARE(QApplication::focusWidget(), page.field);
    }
};

}  // namespace tst_dialog_host

OVRA_TEST_MAIN(tst_dialog_host::TestDialogHost)
#include "tst_dialog_host.moc"
