#pragma once

#include <QAbstractButton>
#include <QChar>
#include <QString>

// One row of the navigation drawer: an icon and a label on a rounded rectangle, tinted when it
// is the active row. A tap emits clicked().
class Navtile : public QAbstractButton {
    Q_OBJECT
public:
    Navtile(QChar icon, const QString& label, bool active, QWidget* parent = nullptr);

    QString label() const { return text(); }
    QChar icon() const { return m_icon; }
    bool isActive() const { return m_active; }
    void setActive(bool active);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QChar m_icon;
    bool m_active = false;
};
