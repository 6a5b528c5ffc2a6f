#include "support/test_main.h"
#include "support/window_input.h"
#include "views/pos/widget/pos_search_field.h"

#include <qpa/qwindowsysteminterface.h>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

namespace tst_pos_search_field {

using namespace Qt::Literals::StringLiterals;

namespace {
// The field alone in `window`, shown, active and with the keyboard focus; null when the window
// did not become active.
PosSearchField* showField(QWidget& window) {
    auto* field = new PosSearchField(&window);
    (new QVBoxLayout(&window))->addWidget(field);
    window.resize(400, 80);
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) return nullptr;
    field->setFocus();
    return field;
}
}  // namespace

// What Enter hands on: a scanner's burst alone, even after text already in the field; a person's
// typing whole. (Text put in the field from code: the till's page test.)
class TestPosSearchField : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void enterHandsOnTheBurstOrTheWholeText_data() {
        QTest::addColumn<QString>("before");  // in the field before the keys: a kept search
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("msApart");  // between the keys, and before Enter
        QTest::addColumn<QString>("handedOn");
        QTest::newRow("a scan after a kept search") << "Ludo"
                                                    << "6154002199309" << 5 << "6154002199309";
        QTest::newRow("a slow scanner after a kept search")
            << "Ludo"
            << "6154002199309" << 40 << "6154002199309";
        QTest::newRow("a scan into an empty field") << ""
                                                    << "6154002199309" << 5 << "6154002199309";
        QTest::newRow("a person finishing the word") << "Lu"
                                                     << "do" << 200 << "Ludo";
        QTest::newRow("a quick typist finishing the name") << "Cola"
                                                           << " Nut" << 70 << "Cola Nut";
        QTest::newRow("two keys and Enter at once") << "Lud"
                                                    << "o " << 5 << "Ludo ";
    }
    void enterHandsOnTheBurstOrTheWholeText() {
        QFETCH(QString, before);
        QFETCH(QString, keys);
        QFETCH(int, msApart);
        QFETCH(QString, handedOn);
        QWidget window;
        PosSearchField* field = showField(window);
        QVERIFY(field);
        QSignalSpy submitted(field, &PosSearchField::submitted);
        if (!before.isEmpty()) {
            // Typed as a person types, some time before.
            WindowInput::type(&window, before, 250);
            QCOMPARE(field->text(), before);
        }
        WindowInput::scan(&window, keys, msApart);
        QCOMPARE(submitted.size(), 1);
        QCOMPARE(submitted.first().first().toString(), handedOn);
    }

    // Keys the window system flags as repeats (`repeats`, by their place): within a scanner's
    // burst (the same digit again in the same ms while the program is busy) they are the burst's;
    // a key held down repeats after a pause, and what Enter hands on then is the whole text.
    void repeatsInsideABurstOrFromAHeldKey_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QList<int>>("msBefore");  // before each key, and before Enter last
        QTest::addColumn<QList<int>>("repeats");
        QTest::addColumn<QString>("handedOn");
        QList<int> scanner(14, 1);
        QTest::newRow("a scanner's zeros taken for repeats")
            << "6154000104729" << scanner << QList<int>{5, 6} << "6154000104729";
        QTest::newRow("a key held down")
            << "ddd" << QList<int>{0, 500, 40, 40} << QList<int>{1, 2} << "Luddd";
    }
    void repeatsInsideABurstOrFromAHeldKey() {
        QFETCH(QString, keys);
        QFETCH(QList<int>, msBefore);
        QFETCH(QList<int>, repeats);
        QFETCH(QString, handedOn);
        QWidget window;
        PosSearchField* field = showField(window);
        QVERIFY(field);
        WindowInput::type(&window, u"Lu"_s, 250);  // a kept search
        QSignalSpy submitted(field, &PosSearchField::submitted);
        QWindow* handle = window.windowHandle();
        ulong at = 1ul << 31;
        const auto key = [&](int code, const QString& text, bool repeat) {
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
                QWindowSystemInterface::handleExtendedKeyEvent(
                    handle, at, type, code, Qt::NoModifier, 0, 0, 0, text, repeat);
            QWindowSystemInterface::flushWindowSystemEvents();
        };
        for (qsizetype i = 0; i < keys.size(); ++i) {
            at += ulong(msBefore.at(i));
            const QChar c = keys.at(i);
            key(c.isLetter() ? Qt::Key_A + (c.toLatin1() - 'a') : int(c.unicode()), QString(c),
                repeats.contains(int(i)));
        }
        at += ulong(msBefore.last());
        key(Qt::Key_Return, u"\r"_s, false);
        QCOMPARE(field->text(), u"Lu"_s + keys);
        QCOMPARE(submitted.size(), 1);
        QCOMPARE(submitted.first().first().toString(), handedOn);
    }
};

}  // namespace tst_pos_search_field

OVRA_TEST_MAIN(tst_pos_search_field::TestPosSearchField)
#include "tst_pos_search_field.moc"
