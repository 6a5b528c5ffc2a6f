#include "custom/widgets/filter_button.h"
#include "custom/widgets/kit_menu.h"
#include "support/test_main.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

namespace tst_filter_button {

namespace {

QList<FilterButton::Item> stockEntries() {
    return {{QStringLiteral("all"), QStringLiteral("All")},
            {QStringLiteral("in"), QStringLiteral("In Stock")},
            {QStringLiteral("low"), QStringLiteral("Low Stock")},
            {QStringLiteral("out"), QStringLiteral("Out of Stock")}};
}

}  // namespace

class TestFilterButton : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void choosingAnEntryReportsItsValue_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("first") << 0 << QVariant(QStringLiteral("all"));
        QTest::newRow("last") << 3 << QVariant(QStringLiteral("out"));
    }

    void choosingAnEntryReportsItsValue() {
        QFETCH(int, index);
        QFETCH(QVariant, value);
        FilterButton button(QStringLiteral("Stock Level"), stockEntries());
        button.show();
        QSignalSpy spy(&button, &FilterButton::selected);

        QTest::mouseClick(&button, Qt::LeftButton);
        QPointer<KitMenu> menu = button.menu();
        QVERIFY(menu);
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 15000);
        QStringList labels;
        for (QAction* action : menu->actions()) labels << action->text();
        QCOMPARE(labels, (QStringList{"All", "In Stock", "Low Stock", "Out of Stock"}));

        QTest::mouseClick(menu, Qt::LeftButton, {},
                          menu->actionGeometry(menu->actions().at(index)).center());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<QVariant>(), value);
        QTRY_VERIFY_WITH_TIMEOUT(menu.isNull(), 15000);
        // The label does not follow the choice by itself.
        QCOMPARE(button.label(), QStringLiteral("Stock Level"));
    }

    void valuesKeepTheirType() {
        FilterButton button(QStringLiteral("Category"),
                            {{QVariant(), QStringLiteral("All Categories")},
                             {QVariant(42), QStringLiteral("Drinks")}});
        button.show();
        QSignalSpy spy(&button, &FilterButton::selected);
        QPointer<KitMenu> menu = button.openMenu();
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 15000);
        menu->actions().at(1)->trigger();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<QVariant>().typeId(), QMetaType::Int);
        QCOMPARE(spy.at(0).at(0).value<QVariant>().toInt(), 42);
    }

    void dismissingTheMenuReportsNothing() {
        FilterButton button(QStringLiteral("All Status"), stockEntries());
        button.show();
        QSignalSpy spy(&button, &FilterButton::selected);
        QPointer<KitMenu> menu = button.openMenu();
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 15000);
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(menu.isNull(), 15000);
        QCOMPARE(spy.count(), 0);
    }

    void theMenuOpensRightUnderTheButton() {
        QWidget host;
        host.resize(500, 400);
        FilterButton button(QStringLiteral("Stock Level"), stockEntries(), &host);
        button.setGeometry(40, 30, 180, 44);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host, 15000));
        QPointer<KitMenu> menu = button.openMenu();
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 15000);
        const QPoint card = menu->geometry().topLeft() + QPoint(KitMenu::kShadow, KitMenu::kShadow);
        QCOMPARE(card, button.mapToGlobal(QPoint(0, button.height())));
        QCOMPARE(button.height(), 44);
        menu->close();
    }
};

}  // namespace tst_filter_button

OVRA_TEST_MAIN(tst_filter_button::TestFilterButton)
#include "tst_filter_button.moc"
