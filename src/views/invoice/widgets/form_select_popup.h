#pragma once

#include "views/invoice/widgets/form_select_model.h"

#include <QFrame>

class QLineEdit;
class QListView;

// The drop-down of a `FormSelectBox`: a white card below the box holding, when searchable, a
// search field that narrows the entries as the user types, and the list of entries (rows 40
// high, scrolling). A click on an entry, or Return on the current one, emits `picked` with its
// value and closes the card; Escape or a click outside closes it without a choice. The arrow
// keys move through the list while the search field keeps the typing.
class FormSelectPopup : public QFrame {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 40;
    static constexpr int kMaxRows = 8;

    FormSelectPopup(const QList<FormSelectModel::Entry>& entries, bool searchable, QWidget* opener);

    // Shows the card with its top-left corner at `topLeft` (global), `width` wide, kept on the
    // screen; the entry of `current` (when shown) is the current one.
    void open(const QPoint& topLeft, int width, const QString& current);

    QLineEdit* searchField() const { return m_search; }
    QListView* list() const { return m_list; }
    FormSelectModel* model() const { return m_model; }
    // Picks the entry of a shown row, as a click on it does.
    void pick(int row);

Q_SIGNALS:
    void picked(const QString& value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fitHeight();

    FormSelectModel* m_model;
    QLineEdit* m_search = nullptr;
    QListView* m_list;
};
