#pragma once

#include "custom/widgets/tap_area.h"

#include <QWidget>

class ElidedLabel;
class QLabel;

// One conversation of the list: its title and preview on one line each (cut with "…"), the time
// at the right with the unread badge below it. A selected row has a light grey background; a row
// with unread answers shows its preview darker and its time in bold green.
class ChatListTile : public TapArea {
    Q_OBJECT
public:
    explicit ChatListTile(QWidget* parent = nullptr);

    void setContent(const QString& title, const QString& subtitle, const QString& time,
                    bool selected, int unread);
    // A row without an action does not respond to taps.
    void setTappable(bool tappable);

    QString title() const;
    QString subtitle() const;
    QString timeText() const;
    bool isSelected() const { return m_selected; }
    int unread() const { return m_unread; }
    // The badge's text: the count up to 99, "99+" from 100; empty without unread answers.
    static QString badgeText(int unread);
    QLabel* badge() const { return m_badge; }

protected:
    bool isTappable() const override { return m_tappable; }
    void paintEvent(QPaintEvent* event) override;

private:
    ElidedLabel* m_title;
    ElidedLabel* m_subtitle;
    QLabel* m_time;
    QLabel* m_badge;
    bool m_selected = false;
    bool m_tappable = true;
    int m_unread = 0;
    bool m_styled = false;  // the colours of m_fresh are set
    bool m_fresh = false;
};
