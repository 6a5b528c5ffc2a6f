/*
 * Checks the rules for object lifetime in the process-wide Registry, using a Controller that
 * records its init and close calls in a shared log. Each test sets a current scope where ownership
 * matters, registers or looks up probes, then closes scopes and checks which objects died.
 * Registry and log are both global, so init() resets them before each test.
 */
#include "platform/controller.h"
#include "platform/registry.h"
#include "support/test_main.h"

#include <QPointer>
#include <QtTest>

namespace tst_registry {

namespace {
struct Log {
    QStringList events;
};
Log g_log;

class Probe : public Controller {
    Q_OBJECT
public:
    explicit Probe(QString name = QStringLiteral("p")) : m_name(std::move(name)) {}
    void onInit() override { g_log.events << m_name + QStringLiteral(":init"); }
    void onClose() override { g_log.events << m_name + QStringLiteral(":close"); }
    QString m_name;
};
class Other : public Controller {
    Q_OBJECT
};
}  // namespace

class TestRegistry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        // Clear the registry before the log, so that any close events from leftover probes are
        // wiped too.
        Registry::instance().clear();
        g_log.events.clear();
    }

    void secondRegistrationReturnsTheFirst() {
        Registry& r = Registry::instance();
        Probe* first = r.put(new Probe(QStringLiteral("a")));
        // QPointer turns null when its object is deleted, so deletion can be checked without
        // touching freed memory.
        QPointer<Probe> second = new Probe(QStringLiteral("b"));
        QCOMPARE(r.put(second.data()), first);
        QVERIFY(second.isNull());  // the duplicate is dropped, never initialised
        // Comparing the whole list also rules out a close event from the dropped "b".
        QCOMPARE(g_log.events, QStringList{QStringLiteral("a:init")});
        QCOMPARE(r.find<Probe>(), first);
        QVERIFY(!r.find<Other>());
        QVERIFY(!r.find<Probe>(QStringLiteral("tagged")));
    }

    void routeScopedObjectsCloseWithTheirEntry() {
        Registry& r = Registry::instance();
        r.setCurrentScope(1);
        r.put(new Probe(QStringLiteral("perm")), Registry::Lifetime::Permanent, QStringLiteral("perm"));
        r.setCurrentScope(2);
        QPointer<Probe> scoped = r.put(new Probe(QStringLiteral("scoped")));
        // "perm" was put under scope 1 but outlives it because its lifetime is Permanent; "scoped"
        // belongs to scope 2.
        r.closeScope(1);
        QVERIFY(r.find<Probe>(QStringLiteral("perm")));
        QVERIFY(scoped);
        r.closeScope(2);
        QVERIFY(scoped.isNull());
        // The tagged "perm" is still registered, yet the untagged query doesn't match it.
        QVERIFY(!r.isRegistered<Probe>());
        QVERIFY(g_log.events.contains(QStringLiteral("scoped:close")));
        QVERIFY(!g_log.events.contains(QStringLiteral("perm:close")));
    }

    void lazyIsMadeAtFirstLookup() {
        Registry& r = Registry::instance();
        r.setCurrentScope(3);
        int made = 0;
        r.lazyPut<Probe>([&] {
            ++made;
            return new Probe(QStringLiteral("lazy"));
        });
        QVERIFY(r.isRegistered<Probe>());
        QCOMPARE(made, 0);
        Probe* a = r.find<Probe>();
        QCOMPARE(r.find<Probe>(), a);
        QCOMPARE(made, 1);
        QCOMPARE(g_log.events, QStringList{QStringLiteral("lazy:init")});
        r.closeScope(3);
        // Closing the scope drops the factory as well as its object, otherwise the type would
        // still count as registered.
        QVERIFY(!r.isRegistered<Probe>());
    }

    void createMakesOnePerLookupOwnedByTheLookingEntry() {
        Registry& r = Registry::instance();
        r.setCurrentScope(4);
        r.create<Probe>([] { return new Probe(QStringLiteral("each")); });
        QPointer<Probe> a = r.find<Probe>();
        QPointer<Probe> b = r.find<Probe>();
        QVERIFY(a && b && a != b);
        // The factory was registered under scope 4, but an instance belongs to the scope current
        // at lookup: c dies with 5, a and b with 4.
        r.setCurrentScope(5);
        QPointer<Probe> c = r.find<Probe>();
        r.closeScope(5);
        QVERIFY(c.isNull());
        QVERIFY(a && b);
        r.closeScope(4);
        QVERIFY(a.isNull() && b.isNull());
    }

    void removeClosesAndForgets() {
        Registry& r = Registry::instance();
        // Permanent protects against closing a scope, not against an explicit remove().
        QPointer<Probe> p = r.put(new Probe(), Registry::Lifetime::Permanent);
        QVERIFY(r.remove<Probe>());
        QVERIFY(p.isNull());
        QVERIFY(!r.remove<Probe>());
        QCOMPARE(g_log.events.last(), QStringLiteral("p:close"));
    }
};

}  // namespace tst_registry

OVRA_TEST_GUILESS_MAIN(tst_registry::TestRegistry)
#include "tst_registry.moc"
