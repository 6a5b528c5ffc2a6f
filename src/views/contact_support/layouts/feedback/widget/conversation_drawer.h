#pragma once

#include <QWidget>

// A panel that slides in from the left over the page, on a dark scrim; a tap on the scrim or
// Escape closes it.
class ConversationDrawer : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 340;

    // `content` goes into the panel. The drawer covers `host` and follows its size.
    ConversationDrawer(QWidget* content, QWidget* host);

    bool isOpen() const { return isVisible(); }
    void open();
    void close();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void place();

    QWidget* m_panel;
};
