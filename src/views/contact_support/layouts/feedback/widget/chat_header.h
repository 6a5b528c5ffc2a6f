#pragma once

#include <QWidget>

// The top of the message pane: the support team's logo, name and hours.
class ChatHeader : public QWidget {
    Q_OBJECT
public:
    explicit ChatHeader(QWidget* parent = nullptr);
};
