/*
 * Builds the single controls of the product forms and ties them to the controller. User input goes
 * from a control's signal to the controller or its text holders, and the new state comes back
 * through textChanged or formChanged. The connections use the control as context, so they end with
 * it, while guarded pointers cover a controller or holder that is destroyed first. The remaining
 * functions make unbound pieces such as the card, the scroller and the breadcrumb, which take
 * ownership of the widgets placed in them.
 */
#include "views/inventory/add_product/widgets/product_form_parts.h"

#include "controllers/inventory/add_product_controller.h"
#include "custom/widgets/app_color.h"
#include "custom/widgets/form_label.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/stepper_field.h"
#include "platform/widgets/navigator.h"
#include "views/inventory/add_product/widgets/description_area.h"
#include "views/inventory/add_product/widgets/form_submit_button.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Hands the form's barcode focus to the field each time it is shown, and takes the focus when the
// controller asks for it.
class BarcodeFocusBinder : public QObject {
public:
    // The binder is a child of the field and is deleted with it, so nobody has to keep a pointer
    // to it. It attaches the field at once and again on each later show, because another field may
    // have been attached to the same focus in between.
    BarcodeFocusBinder(FormTextField* field, FieldFocus* focus) : QObject(field), m_field(field), m_focus(focus) {
        field->installEventFilter(this);
        focus->attach(field);
        connect(focus, &FieldFocus::focusRequested, this, [this](QObject* asked, bool cursorToEnd) {
            // The signal names the field that is meant, so a binder of another field on the same
            // focus ignores the request.
            if (asked != m_field) return;
            if (cursorToEnd) m_field->setCursorPosition(int(m_field->text().size()));
            if (!m_field->hasFocus()) m_field->setFocus(Qt::OtherFocusReason);
        });
    }

protected:
    // Returning false lets the field handle its events as usual; the filter only watches.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_field && event->type() == QEvent::Show && m_focus) m_focus->attach(m_field);
        return false;
    }

private:
    FormTextField* m_field;
    // Guarded because the focus object can be destroyed while the field still exists; the show
    // handler then does nothing.
    QPointer<FieldFocus> m_focus;
};
}  // namespace

namespace ProductFormParts {

FormTextField* textField(AuthTextController* holder, const QString& hint, QWidget* parent) {
    auto* field = new FormTextField(hint, parent);
    // The holder's present text is copied before connecting, since the signals report only later
    // changes.
    field->setText(holder->text());
    QPointer<AuthTextController> h(holder);
    // textEdited fires for typing but not for setText, so text arriving from the holder is not
    // written back to it.
    QObject::connect(field, &QLineEdit::textEdited, field, [h](const QString& text) {
        if (h) h->setText(text);
    });
    QObject::connect(holder, &AuthTextController::textChanged, field, [field](const QString& text) {
        // setText moves the cursor to the end, so skipping equal text keeps the cursor in place
        // while the user types in the middle.
        if (field->text() != text) field->setText(text);
    });
    return field;
}

FormTextField* barcodeField(AddProductController* controller, QWidget* parent) {
    FormTextField* field = textField(controller->barcodeCtrl(), QStringLiteral("Scan or type barcode"), parent);
    field->setObjectName(QStringLiteral("barcodeField"));
    QPointer<AddProductController> c(controller);
    // Slots run in the order they were connected. textField has already connected its own handler,
    // so the holder contains the new text by the time onBarcodeChanged runs.
    QObject::connect(field, &QLineEdit::textEdited, field, [c](const QString& text) {
        if (c) c->onBarcodeChanged(text);
    });
    QObject::connect(field, &FormTextField::submitted, field, [c](const QString& text) {
        if (c) c->finalizeBarcodeInput(text);
    });
    // Not a leak: the binder makes the field its parent.
    new BarcodeFocusBinder(field, controller->barcodeFocus());
    return field;
}

DescriptionArea* descriptionArea(AddProductController* controller, QWidget* parent) {
    return new DescriptionArea(controller->descriptionCtrl(), QStringLiteral("This is for..."), parent);
}

namespace {
// Shared by both steppers, which differ only in the member functions passed in: one reads the
// number, two change it. A press calls the controller and sets no number here; the stepper is
// given the controller's value when formChanged arrives, so any limits the controller applies show
// up too.
StepperField* stepper(AddProductController* controller, const QString& label, const QString& name,
                      int (AddProductController::*value)() const, void (AddProductController::*minus)(),
                      void (AddProductController::*plus)(), QWidget* parent) {
    auto* s = new StepperField(label, (controller->*value)(), parent);
    s->setObjectName(name);
    QPointer<AddProductController> c(controller);
    QObject::connect(s, &StepperField::minusClicked, s, [c, minus] {
        // QPointer has no operator for member pointers, so the raw pointer is taken after the null
        // test.
        if (c) (c.data()->*minus)();
    });
    QObject::connect(s, &StepperField::plusClicked, s, [c, plus] {
        if (c) (c.data()->*plus)();
    });
    QObject::connect(controller, &AddProductController::formChanged, s, [s, c, value] {
        if (c) s->setValue((c.data()->*value)());
    });
    return s;
}
}  // namespace

StepperField* quantityStepper(AddProductController* controller, QWidget* parent) {
    return stepper(controller, QStringLiteral("Quantity"), QStringLiteral("quantityStepper"), &AddProductController::qty,
                   &AddProductController::decQty, &AddProductController::incQty, parent);
}

StepperField* minLevelStepper(AddProductController* controller, QWidget* parent) {
    return stepper(controller, QStringLiteral("Min Level"), QStringLiteral("minLevelStepper"),
                   &AddProductController::minLevel, &AddProductController::decMinLevel,
                   &AddProductController::incMinLevel, parent);
}

FormSubmitButton* submitButton(AddProductController* controller, const QString& label, std::function<void()> action,
                               QWidget* parent) {
    auto* button = new FormSubmitButton(label, parent);
    button->setObjectName(QStringLiteral("submitButton"));
    QPointer<AddProductController> c(controller);
    const auto sync = [button, c] {
        if (c) button->setBusy(c->isSubmitting());
    };
    // Run once by hand so that a button built during a save starts out busy; later changes come
    // through formChanged.
    sync();
    QObject::connect(controller, &AddProductController::formChanged, button, sync);
    QObject::connect(button, &QAbstractButton::clicked, button, [c, button, action = std::move(action)] {
        // The controller is asked directly as well, because the button's own flag is only as
        // recent as the last formChanged. Once the controller is gone, a press does nothing.
        if (c && !c->isSubmitting() && !button->isBusy()) action();
    });
    return button;
}

QWidget* labelled(const QString& label, QWidget* control, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(new FormLabel(label, box));
    // Adding the control to the layout makes the box its parent, whatever parent it had before.
    layout->addWidget(control);
    return box;
}

QLabel* heading(QWidget* parent) {
    auto* label = new QLabel(QStringLiteral("Enter Product Details"), parent);
    label->setObjectName(QStringLiteral("formHeading"));
    label->setFont(KitFont::inter(18, QFont::DemiBold));
    label->setStyleSheet(QStringLiteral("color: #101828;"));
    return label;
}

QLabel* imageNote(QWidget* parent) {
    auto* label = new QLabel(QStringLiteral("Only support .jpg, and .png files"), parent);
    label->setObjectName(QStringLiteral("imageNote"));
    label->setFont(KitFont::inter(12));
    label->setStyleSheet(QStringLiteral("color: #535862;"));
    return label;
}

void openInventory() { Navigator::instance().toNamed(kInventoryRoute); }

QWidget* breadcrumb(const QString& current, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("breadcrumb"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    // The link target is there only to make the text clickable; the handler below ignores it and
    // opens the inventory route.
    auto* link = new QLabel(QStringLiteral("<a href=\"inventory\" style=\"color:#535862;text-decoration:none\">Inventory</a>"), row);
    link->setObjectName(QStringLiteral("breadcrumbInventory"));
    link->setTextFormat(Qt::RichText);  // our own link; labels are plain unless they ask
    link->setFont(KitFont::inter(14, QFont::Medium));
    link->setCursor(Qt::PointingHandCursor);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    QObject::connect(link, &QLabel::linkActivated, link, [] { openInventory(); });
    auto* chevron = new QLabel(QStringLiteral("\u203A"), row);
    chevron->setFont(KitFont::inter(16));
    chevron->setStyleSheet(QStringLiteral("color: #98A2B3;"));
    auto* here = new QLabel(current, row);
    here->setFont(KitFont::inter(14, QFont::Medium));
    here->setStyleSheet(QStringLiteral("color: #0635D1;"));
    layout->addWidget(link);
    layout->addWidget(chevron);
    layout->addWidget(here);
    // Takes the spare width, which keeps the three labels together on the left.
    layout->addStretch();
    return row;
}

QWidget* card(QWidget* content, QWidget* parent, int padding) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("formCard"));
    // The selector names this frame because QLabel is a QFrame too; a plain QFrame rule would draw
    // the border and background on labels inside the card.
    frame->setStyleSheet(QStringLiteral("QFrame#formCard { background: #FFFFFF; border: 1px solid #E9EAEB;"
                                        " border-radius: 12px; }"));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->addWidget(content);
    return frame;
}

QScrollArea* scroller(QWidget* content, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width instead of keeping its own size. With the
    // horizontal bar switched off, content whose minimum width is larger than the viewport is cut
    // off at the side.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(content);
    area->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    area->viewport()->setAutoFillBackground(false);
    // setWidget switches background filling on for the content, so this has to come after it;
    // otherwise the content would cover the page background.
    content->setAutoFillBackground(false);
    return area;
}

QWidget* centredMessage(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("noProductMessage"));
    label->setAlignment(Qt::AlignCenter);
    label->setFont(KitFont::inter(16, QFont::Medium));
    label->setStyleSheet(QStringLiteral("color: #535862;"));
    return label;
}

}  // namespace ProductFormParts
