/*
 * Checks a labelled number field with a minus and a plus button. Clicks travel out as minusClicked
 * and plusClicked, and the number changes only when a connected owner answers with setValue, which
 * also updates the displayed label. One test connects such an owner, the other leaves the signals
 * unconnected.
 */
#include "custom/widgets/stepper_field.h"
#include "support/test_main.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace tst_stepper_field {

class TestStepperField : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The stepper only reports taps; the owner applies its limits and sets the value.
    void buttonsReportAndTheOwnerSetsTheValue() {
        StepperField stepper(QStringLiteral("Quantity"), 0);
        stepper.show();
        auto* minus = stepper.findChild<QPushButton*>(QStringLiteral("stepperMinus"));
        auto* plus = stepper.findChild<QPushButton*>(QStringLiteral("stepperPlus"));
        auto* value = stepper.findChild<QLabel*>(QStringLiteral("stepperValue"));
        // The children are found by object name, so a renamed one fails here instead of crashing
        // below.
        QVERIFY(minus && plus && value);
        QCOMPARE(minus->size(), QSize(36, 36));
        QCOMPARE(value->text(), QStringLiteral("0"));

        // An owner that stops at zero.
        connect(&stepper, &StepperField::minusClicked, &stepper,
                [&stepper] { stepper.setValue(std::max(0, stepper.value() - 1)); });
        connect(&stepper, &StepperField::plusClicked, &stepper,
                [&stepper] { stepper.setValue(stepper.value() + 1); });
        QSignalSpy minusSpy(&stepper, &StepperField::minusClicked);

        // At 0 the signal is still emitted, and the owner's max(0, -1) keeps the value at 0.
        QTest::mouseClick(minus, Qt::LeftButton);
        QCOMPARE(minusSpy.count(), 1);
        QCOMPARE(value->text(), QStringLiteral("0"));
        QTest::mouseClick(plus, Qt::LeftButton);
        QTest::mouseClick(plus, Qt::LeftButton);
        // Each click starts from the value the last one set: 0, 1, 2, and then back to 1 with
        // minus.
        QCOMPARE(value->text(), QStringLiteral("2"));
        QTest::mouseClick(minus, Qt::LeftButton);
        QCOMPARE(value->text(), QStringLiteral("1"));
    }

    void aStepperAloneNeverChangesItsValue() {
        StepperField stepper(QStringLiteral("Min Level"), 5);
        stepper.show();
        // Nobody is connected to the signal, so the click must leave both the stored value and the
        // label at 5.
        QTest::mouseClick(stepper.findChild<QPushButton*>(QStringLiteral("stepperPlus")),
                          Qt::LeftButton);
        QCOMPARE(stepper.value(), 5);
        QCOMPARE(stepper.findChild<QLabel*>(QStringLiteral("stepperValue"))->text(),
                 QStringLiteral("5"));
    }
};

}  // namespace tst_stepper_field

OVRA_TEST_MAIN(tst_stepper_field::TestStepperField)
#include "tst_stepper_field.moc"
