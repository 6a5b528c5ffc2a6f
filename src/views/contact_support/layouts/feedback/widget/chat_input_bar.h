#pragma once

#include <QPointer>
#include <QWidget>

class LiveChatController;
class QLineEdit;
class QToolButton;

// The message field with its paperclip and round send button. Enter and the button send; while
// a send runs the button is grey and does nothing (and the controller refuses a second send).
class ChatInputBar : public QWidget {
    Q_OBJECT
public:
    explicit ChatInputBar(LiveChatController* controller, QWidget* parent = nullptr);

    QLineEdit* field() const { return m_field; }
    QToolButton* sendButton() const { return m_send; }
    QToolButton* attachButton() const { return m_attach; }

private:
    void showSending(bool sending);

    QPointer<LiveChatController> m_controller;
    QLineEdit* m_field;
    QToolButton* m_attach;
    QToolButton* m_send;
};
