#include "platform/widgets/app_window.h"
#include "platform/widgets/focus_ring.h"
#include "platform/widgets/navigator.h"
#include "support/event_wait.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/window_input.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

namespace tst_focus_handoff {

using namespace Qt::Literals::StringLiterals;

namespace {

// A page as the app builds them: an entry that leaves the page first in the tab chain (as the
// drawer's "Dashboard"), then a form taller than the window in a scroll area, whose "Save" is
// followed by a "Delete".
struct Page {
    explicit Page(TestEnv& env) {
        active = env.showActive(800, 500);
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        leave = new QPushButton(u"Dashboard"_s, content);
        column->addWidget(leave);
        scroll = new QScrollArea(content);
        scroll->setWidgetResizable(true);
        auto* form = new QWidget;
        auto* fields = new QVBoxLayout(form);
        fields->addSpacing(700);
        field = new QLineEdit(form);
        fields->addWidget(field);
        save = new QPushButton(u"Save"_s, form);
        fields->addWidget(save);
        remove = new QPushButton(u"Delete"_s, form);
        fields->addWidget(remove);
        fields->addSpacing(700);
        scroll->setWidget(form);
        column->addWidget(scroll, 1);
        QObject::connect(leave, &QPushButton::clicked, [this] { ++left; });
        QObject::connect(save, &QPushButton::clicked, [this] { ++saved; });
        QObject::connect(remove, &QPushButton::clicked, [this] { ++removed; });
        Navigator::instance().push(content, u"/page"_s);
        settleLayouts();
    }

    int scrolled() const { return scroll->verticalScrollBar()->value(); }

    bool active = false;
    QPushButton* leave;
    QScrollArea* scroll;
    QLineEdit* field;
    QPushButton* save;
    QPushButton* remove;
    int left = 0;
    int saved = 0;
    int removed = 0;
};
}  // namespace

class TestFocusHandoff : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // "Save" reached with Tab goes away while it has the focus (hidden, or disabled while its
    // request runs). The focus goes to no other control: not to "Delete" after it, where Enter
    // would delete, nor round to "Dashboard", which leaves the page; nothing shows a ring, the
    // form does not scroll, and Enter then does nothing.
    void aControlThatGoesLeavesTheFocusWithNoControl_data() {
        QTest::addColumn<bool>("hide");
        QTest::newRow("disabled") << false;
        QTest::newRow("hidden") << true;
    }
    void aControlThatGoesLeavesTheFocusWithNoControl() {
        QFETCH(bool, hide);
        TestEnv env;
        Page page(env);
        QVERIFY(page.active);
        QVERIFY(WindowInput::tabTo(page.save));
        QVERIFY(FocusRing::shownOver(page.save));
        const int scrolled = page.scrolled();
        QVERIFY(scrolled > 0);

        if (hide)
            page.save->hide();
        else
            page.save->setEnabled(false);
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        QVERIFY2(!qobject_cast<QAbstractButton*>(focused), qPrintable(focused->objectName()));
        QVERIFY(!FocusRing::shownOver(focused));
        QVERIFY(!FocusRing::shownOver(page.remove));
        QCOMPARE(page.scrolled(), scrolled);
        WindowInput::pressKey(env.window(), Qt::Key_Return);
        WindowInput::pressKey(env.window(), Qt::Key_Space);
        QCOMPARE(page.removed, 0);
        QCOMPARE(page.left, 0);
        QCOMPARE(page.saved, 0);
        QCOMPARE(Navigator::instance().depth(), 1);
    }

    // A button disabled while its request runs has the focus back when it is enabled again, with
    // its ring when the keyboard had brought it there; a focus the user moved meanwhile stays
    // where the user put it.
    void aBusyButtonGetsTheFocusBack_data() {
        QTest::addColumn<bool>("byKeyboard");
        QTest::addColumn<bool>("movedMeanwhile");
        QTest::newRow("reached with Tab") << true << false;
        QTest::newRow("clicked") << false << false;
        QTest::newRow("the user moved on") << true << true;
    }
    void aBusyButtonGetsTheFocusBack() {
        QFETCH(bool, byKeyboard);
        QFETCH(bool, movedMeanwhile);
        TestEnv env;
        Page page(env);
        QVERIFY(page.active);
        if (byKeyboard) {
            QVERIFY(WindowInput::tabTo(page.save));
        } else {
            page.scroll->ensureWidgetVisible(page.save);
            WindowInput::click(page.save);
        }
        QVERIFY(page.save->hasFocus());
        const int saved = page.saved;

        page.save->setEnabled(false);
        QVERIFY(!page.save->hasFocus());
        if (movedMeanwhile) WindowInput::click(page.field);
        page.save->setEnabled(true);

        if (movedMeanwhile) {
            QVERIFY(page.field->hasFocus());
            return;
        }
        QVERIFY(page.save->hasFocus());
        QCOMPARE(FocusRing::shownOver(page.save) != nullptr, byKeyboard);
        WindowInput::pressKey(env.window(), Qt::Key_Space);
        QCOMPARE(page.saved, saved + 1);
        QCOMPARE(page.removed, 0);
    }
};

}  // namespace tst_focus_handoff

OVRA_TEST_MAIN(tst_focus_handoff::TestFocusHandoff)
#include "tst_focus_handoff.moc"
