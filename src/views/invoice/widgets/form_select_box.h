#pragma once

#include "custom/widgets/kit_menu.h"
#include "views/invoice/widgets/form_field_box.h"

#include <QList>
#include <QPointer>
#include <QString>

class ElidedLabel;

// A choice from a list in a white FormFieldBox: the chosen entry's text (or the hint in light
// grey), cut with an ellipsis, and a small down arrow. A tap opens a white menu of the entries
// in order (rows named "selectOption"); picking one emits `chosen` with its value. No entries:
// the menu opens with nothing to pick.
class FormSelectBox : public FormFieldBox {
    Q_OBJECT
public:
    struct Item {
        QString value;
        QString label;
    };

    FormSelectBox(const QString& hint, QWidget* parent = nullptr);

    void setItems(const QList<Item>& items);
    QList<Item> items() const { return m_items; }
    // The chosen value; none (or a value no entry has) shows the hint.
    void setValue(const std::optional<QString>& value);
    std::optional<QString> value() const { return m_value; }
    QString shownText() const;

    KitMenu* openMenu();
    KitMenu* menu() const { return m_menu; }

Q_SIGNALS:
    void chosen(const QString& value);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();

    QString m_hint;
    QList<Item> m_items;
    std::optional<QString> m_value;
    ElidedLabel* m_text;
    QPointer<KitMenu> m_menu;
};
