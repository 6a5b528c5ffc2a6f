#include "platform/widgets/app_window.h"
#include "platform/widgets/tool_tip_text.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include <QApplication>
#include <QLabel>
#include <QStackedWidget>
#include <QTextDocument>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace tst_plain_text_labels {

// In the program's window every label shows its text as written unless its owner asked for
// rich text; Qt's tool tips still read the escaped rich tool tips made for server texts.
class TestPlainTextLabels : public QObject {
    Q_OBJECT

private slots:
    void labelsArePlainUnlessTheyAsk_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("shownFormat");
        QTest::newRow("left to guess") << int(Qt::AutoText) << int(Qt::PlainText);
        QTest::newRow("asks for rich text") << int(Qt::RichText) << int(Qt::RichText);
        QTest::newRow("asks for plain text") << int(Qt::PlainText) << int(Qt::PlainText);
    }
    void labelsArePlainUnlessTheyAsk() {
        QFETCH(int, format);
        QFETCH(int, shownFormat);
        TestEnv env;  // its window installs the rule
        auto* page = new QWidget;
        auto* label = new QLabel(u"Kemi & <b>Ade</b>"_s);
        label->setTextFormat(Qt::TextFormat(format));
        (new QVBoxLayout(page))->addWidget(label);
        env.window()->pages()->addWidget(page);
        env.window()->pages()->setCurrentWidget(page);
        env.window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(env.window()));
        QCOMPARE(int(label->textFormat()), shownFormat);
        // Set again after it was first shown, the text keeps the label's format.
        label->setText(u"Shop <img src=\"file:///etc/hostname\">"_s);
        QCOMPARE(int(label->textFormat()), shownFormat);
    }

    void toolTipsStillReadTheirEscapes() {
        TestEnv env;
        env.window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(env.window()));
        const QString text = u"Kemi & <b>Ade</b>"_s;
        QToolTip::showText(env.window()->mapToGlobal(QPoint(10, 10)), ToolTipText::plain(text),
                           env.window());
        QLabel* tip = nullptr;
        QVERIFY(waitUntil([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->windowType() == Qt::ToolTip)
                    tip = qobject_cast<QLabel*>(w);
            return tip != nullptr;
        }));
        QVERIFY(tip->textFormat() != Qt::PlainText);
        QTextDocument shown;
        shown.setHtml(tip->text());
        QCOMPARE(shown.toPlainText(), text);
        QToolTip::hideText();
    }
};

}  // namespace tst_plain_text_labels

OVRA_TEST_MAIN(tst_plain_text_labels::TestPlainTextLabels)
#include "tst_plain_text_labels.moc"
