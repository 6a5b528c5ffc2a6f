#pragma once

#include "views/invoice/widgets/form_field_box.h"
#include "views/invoice/widgets/form_select_model.h"

#include <QList>
#include <QPointer>
#include <QString>

class ElidedLabel;
class FormSelectPopup;

// A choice from a list in a white FormFieldBox: the chosen entry's text (or the hint in light
// grey), cut with an ellipsis, and a small down arrow. A tap (or Return, Enter or Space) opens
// the drop-down of the entries in order (`FormSelectPopup`); picking one emits `chosen` with its
// value. A searchable box has a search field above its entries. No entries: the drop-down opens
// with nothing to pick.
class FormSelectBox : public FormFieldBox {
    Q_OBJECT
public:
    using Item = FormSelectModel::Entry;

    FormSelectBox(const QString& hint, QWidget* parent = nullptr);

    void setItems(const QList<Item>& items);
    QList<Item> items() const { return m_items; }
    // The chosen value; none (or a value no entry has) shows the hint.
    void setValue(const std::optional<QString>& value);
    std::optional<QString> value() const { return m_value; }
    QString shownText() const;

    void setSearchable(bool searchable) { m_searchable = searchable; }

    FormSelectPopup* openMenu();
    FormSelectPopup* menu() const;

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
    bool m_searchable = false;
    QPointer<FormSelectPopup> m_menu;
};
