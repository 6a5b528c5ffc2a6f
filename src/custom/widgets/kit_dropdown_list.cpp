#include "custom/widgets/kit_dropdown_list.h"

#include "platform/widgets/tool_tip_text.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QComboBox>

namespace {
// The entries' tool tips: their whole texts, shown as written.
void setEntryToolTips(QAbstractItemModel* model, int first, int last) {
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model->index(row, 0);
        const QString tip = ToolTipText::plain(index.data(Qt::DisplayRole).toString());
        if (index.data(Qt::ToolTipRole).toString() != tip)
            model->setData(index, tip, Qt::ToolTipRole);
    }
}
}  // namespace

void KitDropdownList::setUp(QComboBox* box) {
    box->setMaxVisibleItems(10);
    // A list longer than ten shows its scroll bar.
    box->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // (A combo box's list cuts in the middle unless told otherwise.)
    box->view()->setTextElideMode(Qt::ElideRight);
    QAbstractItemModel* model = box->model();
    setEntryToolTips(model, 0, model->rowCount() - 1);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, box,
                     [model](const QModelIndex& parent, int first, int last) {
                         if (!parent.isValid()) setEntryToolTips(model, first, last);
                     });
    QObject::connect(
        model, &QAbstractItemModel::dataChanged, box,
        [model](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
            if (!from.parent().isValid() && (roles.isEmpty() || roles.contains(Qt::DisplayRole)))
                setEntryToolTips(model, from.row(), to.row());
        });
}
