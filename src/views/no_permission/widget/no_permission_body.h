#pragma once

#include <QWidget>

class QAbstractButton;
class QLabel;
class QPushButton;

// What the three layouts of the no-permission page show, in the sizes of one layout: a white top
// bar with the logo, a "Back" link, and centred the picture, the title, the message and "Go Back".
class NoPermissionBody : public QWidget {
    Q_OBJECT
public:
    struct Style {
        int logoHeight;
        double widthFraction;  // of the window width; 0: no limit
        int minWidth;
        int maxWidth;
        QSizeF imageSize;  // width 0: as wide as the picture is at that height
        int titlePixels;
        int messagePixels;
        bool messageMedium;
    };

    static inline const QString kTitle = QStringLiteral("You Don\u2019t Have Permission");
    static inline const QString kMessage =
        QStringLiteral("Your role doesn\u2019t allow access to this page.");

    explicit NoPermissionBody(const Style& style, QWidget* parent = nullptr);

    QAbstractButton* backLink() const { return m_back; }
    QPushButton* goBackButton() const { return m_goBack; }
    int contentWidth() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitContent();

    Style m_style;
    QWidget* m_content = nullptr;
    QAbstractButton* m_back = nullptr;
    QPushButton* m_goBack = nullptr;
};
