/*
 * Checks how amounts are written, how typed amounts are read back and how dates are shown. QtTest
 * runs each _data slot first and then calls the slot of the same name once per row, so the columns
 * must match the QFETCH names and types. Writing accepts any double, even one that is not finite,
 * while reading returns an empty optional for text it refuses. The moc include at the end must
 * stay, because the Q_OBJECT class is defined in this source file.
 */
#include "helpers/date_format.h"
#include "helpers/money_format.h"
#include "support/test_main.h"

#include <QtTest>

#include <limits>

namespace tst_money_format {

class TestMoneyFormat : public QObject {
    Q_OBJECT
private slots:
    void forms_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("wholeGrouped");
        QTest::addColumn<QString>("whole");
        QTest::addColumn<QString>("grouped");
        QTest::addColumn<QString>("plain");
        // The whole forms round and do not cut: 1234.5 becomes 1,235, a half going away from zero.
        QTest::newRow("thousands") << 1234.5 << "₦1,235" << "₦1235" << "₦1,234.50" << "₦1234.50";
        // 999.995 is 99999.5 kobo, which rounds to 100000 and so carries into a new digit group.
        QTest::newRow("half kobo away from zero") << 999.995 << "₦1,000" << "₦1000" << "₦1,000.00" << "₦1000.00";
        // The minus stands after the currency sign, unlike in
        // NumberFormatHelper::formatCompactMoney, which puts it first.
        QTest::newRow("negative") << -1500.25 << "₦-1,500" << "₦-1500" << "₦-1,500.25" << "₦-1500.25";
        QTest::newRow("zero") << 0.0 << "₦0" << "₦0" << "₦0.00" << "₦0.00";
        // NaN is written as a plain zero in all forms, so no "nan" reaches a screen.
        QTest::newRow("not finite") << std::numeric_limits<double>::quiet_NaN() << "₦0" << "₦0" << "₦0.00" << "₦0.00";
        // Past 2^53 kobo an amount has no kobo to round, and past 2^63 no 64-bit whole number.
        QTest::newRow("beyond exact kobo") << 1e17 << "₦100,000,000,000,000,000" << "₦100000000000000000"
                                           << "₦100,000,000,000,000,000.00" << "₦100000000000000000.00";
        // -1e19 lies below -2^63, about -9.22e18, so a conversion to a 64-bit integer would
        // overflow.
        QTest::newRow("beyond 64 bits") << -1e19 << "₦-10,000,000,000,000,000,000" << "₦-10000000000000000000"
                                        << "₦-10,000,000,000,000,000,000.00" << "₦-10000000000000000000.00";
    }
    void forms() {
        QFETCH(double, amount);
        QFETCH(QString, wholeGrouped);
        QFETCH(QString, whole);
        QFETCH(QString, grouped);
        QFETCH(QString, plain);
        QCOMPARE(MoneyFormat::wholeGrouped(amount), wholeGrouped);
        QCOMPARE(MoneyFormat::whole(amount), whole);
        QCOMPARE(MoneyFormat::grouped(amount), grouped);
        // The spaced form has no column of its own. ₦ is a single UTF-16 unit, so index 1 is just
        // behind it: "₦-1,500.25" becomes "₦ -1,500.25".
        QCOMPARE(MoneyFormat::groupedSpaced(amount), QString(grouped).insert(1, u' '));
        QCOMPARE(MoneyFormat::plain(amount), plain);
        QCOMPARE(MoneyFormat::plainSpaced(amount), QString(plain).insert(1, u' '));
    }

    void typedAmounts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<double>>("value");
        QTest::newRow("sign and groups") << "₦ 1,500.00" << std::optional<double>(1500);
        QTest::newRow("NGN") << " NGN 2,000 " << std::optional<double>(2000);
        // Blank input gives no value and not 0, so a caller can tell an empty box from a typed
        // zero.
        QTest::newRow("blank") << "  " << std::optional<double>();
        QTest::newRow("only the sign") << "₦" << std::optional<double>();
        QTest::newRow("words") << "ten" << std::optional<double>();
        // 1e999 is too large for a double, so it must be refused and not turn into infinity.
        QTest::newRow("infinite") << "1e999" << std::optional<double>();
        QTest::newRow("infinite by name") << "inf" << std::optional<double>();
        QTest::newRow("not a number") << "nan" << std::optional<double>();
        // 0x1p4 is the hexadecimal floating form of 16, which some number parsers accept.
        QTest::newRow("hexadecimal") << "0x1p4" << std::optional<double>();
        // Only amounts written exactly to the kobo: up to 999,999,999,999.99 either side of 0.
        QTest::newRow("the largest") << "NGN 999,999,999,999.99" << std::optional<double>(999999999999.99);
        QTest::newRow("the largest below 0") << "-999999999999.99" << std::optional<double>(-999999999999.99);
        // Too large by half a kobo: it is refused, not rounded to the limit.
        QTest::newRow("half a kobo past it") << "999,999,999,999.995" << std::optional<double>();
        // A finite number that a double holds exactly, yet past the limit.
        QTest::newRow("1e13") << "1e13" << std::optional<double>();
        QTest::newRow("-1e13") << "-1e13" << std::optional<double>();
        QTest::newRow("1e300") << "1e300" << std::optional<double>();
        QTest::newRow("a kobo") << "0.01" << std::optional<double>(0.01);
    }
    void typedAmounts() {
        QFETCH(QString, text);
        QFETCH(std::optional<double>, value);
        // Optionals compare with plain ==, so the parsed double must equal the literal exactly.
        QCOMPARE(MoneyFormat::parseTyped(text), value);
    }

    // Day 4 and month 3 differ, so a swapped order shows, and the single digits show that zeros
    // are padded.
    void dates() {
        const QDateTime t(QDate(2026, 3, 4), QTime(9, 5));
        QCOMPARE(DateFormat::dayMonthYear(t), QStringLiteral("04/03/2026"));
        QCOMPARE(DateFormat::monthDayYear(t), QStringLiteral("03/04/2026"));
        QCOMPARE(DateFormat::dayMonthShortYear(t), QStringLiteral("04/03/26"));
        QCOMPARE(DateFormat::dayMonthYearTime(t), QStringLiteral("04/03/2026 09:05"));
        QCOMPARE(DateFormat::clock(t), QStringLiteral("09:05"));
        // A missing time and an invalid QDateTime both give the dash.
        QCOMPARE(DateFormat::dayMonthYear(std::nullopt), QStringLiteral("—"));
        QCOMPARE(DateFormat::clock(QDateTime()), QStringLiteral("—"));
    }
};

}  // namespace tst_money_format

OVRA_TEST_GUILESS_MAIN(tst_money_format::TestMoneyFormat)
#include "tst_money_format.moc"
