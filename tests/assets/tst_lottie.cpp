#include "support/test_main.h"

#include <QFile>
#include <QImage>
#include <QtTest>

#include <rlottie.h>

#include <memory>
#include <string>

namespace tst_lottie {

// The payment-success animation is hand-written Lottie JSON; these checks make sure the player
// accepts it and that it ends on a green disc with a white check mark.
class TestLottie : public QObject {
    Q_OBJECT

    std::unique_ptr<rlottie::Animation> load() {
        QFile file(QStringLiteral(":/assets/lottie/paymentx.json"));
        if (!file.open(QIODevice::ReadOnly)) return nullptr;
        const QByteArray json = file.readAll();
        return rlottie::Animation::loadFromData(std::string(json.constData(), size_t(json.size())),
                                                "paymentx", "", false);
    }

    static QImage render(rlottie::Animation& animation, size_t frame) {
        size_t w = 0, h = 0;
        animation.size(w, h);
        QImage image(int(w), int(h), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        rlottie::Surface surface(reinterpret_cast<uint32_t*>(image.bits()), w, h,
                                 size_t(image.bytesPerLine()));
        animation.renderSync(frame, surface);
        const QString dump = qEnvironmentVariable("OVRA_LOTTIE_DUMP");
        if (!dump.isEmpty()) image.save(QStringLiteral("%1/paymentx_%2.png").arg(dump).arg(frame));
        return image;
    }

    static bool isWhite(QRgb px) {
        return qAlpha(px) > 240 && qRed(px) > 240 && qGreen(px) > 240 && qBlue(px) > 240;
    }
    static bool isGreen(QRgb px) {
        return qAlpha(px) > 240 && qGreen(px) > 150 && qRed(px) < 80 && qBlue(px) < 140;
    }

private Q_SLOTS:
    void loadsAsOneSecondSquare() {
        auto animation = load();
        QVERIFY(animation);
        size_t w = 0, h = 0;
        animation->size(w, h);
        QCOMPARE(w, size_t(200));
        QCOMPARE(h, size_t(200));
        QCOMPARE(animation->frameRate(), 60.0);
        QCOMPARE(animation->totalFrame(), size_t(60));
    }

    void startsEmptyAndEndsOnACheckedDisc() {
        auto animation = load();
        QVERIFY(animation);

        const QImage first = render(*animation, 0);
        QCOMPARE(qAlpha(first.pixel(100, 100)), 0);

        const QImage last = render(*animation, animation->totalFrame() - 1);
        // Inside the disc but off the check: green.
        QVERIFY(isGreen(last.pixel(100, 60)));
        QVERIFY(isGreen(last.pixel(60, 100)));
        // Along the check's two strokes: white.
        QVERIFY(isWhite(last.pixel(91, 123)));
        QVERIFY(isWhite(last.pixel(120, 88)));
        QVERIFY(isWhite(last.pixel(80, 112)));
        // The corners stay clear.
        QCOMPARE(qAlpha(last.pixel(2, 2)), 0);
        QCOMPARE(qAlpha(last.pixel(197, 197)), 0);
    }

    void drawsTheCheckAfterTheDisc() {
        auto animation = load();
        QVERIFY(animation);
        // At frame 20 the disc is in place but the stroke has not started.
        const QImage early = render(*animation, 20);
        QVERIFY(isGreen(early.pixel(91, 123)));
        QVERIFY(isGreen(early.pixel(120, 88)));
        // Half-way through the stroke the short leg is drawn, the end of the long one not yet.
        const QImage middle = render(*animation, 34);
        QVERIFY(isWhite(middle.pixel(80, 112)));
        QVERIFY(isGreen(middle.pixel(128, 80)));
    }
};

}  // namespace tst_lottie

OVRA_TEST_GUILESS_MAIN(tst_lottie::TestLottie)
#include "tst_lottie.moc"
