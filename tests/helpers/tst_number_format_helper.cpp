/*
 * Checks the short money text, which has a bare amount below a thousand, then "k", then "m" with
 * one decimal. The rows pass a QVariant, so numbers, texts and JSON values all take the same way
 * in, and whatever is not a finite number comes back as "----". The unit is chosen before the
 * decimal is rounded, and amounts below a thousand are cut, which together decide the edge cases.
 */
#include "helpers/number_format_helper.h"
#include "support/test_main.h"

#include <QJsonValue>
#include <QtTest>

#include <limits>

namespace tst_number_format_helper {

class TestNumberFormatHelper : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void formatCompactMoney_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");
        const QString n = QStringLiteral("\u20A6");

        // Whole naira below a thousand: the fraction is cut, never rounded up.
        QTest::newRow("zero") << QVariant(0) << n + "0";
        // Cutting keeps this at 999; rounding would give 1000, a number that belongs to the "k"
        // form.
        QTest::newRow("999.99 cut") << QVariant(999.99) << n + "999";
        // The minus comes before the currency sign, and the size is judged without it.
        QTest::newRow("negative 999") << QVariant(-999) << "-" + n + "999";
        QTest::newRow("0.4") << QVariant(0.4) << n + "0";
        // Thousands with one decimal.
        QTest::newRow("1,000") << QVariant(1000) << n + "1.0k";
        QTest::newRow("1,500") << QVariant(1500) << n + "1.5k";
        QTest::newRow("45,600") << QVariant(45600.0) << n + "45.6k";
        // 999999 / 1000 = 999.999 rounds to 1000.0, but the amount is below a million, so the unit
        // stays "k".
        QTest::newRow("999,999 stays in thousands") << QVariant(999999) << n + "1000.0k";
        QTest::newRow("negative 1,234") << QVariant(-1234) << "-" + n + "1.2k";
        // Millions with one decimal.
        QTest::newRow("1,000,000") << QVariant(1000000) << n + "1.0m";
        QTest::newRow("2,500,000") << QVariant(qlonglong(2500000)) << n + "2.5m";
        QTest::newRow("12,345,678") << QVariant(12345678) << n + "12.3m";
        QTest::newRow("negative 1,500,000") << QVariant(-1500000) << "-" + n + "1.5m";
        // There is no unit above "m", so a billion shows as a thousand millions.
        QTest::newRow("a billion") << QVariant(1e9) << n + "1000.0m";
        // One decimal is taken from the exact stored value, halves away from zero: 1250 / 1000
        // is exactly 1.25, and 1050 / 1000 is stored just above 1.05.
        QTest::newRow("exact half") << QVariant(1250) << n + "1.3k";
        QTest::newRow("stored above half") << QVariant(1050) << n + "1.1k";
        // 1150 / 1000 is stored just below 1.15, so it goes down to 1.1 although the decimal text
        // looks like a half.
        QTest::newRow("stored below half") << QVariant(1150) << n + "1.1k";
        // -3.25 is held exactly, and away from zero means 3.3 behind the minus.
        QTest::newRow("negative exact half") << QVariant(-3250) << "-" + n + "3.3k";
        // 9.96 rounds to 10.0, so the whole part gains a digit.
        QTest::newRow("carry into the whole part") << QVariant(9960) << n + "10.0k";
        // Texts read as decimal numbers, spaces around allowed.
        QTest::newRow("text 2500") << QVariant(QStringLiteral("2500")) << n + "2.5k";
        // Text follows the number rules after trimming: 950.75 is below a thousand and is cut to
        // 950.
        QTest::newRow("text with spaces") << QVariant(QStringLiteral("  950.75 ")) << n + "950";
        QTest::newRow("negative text") << QVariant(QStringLiteral("-1500000")) << "-" + n + "1.5m";
        QTest::newRow("json number") << QVariant::fromValue(QJsonValue(45600)) << n + "45.6k";
        QTest::newRow("json text")
            << QVariant::fromValue(QJsonValue(QStringLiteral("12000"))) << n + "12.0k";
        // Nothing readable.
        QTest::newRow("thousands comma") << QVariant(QStringLiteral("1,000")) << "----";
        QTest::newRow("missing") << QVariant() << "----";
        // A variant holding an empty QString is valid, unlike the empty QVariant above, so it is a
        // case of its own.
        QTest::newRow("empty text") << QVariant(QString()) << "----";
        QTest::newRow("word") << QVariant(QStringLiteral("abc")) << "----";
        // QVariant would convert true to 1, so a flag has to be refused by its type.
        QTest::newRow("flag") << QVariant(true) << "----";
        QTest::newRow("json null") << QVariant::fromValue(QJsonValue()) << "----";
        // Not finite.
        QTest::newRow("nan") << QVariant(std::numeric_limits<double>::quiet_NaN()) << "----";
        QTest::newRow("infinity") << QVariant(std::numeric_limits<double>::infinity()) << "----";
        QTest::newRow("minus infinity")
            << QVariant(-std::numeric_limits<double>::infinity()) << "----";
        QTest::newRow("text inf") << QVariant(QStringLiteral("inf")) << "----";
    }

    void formatCompactMoney() {
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        QCOMPARE(NumberFormatHelper::formatCompactMoney(value), expected);
    }
};

}  // namespace tst_number_format_helper

OVRA_TEST_GUILESS_MAIN(tst_number_format_helper::TestNumberFormatHelper)
#include "tst_number_format_helper.moc"
