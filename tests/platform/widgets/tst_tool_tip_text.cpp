#include "platform/widgets/tool_tip_text.h"
#include "support/test_main.h"

#include <QTextDocument>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace tst_tool_tip_text {

// A tool tip made from a server's or a person's text shows that text as written: Qt reads the
// tool tip as rich text, and what it draws is the text itself, markup, escapes and all.
class TestToolTipText : public QObject {
    Q_OBJECT

private slots:
    void showsTheTextAsWritten_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("markup") << u"Kemi & <b>Ade</b>"_s;
        QTest::newRow("picture tag") << u"Shop <img src=\"file:///etc/hostname\">"_s;
        QTest::newRow("an escape, written out") << u"Fish &amp; Chips"_s;
        QTest::newRow("ampersand alone") << u"Tom&Jerry"_s;  // no tag: Qt alone would read it plain
        QTest::newRow("comparison") << u"Size < 5 > 2"_s;
        QTest::newRow("two lines") << u"Line one\nLine two"_s;
        QTest::newRow("right to left and emoji") << u"\u0645\u062A\u062C\u0631 \U0001F6D2"_s;
    }
    void showsTheTextAsWritten() {
        QFETCH(QString, text);
        const QString tip = ToolTipText::plain(text);
        QVERIFY(Qt::mightBeRichText(tip));
        QTextDocument shown;
        shown.setHtml(tip);
        QCOMPARE(shown.toPlainText(), text);
    }

    void emptyMeansNoToolTip() { QVERIFY(ToolTipText::plain(QString()).isEmpty()); }
};

}  // namespace tst_tool_tip_text

OVRA_TEST_MAIN(tst_tool_tip_text::TestToolTipText)
#include "tst_tool_tip_text.moc"
