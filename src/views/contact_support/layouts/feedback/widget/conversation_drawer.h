#pragma once

#include <QPointer>
#include <QWidget>

// A panel that slides in from the left over the page, on a dark scrim; a tap on the scrim or
// Escape closes it. Closed, it gives the keyboard focus back to where it was before it opened,
// or to the place its caller names.
class ConversationDrawer : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 340;

    // `content` goes into the panel. The drawer covers `host` and follows its size.
    ConversationDrawer(QWidget* content, QWidget* host);

    bool isOpen() const { return isVisible(); }
    void open();
    // With `next`, the focus goes there (the message field after a conversation was picked).
    void close(QWidget* next = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void place();

    QWidget* m_panel;
    QPointer<QWidget> m_focusBefore;
};
