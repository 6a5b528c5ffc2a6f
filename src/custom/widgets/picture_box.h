#pragma once

#include "platform/widgets/network_image.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

class QLabel;

// A box that takes a picture: a white area with rounded corners and a thin outline, showing a
// picture (from the server or a file on this machine) or, without one, an empty state inviting a
// click: a round badge with a white plus above a title and an optional hint. A left click on
// the box emits clicked. Which of the two shows is the owner's to say.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    struct Look {
        int height = 110;
        qreal radius = 10;
        QColor outline;
        bool dashed = false;  // dashes of 6 with gaps of 6
        int imageInset = 1;   // the picture's margin inside the box
        int emptyInset = 0;   // the empty state's margin inside the box
        qreal imageRadius = 10;
        NetworkImage::Fit fit = NetworkImage::Fit::ScaleDown;
        int badgeSize = 34;
        QColor badgeColour;
        int emptySpacing = 8;
        QString title;
        QFont titleFont;
        QColor titleColour;
        QString hint;  // empty: no hint line
    };

    explicit PictureBox(const Look& look, QWidget* parent = nullptr);

    NetworkImage* image() const { return m_image; }
    QWidget* emptyState() const { return m_empty; }
    // The hint line under the title; null without a hint.
    QLabel* hint() const { return m_hint; }
    bool isShowingEmptyState() const { return !m_empty->isHidden(); }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Look m_look;
    QWidget* m_empty;
    NetworkImage* m_image;
    QLabel* m_hint = nullptr;
};
