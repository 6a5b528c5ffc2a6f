#include "custom/widgets/kit_dropdown_list.h"

#include "platform/widgets/tool_tip_text.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QPointer>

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

const QString kPendingChange = QStringLiteral("kitDropdownPendingChange");

// A change to a box's entries held until its open list closes.
class PendingChange : public QObject {
public:
    PendingChange(QWidget* list, QComboBox* box) : QObject(box) {
        setObjectName(kPendingChange);
        list->installEventFilter(this);
    }
    std::function<void()> change;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide) {
            // After the list has finished closing (a chosen entry is taken first).
            QMetaObject::invokeMethod(
                parent(),
                [self = QPointer<PendingChange>(this)] {
                    if (!self) return;
                    const std::function<void()> run = std::move(self->change);
                    delete self.data();
                    if (run) run();
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};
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

bool KitDropdownList::deferWhileOpen(QComboBox* box, std::function<void()> change) {
    QWidget* list = box->view()->window();  // the list's own pop-up frame
    auto* pending = static_cast<PendingChange*>(
        box->findChild<QObject*>(kPendingChange, Qt::FindDirectChildrenOnly));
    if (list == box->window() || !list->isVisible()) {
        delete pending;  // closed meanwhile: the caller's change is the newer one
        return false;
    }
    if (!pending) pending = new PendingChange(list, box);
    pending->change = std::move(change);
    return true;
}
