#pragma once

#include "custom/widgets/kit_menu.h"

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

class ElidedLabel;
class QLabel;

// A drop-down filter: a 44-high white box with a light border holding a fixed label (one line,
// cut with an ellipsis), an optional leading icon and a trailing icon. A tap opens a menu of the
// entries right under the box, left edges aligned; choosing one emits `selected` with its value,
// dismissing the menu emits nothing. The menu shows the entries held when it opens: entries set
// while it is open show at its next opening. The label never follows the choice by itself: the
// caller sets a new one if it wants to show the current filter.
class FilterButton : public QWidget {
    Q_OBJECT
public:
    struct Item {
        QVariant value;
        QString label;
        bool operator==(const Item& other) const = default;
    };

    FilterButton(const QString& label, const QList<Item>& entries, QWidget* parent = nullptr);

    QString label() const;
    void setLabel(const QString& label);
    QList<Item> entries() const { return m_entries; }
    void setEntries(const QList<Item>& entries);
    // The icon after the label (a chevron pointing down unless given).
    void setTrailingIcon(const QIcon& icon);
    void setLeadingIcon(const QIcon& icon);

    // Opens the menu as a tap does and returns it (it deletes itself when closed).
    KitMenu* openMenu();
    KitMenu* menu() const { return m_menu; }

Q_SIGNALS:
    void selected(const QVariant& value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QList<Item> m_entries;
    QLabel* m_leading;
    ElidedLabel* m_label;
    QLabel* m_trailing;
    QPointer<KitMenu> m_menu;
};
