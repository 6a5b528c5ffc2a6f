#include "views/inventory/add_product/widgets/product_form_layout.h"

#include "controllers/inventory/add_product_controller.h"
#include "platform/widgets/after_first_frame.h"
#include "platform/widgets/navigator.h"

#include <QVBoxLayout>

ProductFormLayout::ProductFormLayout(QWidget* parent) : QWidget(parent), m_layout(new QVBoxLayout(this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

AddProductController* ProductFormLayout::controller() const { return m_controller; }

void ProductFormLayout::build() {
    if (m_body) m_body->deleteLater();
    m_controller = AddProductController::findOrRegister();
    m_body = buildBody(m_controller);
    m_layout->addWidget(m_body);
    scheduleStart(true);
}

void ProductFormLayout::scheduleStart(bool afterBuild) {
    afterFirstFrame(this, [this, afterBuild] {
        if (m_controller) onStart(m_controller, afterBuild);
    });
}

void ProductFormLayout::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        return;
    }
    if (m_controller) {
        scheduleStart(false);
        return;
    }
    // The form's controller ended ("Go to Inventory"): a new one only when the user comes back to
    // this page, not when the page shows for a moment while the stack closes (it would load for
    // a session that is ending).
    QWidget* top = Navigator::instance().currentPage();
    if (top && (top == this || top->isAncestorOf(this))) build();
}
