#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include <memory>

class QTimer;

namespace rlottie {
class Animation;
}

// Plays a Lottie animation (JSON) from the program's resources. Frames are rendered when they are
// due, at the animation's own frame rate, in the size of the widget; the animation keeps its
// aspect ratio and is centred. It plays only while the widget is visible, and loops by default.
class LottieView : public QWidget {
    Q_OBJECT
public:
    explicit LottieView(const QString& resourcePath, QWidget* parent = nullptr);
    ~LottieView() override;

    bool isLoaded() const { return bool(m_animation); }
    void setLooping(bool looping) { m_looping = looping; }
    int frameCount() const;
    double frameRate() const;
    int currentFrame() const { return m_frame; }
    // Shows one frame (also while not playing).
    void setFrame(int frame);
    // What is drawn now (tests).
    QImage currentImage() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void advance();
    void render();

    std::unique_ptr<rlottie::Animation> m_animation;
    QTimer* m_timer;
    QImage m_image;
    int m_frame = 0;
    bool m_looping = true;
};
