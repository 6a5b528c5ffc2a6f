#include "support/test_main.h"
#include "support/window_input.h"
#include "views/pos/widget/pos_search_field.h"

#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

namespace tst_pos_search_field {

using namespace Qt::Literals::StringLiterals;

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
        auto* field = new PosSearchField(&window);
        (new QVBoxLayout(&window))->addWidget(field);
        window.resize(400, 80);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus();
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
};

}  // namespace tst_pos_search_field

OVRA_TEST_MAIN(tst_pos_search_field::TestPosSearchField)
#include "tst_pos_search_field.moc"
