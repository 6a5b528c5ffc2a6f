#include "controllers/invoice/invoice_controller.h"
#include "custom/widgets/stepper_field.h"
#include "dev_server.h"
#include "platform/registry.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/wheel_guard.h"
#include "routes/app_routes.h"
#include "support/await_task.h"
#include "support/reply_counter.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "views/invoice/widgets/form_select_box.h"
#include "views/reports/widget/chip_button.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace tst_wheel_guard {

using TestLayout::settle;
using TestLayout::visible;

// The wheel turned with the pointer passing over a drop-down, spin box, stepper or slider scrolls
// the page around it and changes nothing; only a control that already had the keyboard focus
// takes the wheel. Every wheel here enters at the window, as from the window system, so that Qt's
// own handling (which focuses a Qt::WheelFocus control under a turning wheel) runs first.
class TestWheelGuard : public QObject {
    Q_OBJECT

    // The controls a wheel could change, and what each shows now.
    static QList<QWidget*> choosers(QWidget* window) {
        QList<QWidget*> found;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!w->isVisible()) continue;
            const bool slider = qobject_cast<QSlider*>(w);
            if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) || slider ||
                qobject_cast<FormSelectBox*>(w) || qobject_cast<StepperField*>(w) ||
                qobject_cast<ChipButton*>(w))
                found << w;
        }
        return found;
    }
    static QString state(QWidget* w) {
        if (auto* c = qobject_cast<QComboBox*>(w))
            return u"%1:%2"_s.arg(c->currentIndex()).arg(c->currentText());
        if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) return s->text();
        if (auto* s = qobject_cast<QSlider*>(w)) return QString::number(s->value());
        if (auto* f = qobject_cast<FormSelectBox*>(w)) return f->value().value_or(u"(none)"_s);
        if (auto* s = qobject_cast<StepperField*>(w)) return QString::number(s->value());
        if (auto* c = qobject_cast<ChipButton*>(w)) return c->isSelected() ? u"on"_s : u"off"_s;
        return {};
    }
    static QStringList states(const QList<QWidget*>& controls) {
        QStringList all;
        for (QWidget* w : controls) all << state(w);
        return all;
    }
    // The nearest scroller around `w` that can move up or down.
    static QAbstractScrollArea* pageScroller(QWidget* w) {
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (auto* area = qobject_cast<QAbstractScrollArea*>(p);
                area && area->verticalScrollBar()->maximum() > 0)
                return area;
        return nullptr;
    }

private slots:
    // A small form of Qt's own controls in a scroller.
    void wheelNeedsTheFocus_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("focused");
        QTest::newRow("drop-down, pointer passing") << u"combo"_s << false;
        QTest::newRow("drop-down, focused before") << u"combo"_s << true;
        QTest::newRow("spin box, pointer passing") << u"spin"_s << false;
        QTest::newRow("spin box, focused before") << u"spin"_s << true;
        QTest::newRow("slider, pointer passing") << u"slider"_s << false;
        QTest::newRow("slider, focused before") << u"slider"_s << true;
    }
    void wheelNeedsTheFocus() {
        QFETCH(QString, kind);
        QFETCH(bool, focused);
        TestEnv env;  // its window installs the guard
        auto* scroll = new QScrollArea;
        auto* form = new QWidget;
        auto* column = new QVBoxLayout(form);
        column->addSpacing(600);
        auto* combo = new QComboBox;
        combo->addItems({u"Drinks"_s, u"Health & Pharmacy"_s, u"Snacks"_s});
        auto* spin = new QSpinBox;
        spin->setRange(0, 10);
        spin->setValue(5);
        auto* slider = new QSlider(Qt::Horizontal);
        slider->setRange(0, 10);
        slider->setValue(5);
        column->addWidget(combo);
        column->addWidget(spin);
        column->addWidget(slider);
        column->addSpacing(600);
        scroll->setWidget(form);
        auto* page = new QWidget;
        (new QVBoxLayout(page))->addWidget(scroll);
        env.window()->pages()->addWidget(page);
        env.window()->pages()->setCurrentWidget(page);
        QVERIFY(env.showActive(400, 500));
        QWidget* control = kind == u"combo"_s  ? static_cast<QWidget*>(combo)
                           : kind == u"spin"_s ? static_cast<QWidget*>(spin)
                                               : slider;
        scroll->ensureWidgetVisible(control);
        settle();
        const int scrolledTo = scroll->verticalScrollBar()->value();
        const QString before = state(control);
        if (focused) {
            control->setFocus(Qt::TabFocusReason);
            QVERIFY(QTest::qWaitFor([&] { return control->hasFocus(); }, 15000));
        }

        WindowInput::turnWheel(control, QPoint(0, -120));

        QCOMPARE(state(control) != before, focused);
        QCOMPARE(scroll->verticalScrollBar()->value() != scrolledTo, !focused);
        if (!focused) QVERIFY(!control->hasFocus());
    }

    // Every drop-down, stepper and choice of the forms, the pointer passing over each in turn,
    // in a window of the lowest height the program allows: where the form then scrolls, the
    // wheel must scroll it.
    void formsIgnoreAPassingWheel_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QStringList>(
            "presses");  // object names pressed in order to reach the form
        QTest::addColumn<int>("width");
        const QString settings = u"/settings"_s;
        for (int width : {1280, 600}) {
            const QString at = u" at %1"_s.arg(width);
            QTest::newRow(qPrintable(u"settings, business profile edit"_s + at))
                << settings << QStringList{u"editBusinessButton"_s} << width;
            QTest::newRow(qPrintable(u"settings, time zone and currency"_s + at))
                << settings << QStringList{u"settingsTabTimezoneCurrency"_s} << width;
            QTest::newRow(qPrintable(u"settings, inventory threshold"_s + at))
                << settings << QStringList{u"settingsTabInventoryThreshold"_s} << width;
            QTest::newRow(qPrintable(u"product form"_s + at))
                << u"/inventory/add_product"_s << QStringList() << width;
            QTest::newRow(qPrintable(u"add user"_s + at))
                << u"/usersRoles"_s << QStringList{u"addUserButton"_s} << width;
            QTest::newRow(qPrintable(u"add invoice"_s + at))
                << u"/invoicepage"_s << QStringList{u"addInvoiceButton"_s} << width;
            QTest::newRow(qPrintable(u"update invoice"_s + at))
                << u"/invoice/update_invoice"_s << QStringList() << width;
            QTest::newRow(qPrintable(u"report"_s + at)) << u"/reports"_s << QStringList() << width;
        }
    }
    void formsIgnoreAPassingWheel() {
        QFETCH(QString, route);
        QFETCH(QStringList, presses);
        QFETCH(int, width);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        Navigator::instance().setRoutes(AppRoutes::routes());
        QVERIFY(env.showActive(width, 480));
        if (route == u"/invoice/update_invoice"_s) {
            // The update form is opened from a listed invoice.
            Navigator::instance().offAllNamed(u"/invoicepage"_s);
            auto* invoices = Registry::instance().find<InvoiceController>();
            QVERIFY(invoices);
            QVERIFY(waitUntil([&] { return !invoices->allInvoices().isEmpty(); }));
            invoices->openUpdateInvoice(invoices->allInvoices().constFirst());
        } else {
            Navigator::instance().offAllNamed(route);
        }
        for (const QString& name : presses) {
            QWidget* target = nullptr;
            QVERIFY2(waitUntil([&] { return (target = visible<QWidget>(env.window(), name)); }),
                     qPrintable(name));
            if (auto* button = qobject_cast<QAbstractButton*>(target))
                button->click();
            else
                QTest::mouseClick(target, Qt::LeftButton);
        }
        QList<QWidget*> controls;
        QVERIFY(waitUntil([&] {
            settle();
            controls = choosers(env.window());
            return !controls.isEmpty();
        }));
        // Every answer asked for so far lands before the wheel turns: twice in a row no reply is
        // on its way and the server has had no new request, so that a read an answer sets off
        // (after a zero timer, say) is waited for too.
        qsizetype heard = -1;
        bool quietOnce = false;
        const bool landed = waitUntil([&] {
            const qsizetype now = env.server()->requests().size();
            const bool quiet = !ReplyCounter::anyUnfinished() && now == heard;
            heard = now;
            const bool twice = quiet && quietOnce;
            quietOnce = quiet;
            return twice;
        });
        QVERIFY2(landed,
                 qPrintable(u"still on their way: "_s + ReplyCounter::describeUnfinished()));
        settle();
        controls = choosers(env.window());

        for (QWidget* control : std::as_const(controls)) {
            QAbstractScrollArea* scroller = pageScroller(control);
            if (auto* area = qobject_cast<QScrollArea*>(scroller))
                area->ensureWidgetVisible(control, 0, 0);
            settle();
            const QStringList before = states(controls);
            QWidget* focusBefore = QApplication::focusWidget();
            const int scrolledTo = scroller ? scroller->verticalScrollBar()->value() : 0;
            const bool down = scroller && scrolledTo < scroller->verticalScrollBar()->maximum();

            WindowInput::turnWheel(control, QPoint(0, down ? -120 : 120));
            settle();

            const QString what = u"%1 %2"_s.arg(
                QString::fromLatin1(control->metaObject()->className()), control->objectName());
            QVERIFY2(states(controls) == before,
                     qPrintable(what + u" changed: "_s + states(controls).join(u'|') + u" was "_s +
                                before.join(u'|')));
            QVERIFY2(QApplication::focusWidget() == focusBefore,
                     qPrintable(what + u" took the focus"_s));
            if (scroller) {
                QVERIFY2(scroller->verticalScrollBar()->value() != scrolledTo,
                         qPrintable(what + u": the page did not scroll"_s));
            }
        }
    }
};

}  // namespace tst_wheel_guard

OVRA_TEST_MAIN(tst_wheel_guard::TestWheelGuard)
#include "tst_wheel_guard.moc"
