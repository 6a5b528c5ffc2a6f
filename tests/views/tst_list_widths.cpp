// The five list pages (invoices, inventory, sales history, customers, users) at the widths a shop
// uses: on the desktop layouts every pill, number, amount and date of the table shows whole, and
// at every width each row's action control can be brought into view with Shift and the wheel and
// by dragging the table, as a person does it through the window system.
#include "custom/widgets/elided_label.h"
#include "custom/widgets/status_pill.h"
#include "custom/widgets/table_frame.h"
#include "dev_server.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/navigator.h"
#include "routes/app_routes.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include <QRegularExpression>
#include <QScrollBar>
#include <QtTest>
#include "support/window_input.h"

namespace tst_list_widths {

using namespace Qt::Literals::StringLiterals;

namespace {
void settleLayouts() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

// The table frame shown on the page, once its first row's action control is there.
struct Shown {
    TableFrame* frame = nullptr;
    QWidget* action = nullptr;
};

Shown openList(TestEnv& env, const QString& route, const QString& actionName, int width) {
    env.signInAs(DemoState::kAdminEmail);
    Navigator::instance().setRoutes(AppRoutes::routes());
    env.window()->resize(width, 800);
    env.window()->show();
    Navigator::instance().offAllNamed(route);
    Shown shown;
    waitUntil([&] {
        settleLayouts();
        shown = {};
        for (TableFrame* frame : env.window()->findChildren<TableFrame*>()) {
            if (!frame->isVisible()) continue;
            for (QWidget* action : frame->strip()->widget()->findChildren<QWidget*>(actionName))
                if (action->isVisible()) {
                    shown = {frame, action};
                    return true;
                }
        }
        return false;
    });
    settleLayouts();
    return shown;
}

// Whether the whole of `widget` is inside the strip's visible part.
bool inView(const Shown& shown) {
    QWidget* viewport = shown.frame->strip()->viewport();
    const QRect at(shown.action->mapTo(viewport, QPoint()), shown.action->size());
    return viewport->rect().contains(at);
}

QPoint onTable(const Shown& shown, QWidget* window) {
    QWidget* viewport = shown.frame->strip()->viewport();
    return viewport->mapTo(window,
                           QPoint(viewport->width() / 2, std::min(viewport->height() - 4, 30)));
}

// Texts that must never be cut: numbers, amounts, dates, invoice numbers (a digit and no
// lower-case letter; phone numbers, names and e-mails may be cut).
bool isNumberLike(const QString& text) {
    static const QRegularExpression digit(u"\\d"_s);
    static const QRegularExpression lower(u"\\p{Ll}"_s);
    return text.contains(digit) && !text.contains(lower) && !text.startsWith(u'+');
}
}  // namespace

class TestListWidths : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lists_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("width");
        const struct {
            const char* name;
            const char* route;
            const char* action;
        } lists[] = {{"invoices", "/invoicepage", "rowMenu"},
                     {"inventory", "/inventory", "rowMenu"},
                     {"sales history", "/transactionPage", "transactionViewButton"},
                     {"customers", "/customers", "customerRowMenu"},
                     {"users", "/usersRoles", "userRowMenuButton"}};
        for (const auto& list : lists)
            for (const int width : {600, 900, 1100, 1280, 1440})
                // (The phone layout of the sales history shows no list.)
                if (width >= 700 || QByteArray(list.route) != "/transactionPage")
                    QTest::addRow("%s %d", list.name, width)
                        << QString::fromLatin1(list.route) << QString::fromLatin1(list.action)
                        << width;
    }
    void lists() {
        QFETCH(QString, route);
        QFETCH(QString, action);
        QFETCH(int, width);
        TestEnv env(true);
        const Shown shown = openList(env, route, action, width);
        QVERIFY2(shown.frame, "no table with rows on the page");
        QWidget* window = env.window();
        QScrollBar* sideways = shown.frame->strip()->horizontalScrollBar();

        if (width >= 1100) {
            QWidget* table = shown.frame->strip()->widget();
            int pills = 0;
            for (StatusPill* pill : table->findChildren<StatusPill*>()) {
                if (!pill->isVisible()) continue;
                ++pills;
                QVERIFY2(pill->geometry().shownText == pill->text(),
                         qPrintable(u"pill \"%1\" cut to \"%2\""_s.arg(
                             pill->text(), pill->geometry().shownText)));
            }
            QVERIFY(pills > 0);
            for (ElidedLabel* label : table->findChildren<ElidedLabel*>())
                if (label->isVisible() && isNumberLike(label->text()))
                    QVERIFY2(label->shownText() == label->text(),
                             qPrintable(
                                 u"\"%1\" cut to \"%2\""_s.arg(label->text(), label->shownText())));
        }

        // Shift and the wheel over the table, as often as it takes.
        for (int i = 0; i < 40 && !inView(shown); ++i) {
            const QPoint at = onTable(shown, window);
            WindowInput::turnWheelAt(window, at, QPoint(0, -120), Qt::ShiftModifier);
        }
        QVERIFY2(inView(shown), "Shift and the wheel do not reach the row's action");

        // Back to the start, then a drag to the left by as much as the table is wider.
        sideways->setValue(0);
        const int needed = sideways->maximum();
        const QPoint from = onTable(shown, window);
        QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, from);
        QTest::mouseMove(window->windowHandle(), from - QPoint(needed / 2 + 10, 0));
        QTest::mouseMove(window->windowHandle(), from - QPoint(needed + 10, 0));
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {},
                            from - QPoint(needed + 10, 0));
        QCoreApplication::processEvents();
        QCOMPARE(sideways->value(), needed);
        QVERIFY2(inView(shown), "dragging does not reach the row's action");
    }
};

}  // namespace tst_list_widths

OVRA_TEST_MAIN(tst_list_widths::TestListWidths)
#include "tst_list_widths.moc"
