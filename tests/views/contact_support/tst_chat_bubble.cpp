#include "models/feedback_model.h"
#include "platform/widgets/app_window.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "views/contact_support/layouts/feedback/widget/chat_bubble.h"

#include <QtTest>

namespace tst_chat_bubble {

using namespace Qt::Literals::StringLiterals;

// A file that is not a picture shows as a chip with its name: whole while the name fits the
// widest chip, cut with an ellipsis only beyond it.
class TestChatBubble : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fileChipNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("whole");
        QTest::newRow("short") << u"5-README.pdf"_s << true;
        QTest::newRow("one letter") << u"a.zip"_s << true;
        QTest::newRow("medium") << u"receipt-0042-b.pdf"_s << true;
        QTest::newRow("too long for the widest chip")
            << u"supplier-price-list-for-the-whole-of-december-2026-final.xlsx"_s << false;
    }
    void fileChipNames() {
        QFETCH(QString, name);
        QFETCH(bool, whole);
        TestEnv env;
        env.window()->resize(900, 600);
        env.window()->show();
        for (const bool fromSupport : {false, true}) {
            ChatMessage message;
            message.isFromSupport = fromSupport;
            message.attachmentPath = u"/support-tickets/attachments/"_s + name;
            message.fileName = name;
            message.time = QDateTime(QDate(2026, 5, 4), QTime(9, 30));
            auto* bubble = new ChatBubble(message, env.window());
            bubble->resize(700, ChatBubble::heightFor(message, 700));
            bubble->show();
            QCOMPARE(bubble->attachment(), ChatBubble::Attachment::File);
            const QString shown = bubble->shownAttachmentName();
            if (whole) {
                QCOMPARE(shown, name);
            } else {
                QVERIFY2(shown.endsWith(QChar(0x2026)) && shown.size() < name.size(),
                         qPrintable(shown));
                // Cut only as far as the widest chip needs: most of the name still shows.
                QVERIFY2(shown.size() > 16, qPrintable(shown));
            }
            delete bubble;
        }
    }
};

}  // namespace tst_chat_bubble

OVRA_TEST_MAIN(tst_chat_bubble::TestChatBubble)
#include "tst_chat_bubble.moc"
