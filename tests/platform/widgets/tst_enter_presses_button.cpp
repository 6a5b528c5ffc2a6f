#include "platform/widgets/app_window.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/focus_ring.h"
#include "platform/widgets/navigator.h"
#include "support/event_wait.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/window_input.h"

#include <qpa/qwindowsysteminterface.h>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace tst_enter_presses_button {

using namespace Qt::Literals::StringLiterals;

namespace {

// A page of the window with a field, a push button, a tool button and a check box.
struct Page {
    explicit Page(TestEnv& env) {
        active = env.showActive(800, 600);
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        field = new QLineEdit(content);
        push = new QPushButton(u"Save"_s, content);
        tool = new QToolButton(content);
        tool->setText(u"Edit"_s);
        tool->setFocusPolicy(Qt::StrongFocus);
        check = new QCheckBox(u"Remember"_s, content);
        for (QWidget* w : {static_cast<QWidget*>(field), static_cast<QWidget*>(push),
                           static_cast<QWidget*>(tool), static_cast<QWidget*>(check)})
            column->addWidget(w);
        column->addStretch(1);
        QObject::connect(push, &QPushButton::clicked, [this] { ++pushed; });
        QObject::connect(tool, &QToolButton::clicked, [this] { ++tooled; });
        Navigator::instance().push(content, u"/page"_s);
        settleLayouts();
    }
    bool active = false;
    QLineEdit* field;
    QPushButton* push;
    QToolButton* tool;
    QCheckBox* check;
    int pushed = 0;
    int tooled = 0;
};
}  // namespace

class TestEnterPressesButton : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { DialogHost::closeAll(); }

    // Enter and Return press the focused button once; with Ctrl or Alt they are something else;
    // a check box is ticked by Space alone. The same where the keys come to a window the window
    // system has not made the active one (an X display without a window manager, the pointer
    // over the window).
    void enterPressesTheFocusedButton_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("presses");
        QTest::addColumn<bool>("active");
        for (const bool active : {true, false}) {
            const char* window = active ? "" : ", window not active";
            QTest::addRow("Return%s", window)
                << int(Qt::Key_Return) << int(Qt::NoModifier) << 1 << active;
            QTest::addRow("Enter of the keypad%s", window)
                << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1 << active;
            QTest::addRow("Ctrl+Return%s", window)
                << int(Qt::Key_Return) << int(Qt::ControlModifier) << 0 << active;
            QTest::addRow("Space%s", window)
                << int(Qt::Key_Space) << int(Qt::NoModifier) << 1 << active;
        }
    }
    void enterPressesTheFocusedButton() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, presses);
        QFETCH(bool, active);
        TestEnv env;
        Page page(env);
        QVERIFY(page.active);
        const auto press = [&] {
            if (!active) {
                QWindowSystemInterface::handleWindowActivated<
                    QWindowSystemInterface::SynchronousDelivery>(nullptr);
            }
            WindowInput::pressKey(env.window(), key, Qt::KeyboardModifiers(modifiers));
            QWindowSystemInterface::handleWindowActivated<
                QWindowSystemInterface::SynchronousDelivery>(env.window()->windowHandle());
        };
        WindowInput::click(page.field);
        QVERIFY(WindowInput::tabTo(page.push));
        press();
        QCOMPARE(page.pushed, presses);
        QVERIFY(WindowInput::tabTo(page.tool));
        press();
        QCOMPARE(page.tooled, presses);
        QVERIFY(WindowInput::tabTo(page.check));
        press();
        QCOMPARE(page.check->isChecked(), key == Qt::Key_Space);
    }

    // Enter in a field of a dialog does what the field does; the dialog's buttons stay unpressed.
    void enterInAFieldIsTheField() {
        TestEnv env;
        Page page(env);
        QVERIFY(page.active);
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        auto* field = new QLineEdit(content);
        auto* ok = new QPushButton(u"OK"_s, content);
        column->addWidget(field);
        column->addWidget(ok);
        int submitted = 0, okPressed = 0;
        connect(field, &QLineEdit::returnPressed, this, [&] { ++submitted; });
        connect(ok, &QPushButton::clicked, this, [&] { ++okPressed; });
        DialogHost::open(content);
        settleLayouts();
        WindowInput::click(field);
        WindowInput::pressKey(env.window(), Qt::Key_Return);
        QCOMPARE(submitted, 1);
        QCOMPARE(okPressed, 0);
        QCOMPARE(DialogHost::openCount(), 1);
    }

    // A window dialog's default button presses once on Enter, as Qt presses it: never twice.
    void aDefaultButtonPressesOnce() {
        TestEnv env;
        QDialog dialog(env.window());
        auto* column = new QVBoxLayout(&dialog);
        auto* other = new QPushButton(u"Other"_s, &dialog);
        auto* accept = new QPushButton(u"Accept"_s, &dialog);
        column->addWidget(other);
        column->addWidget(accept);
        accept->setDefault(true);
        int others = 0, accepts = 0;
        connect(other, &QPushButton::clicked, this, [&] { ++others; });
        connect(accept, &QPushButton::clicked, this, [&] { ++accepts; });
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        accept->setFocus(Qt::TabFocusReason);
        WindowInput::pressKey(&dialog, Qt::Key_Return);
        QCOMPARE(accepts, 1);
        QCOMPARE(others, 0);
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        other->setFocus(Qt::TabFocusReason);
        WindowInput::pressKey(&dialog, Qt::Key_Return);
        QCOMPARE(others, 1);
        QCOMPARE(accepts, 1);
    }

    // A control reached with Tab shows a ring until the focus leaves it; a click shows none, nor
    // does a field (its caret shows).
    void theKeyboardFocusShows() {
        TestEnv env;
        Page page(env);
        QVERIFY(page.active);
        WindowInput::click(page.field);
        QVERIFY(!FocusRing::shownOver(page.field));
        const QImage plain = page.push->grab().toImage();
        QVERIFY(WindowInput::tabTo(page.push));
        QVERIFY(FocusRing::shownOver(page.push));
        QVERIFY(page.push->grab().toImage() != plain);
        WindowInput::pressKey(env.window(), Qt::Key_Tab);
        QVERIFY(!FocusRing::shownOver(page.push));
        QVERIFY(FocusRing::shownOver(page.tool));
        WindowInput::click(page.push);
        QVERIFY(page.push->hasFocus());
        QVERIFY(!FocusRing::shownOver(page.push));
        QVERIFY(!FocusRing::shownOver(page.tool));
        // A press on it passes through the ring to the control.
        QVERIFY(WindowInput::tabTo(page.tool));
        WindowInput::click(page.tool);
        QCOMPARE(page.tooled, 1);
    }
};

}  // namespace tst_enter_presses_button

OVRA_TEST_MAIN(tst_enter_presses_button::TestEnterPressesButton)
#include "tst_enter_presses_button.moc"
