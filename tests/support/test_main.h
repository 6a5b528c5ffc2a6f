#pragma once

// The tests of one area of the code (views, controllers, repo, …) build into one program, which
// runs the tests of one file per start: `test_views views_settings_category_tab -v2`. Each file
// ends with OVRA_TEST_MAIN(TestClass) (or the GUILESS or APPLESS form, as QTest's own macros),
// which registers its test object under the file's test name. ctest starts the program once per
// file, so that every file's tests still run in a process of their own.

#include "platform/widgets/app_style.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>

namespace OvraTest {

enum class AppKind { Widgets, Core, None };

using Runner = int (*)(int argc, char** argv);

// Registers the tests of `sourceFile` (its __FILE__) under its test name: the file's folder below
// tests/ with "/" as "_", then its name without "tst_" ("views_settings_category_tab").
bool registerTests(const char* sourceFile, Runner run);

// The program's main: runs the tests named by the first argument, with the other arguments.
int runRegisteredTests(int argc, char** argv);

// What QTEST_MAIN, QTEST_GUILESS_MAIN and QTEST_APPLESS_MAIN do for a test object.
template <class TestObject, AppKind kind>
int runTestObject(int argc, char** argv) {
    if constexpr (kind == AppKind::Widgets) {
        QApplication app(argc, argv);
        app.setAttribute(Qt::AA_Use96Dpi, true);
        AppStyle::install();  // the program's own look, scroll bars and all
        TestObject test;
        return QTest::qExec(&test, argc, argv);
    } else if constexpr (kind == AppKind::Core) {
        QCoreApplication app(argc, argv);
        TestObject test;
        return QTest::qExec(&test, argc, argv);
    } else {
        TestObject test;
        return QTest::qExec(&test, argc, argv);
    }
}

}  // namespace OvraTest

#define OVRA_TEST_CONCAT_(a, b) a##b
#define OVRA_TEST_CONCAT(a, b) OVRA_TEST_CONCAT_(a, b)
#define OVRA_TEST_REGISTER_(TestObject, kind)                                                         \
    namespace {                                                                                    \
    [[maybe_unused]] const bool OVRA_TEST_CONCAT(ovraTestRegistered, __COUNTER__) =                \
        ::OvraTest::registerTests(__FILE__, &::OvraTest::runTestObject<TestObject, kind>);         \
    }

#define OVRA_TEST_MAIN(TestObject) OVRA_TEST_REGISTER_(TestObject, ::OvraTest::AppKind::Widgets)
#define OVRA_TEST_GUILESS_MAIN(TestObject) OVRA_TEST_REGISTER_(TestObject, ::OvraTest::AppKind::Core)
#define OVRA_TEST_APPLESS_MAIN(TestObject) OVRA_TEST_REGISTER_(TestObject, ::OvraTest::AppKind::None)
