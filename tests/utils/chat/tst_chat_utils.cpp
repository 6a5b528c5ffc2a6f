/*
 * Pins down the small text helpers of the chat: which attachments count as pictures, how a stored
 * path becomes a full address, which label a message time gets and how long text is cut. The
 * helpers are called directly with plain values, without a window or a server, and the tables hold
 * the edge cases. What depends on the clock gets a fixed "now" from the test.
 */
#include "support/test_main.h"
#include "utils/chat/chat_utils.h"

#include <QtTest>

namespace tst_chat_utils {

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kBase = u"https://api.ovra.test"_s;
}

class TestChatUtils : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void isImagePath_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("image");
        QTest::newRow("png") << "a.png" << true;
        // Both rules at once: the query is dropped before the ending is looked at, and capitals do
        // not matter.
        QTest::newRow("upper case with a query") << "/x/PHOTO.JPG?token=1" << true;
        QTest::newRow("jpeg") << "a.jpeg" << true;
        QTest::newRow("webp") << "a.webp" << true;
        QTest::newRow("gif") << "a.gif" << true;
        QTest::newRow("text") << "notes.txt" << false;
        QTest::newRow("pdf") << "invoice.pdf" << false;
        // The mirror case: the path proper is "file", so the ".png" after the question mark does
        // not count.
        QTest::newRow("extension only in the query") << "file?x=a.png" << false;
        QTest::newRow("no extension") << "png" << false;
    }
    void isImagePath() {
        QFETCH(QString, path);
        QFETCH(bool, image);
        QCOMPARE(ChatUtils::isImagePath(path), image);
    }

    void toFullUrl_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("url");
        QTest::newRow("attachment without a slash")
            << "support-tickets/attachments/a.png"
            << kBase + u"/storage/support-tickets/attachments/a.png"_s;
        // Outer spaces are trimmed and the leading slash does not end up doubled, so this row
        // gives the same address as the one before.
        QTest::newRow("attachment with a slash")
            << " /support-tickets/attachments/a.png "
            << kBase + u"/storage/support-tickets/attachments/a.png"_s;
        // A path that already starts with /storage only gets the base in front; the prefix is not
        // added twice.
        QTest::newRow("storage path") << "/storage/x.png" << kBase + u"/storage/x.png"_s;
        QTest::newRow("other path") << "uploads/x.png" << kBase + u"/uploads/x.png"_s;
        QTest::newRow("web address unchanged") << "https://cdn.test/a.png"
                                               << "https://cdn.test/a.png";
        QTest::newRow("blank") << "   "
                               << "";
    }
    void toFullUrl() {
        QFETCH(QString, path);
        QFETCH(QString, url);
        QCOMPARE(ChatUtils::toFullUrl(path, kBase), url);
    }

    void looksLikeUrl() {
        QVERIFY(ChatUtils::looksLikeUrl(u"http://a"_s));
        QVERIFY(ChatUtils::looksLikeUrl(u"https://a"_s));
        // The scheme is matched in lower case only.
        QVERIFY(!ChatUtils::looksLikeUrl(u"HTTPS://a"_s));
        QVERIFY(!ChatUtils::looksLikeUrl(u"/storage/a"_s));
    }

    void chatTimeLabel_data() {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QString>("label");
        QTest::newRow("earlier today") << QDateTime(QDate(2024, 3, 7), QTime(9, 5)) << "09:05";
        QTest::newRow("late today") << QDateTime(QDate(2024, 3, 7), QTime(23, 59)) << "23:59";
        // With "now" at 15:00 on the 7th this is almost 39 hours ago, while 23:59 on the 6th is
        // about 15: the calendar day decides, not the hours passed.
        QTest::newRow("yesterday morning")
            << QDateTime(QDate(2024, 3, 6), QTime(0, 1)) << "Yesterday";
        QTest::newRow("yesterday night")
            << QDateTime(QDate(2024, 3, 6), QTime(23, 59)) << "Yesterday";
        QTest::newRow("the day before") << QDateTime(QDate(2024, 3, 5), QTime(12, 0)) << "05/03/24";
        // The expected text is converted at run time, so the row holds in whatever time zone the
        // test runs.
        QTest::newRow("a UTC time in local time")
            << QDateTime(QDate(2024, 3, 7), QTime(8, 30), Qt::UTC)
            << QDateTime(QDate(2024, 3, 7), QTime(8, 30), Qt::UTC)
                   .toLocalTime()
                   .toString(u"HH:mm"_s);
    }
    void chatTimeLabel() {
        QFETCH(QDateTime, time);
        QFETCH(QString, label);
        const QDateTime now(QDate(2024, 3, 7), QTime(15, 0));
        QCOMPARE(ChatUtils::chatTimeLabel(time, now), label);
    }

    void chatTimeLabelWithoutTime() { QCOMPARE(ChatUtils::chatTimeLabel(std::nullopt), QString()); }

    void cut_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("max");
        QTest::addColumn<bool>("ellipsis");
        QTest::addColumn<QString>("result");
        QTest::newRow("short") << "abc" << 5 << true << "abc";
        QTest::newRow("exact") << "abcde" << 5 << true << "abcde";
        // `max` counts the kept text only; the ellipsis comes on top, so five letters and the sign
        // make six characters.
        QTest::newRow("longer") << "abcdef" << 5 << true << "abcde…";
        QTest::newRow("longer, no ellipsis") << "abcdef" << 5 << false << "abcde";
        // The emoji takes two UTF-16 units, so a cut after three units would split it. Counted as
        // one character, a limit of 3 keeps a, b and the whole emoji.
        QTest::newRow("a pair is one character") << u"ab😀cd"_s << 3 << true << u"ab😀…"_s;
        QTest::newRow("pairs fit exactly") << u"😀😀"_s << 2 << true << u"😀😀"_s;
    }
    void cut() {
        QFETCH(QString, text);
        QFETCH(int, max);
        QFETCH(bool, ellipsis);
        QFETCH(QString, result);
        QCOMPARE(ChatUtils::cut(text, max, ellipsis), result);
    }
};

}  // namespace tst_chat_utils

OVRA_TEST_GUILESS_MAIN(tst_chat_utils::TestChatUtils)
#include "tst_chat_utils.moc"
