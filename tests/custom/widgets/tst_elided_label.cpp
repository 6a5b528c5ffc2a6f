#include "custom/widgets/elided_label.h"
#include "custom/widgets/status_pill.h"
#include "platform/widgets/tool_tip_text.h"
#include "support/test_main.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QtTest>

namespace tst_elided_label {

// A text cut to fit shows whole on hover; one that fits shows no tip.
class TestElidedLabel : public QObject {
    Q_OBJECT

    static QString tipOver(QWidget* w) {
        QToolTip::hideText();
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(w, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

private slots:
    void cutTextsShowWholeOnHover_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("tip");
        QTest::newRow("cut") << 40 << true;
        QTest::newRow("fits") << 600 << false;
    }
    void cutTextsShowWholeOnHover() {
        QFETCH(int, width);
        QFETCH(bool, tip);
        const QString text = QStringLiteral("Mop and Bucket Set, large");
        ElidedLabel label(text);
        label.resize(width, 20);
        label.show();
        QCOMPARE(label.shownText() != text, tip);
        // The whole text, shown as written.
        QCOMPARE(tipOver(&label), tip ? ToolTipText::plain(text) : QString());

        StatusPill pill(QStringLiteral("Out of Stock"), Qt::red, Qt::white);
        pill.resize(width, 24);
        pill.show();
        QCOMPARE(tipOver(&pill),
                 tip ? ToolTipText::plain(QStringLiteral("Out of Stock")) : QString());
    }
};

}  // namespace tst_elided_label

OVRA_TEST_MAIN(tst_elided_label::TestElidedLabel)
#include "tst_elided_label.moc"
