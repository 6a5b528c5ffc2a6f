#include "platform/widgets/app_window.h"
#include "platform/widgets/wheel_guard.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest>

namespace tst_wheel_guard {

// Turning the wheel over a drop-down or spin box that does not have the focus scrolls the form
// around it and leaves the value alone; with the focus, the wheel changes the value.
class TestWheelGuard : public QObject {
    Q_OBJECT

    static void turnWheelOver(QWidget* w) {
        const QPoint centre = w->rect().center();
        QWheelEvent wheel(centre, w->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &wheel);
    }

private slots:
    void wheelNeedsTheFocus_data() {
        QTest::addColumn<bool>("spinBox");
        QTest::addColumn<bool>("focused");
        QTest::newRow("drop-down, pointer passing") << false << false;
        QTest::newRow("drop-down, focused") << false << true;
        QTest::newRow("spin box, pointer passing") << true << false;
        QTest::newRow("spin box, focused") << true << true;
    }
    void wheelNeedsTheFocus() {
        QFETCH(bool, spinBox);
        QFETCH(bool, focused);
        TestEnv env;  // its window installs the guard
        QScrollArea scroll(env.window());
        auto* form = new QWidget;
        auto* column = new QVBoxLayout(form);
        column->addSpacing(600);
        auto* combo = new QComboBox;
        combo->addItems({QStringLiteral("Drinks"), QStringLiteral("Health & Pharmacy"), QStringLiteral("Snacks")});
        auto* spin = new QSpinBox;
        spin->setRange(0, 10);
        spin->setValue(5);
        column->addWidget(combo);
        column->addWidget(spin);
        column->addSpacing(600);
        scroll.setWidget(form);
        scroll.resize(300, 400);
        env.window()->show();
        scroll.show();
        QApplication::setActiveWindow(env.window());
        QWidget* control = spinBox ? static_cast<QWidget*>(spin) : combo;
        scroll.ensureWidgetVisible(control);
        const int scrolledTo = scroll.verticalScrollBar()->value();
        if (focused) {
            control->setFocus();
            QVERIFY(QTest::qWaitFor([&] { return control->hasFocus(); }, 15000));
        }

        turnWheelOver(control);

        const bool valueChanged = spinBox ? spin->value() != 5 : combo->currentIndex() != 0;
        QCOMPARE(valueChanged, focused);
        QCOMPARE(scroll.verticalScrollBar()->value() != scrolledTo, !focused);
    }
};

}  // namespace tst_wheel_guard

OVRA_TEST_MAIN(tst_wheel_guard::TestWheelGuard)
#include "tst_wheel_guard.moc"
