/*
 * Checks that a text field and its controller mirror each other, that the field's halo level
 * follows focus and text, and that a button's clicks and fill follow its state. Edits are made on
 * one side and read back on the other: typed keys through the controller, set text through the
 * line edit. The halo changes over time, so its test waits for a level instead of reading it at
 * once. The button cases come from a table, one fresh button per row.
 */
#include "custom/widgets/auth_text_field.h"
#include "custom/widgets/primary_button.h"
#include "platform/auth_text_controller.h"
#include "support/await_task.h"
#include "support/test_main.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

namespace tst_auth_form_controls {

class TestAuthFormControls : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fieldAndControllerStayInStep() {
        AuthTextController text;
        text.setText(QStringLiteral("start"));
        AuthTextField field(QStringLiteral("Email"), 0xe0e1, false, &text);
        QCOMPARE(field.lineEdit()->text(), QStringLiteral("start"));
        QVERIFY(field.hasText());

        // The keys land at the cursor, which has to be at the end of the controller's text:
        // "start" and "ed" give "started".
        QTest::keyClicks(field.lineEdit(), QStringLiteral("ed"));
        QCOMPARE(text.text(), QStringLiteral("started"));
        text.setText(QStringLiteral("  "));
        QCOMPARE(field.lineEdit()->text(), QStringLiteral("  "));
        QVERIFY2(!field.hasText(), "blanks are no text");

        AuthTextController other;
        other.setText(QStringLiteral("other"));
        field.setController(&other);
        QCOMPARE(field.lineEdit()->text(), QStringLiteral("other"));
        QVERIFY(field.hasText());
        // The first controller is still alive but replaced, so its changes must no longer reach
        // the field.
        text.setText(QStringLiteral("ignored"));
        QCOMPARE(field.lineEdit()->text(), QStringLiteral("other"));
    }

    void haloFollowsFocusAndText() {
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        AuthTextController text;
        auto* field = new AuthTextField(QStringLiteral("Email"), 0xe0e1, false, &text);
        auto* elsewhere = new QLineEdit();
        column->addWidget(field);
        column->addWidget(elsewhere);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window, 15000));
        elsewhere->setFocus();
        // Waiting for the level as well as the focus gives a known start, as the field may have
        // had the focus when the window became active.
        QVERIFY(waitUntil([&] { return elsewhere->hasFocus() && field->activeLevel() == 0.0; }));

        QVERIFY(!field->isActive());
        QCOMPARE(field->activeLevel(), 0.0);
        field->lineEdit()->setFocus();
        QVERIFY(waitUntil([&] { return field->activeLevel() == 1.0; }));
        QTest::keyClicks(field->lineEdit(), QStringLiteral("   "));
        elsewhere->setFocus();
        // Only blanks: the field goes back to its idle look once it loses the focus.
        QVERIFY(waitUntil([&] { return field->activeLevel() == 0.0; }));
        QVERIFY(!field->isActive());

        field->lineEdit()->setFocus();
        QTest::keyClicks(field->lineEdit(), QStringLiteral("a"));
        elsewhere->setFocus();
        // With text the field keeps its active look: it gets there and stays there.
        QVERIFY(waitUntil([&] { return field->activeLevel() == 1.0; }));
        // A level that merely passed 1.0 on its way back to idle would satisfy the wait above;
        // this pause gives it time to fall before the final checks.
        QTest::qWait(250);
        QVERIFY(field->isActive());
        QCOMPARE(field->activeLevel(), 1.0);
    }

    void obscuredCharactersAreDots() {
        AuthTextController text;
        text.setText(QStringLiteral("abc"));
        AuthTextField field(QStringLiteral("Password"), 0xe899, true, &text);
        // Nothing is shown here, so polishing is forced: the mask character comes from the style,
        // which a widget otherwise takes on when first shown.
        field.ensurePolished();
        field.lineEdit()->ensurePolished();
        QCOMPARE(field.lineEdit()->displayText(), QString(3, QChar(0x2022)));
        field.setObscure(false);
        QCOMPARE(field.lineEdit()->displayText(), QStringLiteral("abc"));
        QCOMPARE(text.text(), QStringLiteral("abc"));
    }

    // Column names and types must match the QFETCH calls in buttonPresses(). Only the disabled row
    // expects the pale fill; loading or a missing action blocks the click but leaves the blue.
    void buttonPresses_data() {
        QTest::addColumn<bool>("hasAction");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<bool>("runs");
        QTest::addColumn<QColor>("fill");
        const QColor blue = QColor::fromRgba(0xFF0635D1);
        const QColor pale = QColor::fromRgba(0xFFB1C1F7);
        QTest::newRow("ready") << true << false << false << true << blue;
        QTest::newRow("loading keeps its fill") << true << true << false << false << blue;
        QTest::newRow("disabled") << true << false << true << false << pale;
        QTest::newRow("no action keeps its fill") << false << false << false << false << blue;
    }

    void buttonPresses() {
        QFETCH(bool, hasAction);
        QFETCH(bool, loading);
        QFETCH(bool, disabled);
        QFETCH(bool, runs);
        QFETCH(QColor, fill);
        PrimaryButton button(QStringLiteral("Go"));
        button.resize(200, 42);
        button.show();
        int presses = 0;
        // Without an action the setter is not called at all, so that row checks a button as it was
        // constructed.
        if (hasAction) button.setOnPressed([&] { ++presses; });
        button.setLoading(loading);
        button.setButtonDisabled(disabled);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(presses, runs ? 1 : 0);
        QCOMPARE(button.isPressable(), runs);
        QCOMPARE(button.fillColor(), fill);
        QCOMPARE(button.height(), 42);
        // What is painted is the fill, never the toolkit's greyed look.
        const QImage image = button.grab().toImage();
        // The middle is taken from the image, not the button, because a grab on a scaled screen
        // has more pixels than the widget's 200. Row 3 is near the top edge, above the middle
        // where a label sits.
        QCOMPARE(image.pixelColor(image.width() / 2, 3).rgb(), fill.rgb());
    }
};

}  // namespace tst_auth_form_controls

OVRA_TEST_MAIN(tst_auth_form_controls::TestAuthFormControls)
#include "tst_auth_form_controls.moc"
