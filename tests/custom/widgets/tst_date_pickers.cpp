/*
 * Drives the one-date and the range dialogs by signals, button clicks and key presses, and checks
 * both what they show and what they answer. Where an answer is awaited, a local coroutine opens
 * the dialog and suspends; the test finds it as DialogHost's top content, acts on it and waits for
 * `done` before going on. The coroutine writes to the test's own locals, so it has to finish
 * before the test returns.
 */
#include "custom/widgets/date_picker_dialog.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/focus_ring.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/window_input.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

namespace tst_date_pickers {

using namespace Qt::Literals::StringLiterals;

// The date pickers of the forms, driven as a person drives them.
class TestDatePickers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Clicks on days make the range: start, end (swapped when earlier), then a new start.
    void rangeClicks_data() {
        QTest::addColumn<QList<QDate>>("clicks");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        const QDate d1(2025, 3, 1), d2(2025, 3, 9), d3(2025, 3, 20);
        QTest::newRow("start only") << QList<QDate>{d2} << d2 << QDate();
        QTest::newRow("start then end") << QList<QDate>{d1, d3} << d1 << d3;
        QTest::newRow("end before start swaps") << QList<QDate>{d3, d1} << d1 << d3;
        QTest::newRow("one day") << QList<QDate>{d2, d2} << d2 << d2;
        // d1 and d3 complete a range, so the click on d2 opens a new one, though 9 March lies
        // between the two; the end is null again.
        QTest::newRow("a third click starts again") << QList<QDate>{d1, d3, d2} << d2 << QDate();
    }
    void rangeClicks() {
        QFETCH(QList<QDate>, clicks);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        TestEnv env;
        // The dialog starts with a complete range in February, so the first click in March has to
        // drop both of its days: a leftover end of 7 February would show in the "start only" row.
        DateRangePickerDialog picker({QDate(2025, 2, 1), QDate(2025, 2, 7)}, QDate(2015, 1, 1), QDate(2026, 1, 1));
        for (const QDate& day : clicks) Q_EMIT picker.calendar()->clicked(day);
        QCOMPARE(picker.range().start, start);
        QCOMPARE(picker.range().end, end);
        QCOMPARE(picker.findChild<QPushButton*>(u"dateRangeSave"_s)->isEnabled(), end.isValid());
    }

    void rangeAnswers() {
        TestEnv env;
        std::optional<DateRangePickerDialog::Range> got;
        bool done = false;
        // The captures live in the lambda object, not in the coroutine, so `ask` has to be a named
        // local that outlives a call still waiting.
        auto ask = [&]() -> QCoro::Task<void> {
            // Both days are out of bounds and in reverse order: 2030 comes down to 1 January 2026,
            // 2020 goes up to 1 January 2021, and the earlier of the two becomes the start.
            got = co_await DateRangePickerDialog::ask({QDate(2030, 5, 1), QDate(2020, 5, 7)}, QDate(2021, 1, 1),
                                                      QDate(2026, 1, 1));
            done = true;
        };
        auto first = ask();
        auto* picker = qobject_cast<DateRangePickerDialog*>(DialogHost::topContent());
        QVERIFY(picker);
        // Outside the selectable days the initial range is moved in, in order.
        QCOMPARE(picker->range().start, QDate(2021, 1, 1));
        QCOMPARE(picker->range().end, QDate(2026, 1, 1));
        picker->findChild<QPushButton*>(u"dateRangeSave"_s)->click();
        QVERIFY(waitUntil([&] { return done; }));
        QVERIFY(got);
        QCOMPARE(got->start, QDate(2021, 1, 1));

        // `done` is still true from the first answer and would end the next wait at once. `got`
        // still holds the first range, so finding it empty below proves that the dismissal was
        // answered with no value.
        done = false;
        auto second = ask();
        DialogHost::closeTop();  // dismissed
        QVERIFY(waitUntil([&] { return done; }));
        QVERIFY(!got);
    }

    // Tab goes round every control of a picker in the order it is seen, the calendar's header
    // included (its month arrows and its month and year buttons), and Shift+Tab goes back; a
    // control reached by Tab shows it. From the keyboard, the arrows turn the month and the year
    // button lets a year be typed.
    void tabReachesEveryControl_data() {
        QTest::addColumn<bool>("range");
        QTest::newRow("one date") << false;
        QTest::newRow("a range of days") << true;
    }
    void tabReachesEveryControl() {
        QFETCH(bool, range);
        TestEnv env;
        QVERIFY(env.showActive(1280, 800));
        bool done = false;
        auto ask = [&]() -> QCoro::Task<void> {
            if (range)
                co_await DateRangePickerDialog::ask({QDate(2026, 3, 2), QDate(2026, 3, 10)},
                                                    QDate(2000, 1, 1), QDate(2100, 1, 1));
            else
                co_await DatePickerDialog::ask(QDate(2026, 3, 10), QDate(2000, 1, 1),
                                               QDate(2100, 1, 1));
            done = true;
        };
        auto asking = ask();
        QWidget* picker = DialogHost::topContent();
        QVERIFY(picker);
        auto* calendar = picker->findChild<QCalendarWidget*>();
        QVERIFY(calendar);
        QWidget* window = env.window();
        const QString cancel = range ? u"dateRangeCancel"_s : u"datePickerCancel"_s;
        const QString main = range ? u"dateRangeSave"_s : u"datePickerOk"_s;
        // The main button has the focus at the start, which is why it closes the round below:
        // seven Tabs from it visit the six other controls and come back.
        QCOMPARE(QApplication::focusWidget()->objectName(), main);

        const QStringList round{u"qt_calendar_prevmonth"_s, u"qt_calendar_monthbutton"_s,
                                u"qt_calendar_yearbutton"_s, u"qt_calendar_nextmonth"_s,
                                u"qt_calendar_calendarview"_s, cancel, main};
        QStringList visited;
        for (int i = 0; i < round.size(); ++i) {
            WindowInput::pressKey(window, Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            // With no focus an empty name is noted, so the comparison of the lists fails and shows
            // the place, instead of a null pointer being read.
            visited << (focused ? focused->objectName() : QString());
            if (focused && focused->inherits("QToolButton"))
                QVERIFY2(FocusRing::shownOver(focused), qPrintable(focused->objectName()));
        }
        QCOMPARE(visited, round);
        WindowInput::pressKey(window, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), cancel);

        // The arrows, from the keyboard.
        QVERIFY(WindowInput::tabTo(calendar->findChild<QWidget*>(u"qt_calendar_nextmonth"_s), 8));
        // From March, Return on the next-month arrow gives April (4); two Spaces on the
        // previous-month arrow then give February (2). Both keys have to press a header button.
        WindowInput::pressKey(window, Qt::Key_Return);
        QCOMPARE(calendar->monthShown(), 4);
        QVERIFY(WindowInput::tabTo(calendar->findChild<QWidget*>(u"qt_calendar_prevmonth"_s), 8));
        WindowInput::pressKey(window, Qt::Key_Space);
        WindowInput::pressKey(window, Qt::Key_Space);
        QCOMPARE(calendar->monthShown(), 2);

        // The year: its button opens a field for it, Enter takes the year typed.
        QVERIFY(WindowInput::tabTo(calendar->findChild<QWidget*>(u"qt_calendar_yearbutton"_s), 8));
        WindowInput::pressKey(window, Qt::Key_Return);
        auto* year = calendar->findChild<QSpinBox*>(u"qt_calendar_yearedit"_s);
        QVERIFY(year && year->isVisible());
        // The digits are sent to the window and not to the field, so the field has to have taken
        // the focus when it opened.
        QVERIFY(year->hasFocus());
        WindowInput::type(window, u"2031"_s, 200);
        WindowInput::pressKey(window, Qt::Key_Return);
        QCOMPARE(calendar->yearShown(), 2031);
        QVERIFY(!year->isVisible());
        QVERIFY(calendar->isAncestorOf(QApplication::focusWidget()));
        // The Enter that took the year must not answer the dialog as well: it is still open.
        QCOMPARE(DialogHost::openCount(), 1);
        DialogHost::closeAll();
        QVERIFY(waitUntil([&] { return done; }));
    }

    void singleDate() {
        TestEnv env;
        std::optional<QDate> got;
        bool done = false;
        auto ask = [&]() -> QCoro::Task<void> {
            // 1 January 1990 lies before the first selectable day, so the dialog opens on 1
            // January 2000.
            got = co_await DatePickerDialog::ask(QDate(1990, 1, 1), QDate(2000, 1, 1), QDate(2100, 1, 1));
            done = true;
        };
        auto first = ask();
        auto* picker = qobject_cast<DatePickerDialog*>(DialogHost::topContent());
        QVERIFY(picker);
        QCOMPARE(picker->selectedDate(), QDate(2000, 1, 1));
        Q_EMIT picker->calendar()->activated(QDate(2031, 12, 24));  // a double click picks at once
        QVERIFY(waitUntil([&] { return done; }));
        QCOMPARE(got, std::optional<QDate>(QDate(2031, 12, 24)));

        // The second answer has to replace 24 December 2031 with nothing; `done` is cleared first
        // so that the wait is for this dialog.
        done = false;
        auto second = ask();
        qobject_cast<DatePickerDialog*>(DialogHost::topContent())->findChild<QPushButton*>(u"datePickerCancel"_s)->click();
        QVERIFY(waitUntil([&] { return done; }));
        QVERIFY(!got);
    }
};

}  // namespace tst_date_pickers

OVRA_TEST_MAIN(tst_date_pickers::TestDatePickers)
#include "tst_date_pickers.moc"
