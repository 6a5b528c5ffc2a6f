/*
 * Checks the label's picture pixel by pixel, and the tips of cut texts. `painted` renders the
 * label and `drawn` builds the reference with plain QPainter calls; both start from white at the
 * same size, so a difference in font, colour, place or cut shows as a difference between the
 * images. The hover test sends the tool tip event itself and compares the tip with the whole text,
 * for the label and the pill alike.
 */
#include "custom/widgets/elided_label.h"
#include "custom/widgets/status_pill.h"
#include "platform/widgets/tool_tip_text.h"
#include "support/test_main.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QToolTip>
#include <QtTest>

namespace tst_elided_label {

// A text cut to fit shows whole on hover; one that fits shows no tip. Labels paint their text as
// QPainter::drawText would, whatever other labels showed the same text before.
class TestElidedLabel : public QObject {
    Q_OBJECT

    // The label as painted, on white.
    static QImage painted(ElidedLabel& label) {
        QImage image(label.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        // DrawChildren without DrawWindowBackground leaves the label's own background out, so what
        // lies behind the text stays the white of the fill, as in `drawn`.
        label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

    // What QPainter::drawText paints for the label's text, cut as the label cuts it.
    static QImage drawn(const QString& text, const QFont& font, Qt::Alignment alignment,
                        const QSize& size) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setFont(font);
        p.setPen(Qt::black);
        // A text exactly as wide as the room counts as fitting; a wider one is cut at the right
        // with an ellipsis.
        const QString shown =
            QFontMetrics(font).horizontalAdvance(text) <= size.width()
                ? text
                : QFontMetrics(font).elidedText(text, Qt::ElideRight, size.width());
        p.drawText(QRect(QPoint(), size), int(alignment), shown);
        return image;
    }

    static QString tipOver(QWidget* w) {
        QToolTip::hideText();
        // Sending the event stands in for the wait of a real hover. sendEvent delivers it before
        // returning, so the tip can be read at once; an empty result means that no tip is on show.
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(w, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

private slots:
    void paintsAsDrawTextDoes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("width");

        const int left = Qt::AlignLeft | Qt::AlignVCenter;
        QTest::newRow("fits, left") << "INV-00042" << 12 << false << left << 200;
        QTest::newRow("fits, right")
            << "NGN 12,500.00" << 12 << false << int(Qt::AlignRight | Qt::AlignVCenter) << 200;
        QTest::newRow("fits, centred") << "Paid" << 14 << true << int(Qt::AlignCenter) << 120;
        QTest::newRow("fits, top")
            << "Adaeze Okafor" << 12 << false << int(Qt::AlignLeft | Qt::AlignTop) << 200;
        QTest::newRow("cut") << "Mop and Bucket Set, large" << 12 << false << left << 60;
        QTest::newRow("cut, bold") << "Mop and Bucket Set, large" << 12 << true << left << 60;
        QTest::newRow("cut, wider") << "Mop and Bucket Set, large" << 12 << false << left << 90;
        QTest::newRow("spaces around, right")
            << " Adaeze Okafor " << 12 << false << int(Qt::AlignRight | Qt::AlignVCenter) << 200;
        QTest::newRow("two lines as one") << "Line one\nline two" << 12 << false << left << 200;
    }
    void paintsAsDrawTextDoes() {
        QFETCH(QString, text);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        QFETCH(int, alignment);
        QFETCH(int, width);
        QFont font = QApplication::font();
        font.setPixelSize(pixelSize);
        font.setBold(bold);
        // drawText would break the line at the newline. The label is expected to show a space
        // there, so the last row is compared with "Line one line two".
        const QString oneLine = QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));

        // The same text shown first in other fonts and rooms, and another text shown before in
        // this label: nothing of them may come back.
        QFont other = font;
        // In the first row this gives 15 pixels, bold, in a room 100 wide, against 12 pixels,
        // regular, in 200.
        other.setPixelSize(pixelSize + 3);
        other.setBold(!bold);
        ElidedLabel before(text);
        before.setFont(other);
        before.resize(width / 2, 24);
        painted(before);
        // Back in the tested font but still at half the width: a cut remembered by text and font
        // alone would come back too short.
        before.setFont(font);
        painted(before);

        ElidedLabel label(QStringLiteral("Something else, shown before"));
        label.setFont(font);
        label.setAlignment(Qt::Alignment(alignment));
        QPalette palette = label.palette();
        // The reference is drawn with a black pen, so the label's text has to be black too,
        // whatever the application's palette gives.
        palette.setColor(QPalette::WindowText, Qt::black);
        label.setPalette(palette);
        label.resize(width, 24);
        // Painting here makes the label show its first text; setText alone then has to bring the
        // new one, with no change of size or font to help.
        painted(label);
        label.setText(text);

        QCOMPARE(painted(label), drawn(oneLine, font, Qt::Alignment(alignment), label.size()));
    }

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
        // `shownText` differs from the text just when it was cut: at 40 pixels, not at 600.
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
