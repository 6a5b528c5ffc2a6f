// Long texts from the server in places of fixed room: the business profile's category, the sale
// details' cashier, the product form's chosen category and the category list's delete question.
// Each such text is cut with an ellipsis and shows whole (as written) on hover; none of them makes
// a card, a field or a dialog wider than the window, so every control stays where a click reaches
// it. Dialogs keep their side margins down to the narrowest window.
#include "controllers/inventory/add_product_controller.h"
#include "controllers/inventory/inventory_controller.h"
#include "controllers/settings/settings_controller.h"
#include "custom/widgets/elided_label.h"
#include "custom/widgets/form_text_field.h"
#include "custom/widgets/kit_menu.h"
#include "custom/widgets/stepper_field.h"
#include "dev_server.h"
#include "platform/registry.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/tool_tip_text.h"
#include "routes/app_routes.h"
#include "support/await_task.h"
#include "support/reply_counter.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "views/inventory/add_product/widgets/category_dropdown.h"
#include "views/settings/layout/business_profile/business_profile_tab.h"
#include "custom/widgets/category_confirm_dialog.h"
#include "views/settings/layout/product_category/category_row.h"
#include "views/settings/layout/product_category/category_tab.h"
#include "views/transaction/widget/transaction_details_modal.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QHelpEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QToolTip>
#include <QtTest>

#include <cstdlib>

namespace tst_long_texts {

using namespace Qt::Literals::StringLiterals;

namespace {
// A name of 300 characters as a server may send it, with "&" and markup in it.
QString longText() {
    QString text;
    while (text.size() < 300) text += u"Kemi & <b>Ade</b> Provisions, Wholesale and Retail "_s;
    return text.left(299) + u'.';
}

using TestLayout::settle;

using TestLayout::visible;

// Where `widget` reaches past the room of one of its ancestors (a scroll area's view, a card, the
// window): empty when it lies wholly inside each, across (and, with `down`, also up and down).
QString outside(const QWidget* widget, bool down) {
    if (!widget || !widget->isVisible()) return u"not shown"_s;
    for (const QWidget* a = widget->parentWidget(); a; a = a->parentWidget()) {
        const QRect r(widget->mapTo(a, QPoint()), widget->size());
        const bool across = r.left() >= 0 && r.right() < a->width();
        const bool upDown = r.top() >= 0 && r.bottom() < a->height();
        if (!across || (down && !upDown))
            return u"%1 (%2 wide at %3) outside %4 (%5 wide)"_s.arg(
                widget->objectName(), QString::number(r.width()), QString::number(r.left()),
                a->objectName().isEmpty() ? QString::fromLatin1(a->metaObject()->className())
                                          : a->objectName(),
                QString::number(a->width()));
        if (a->isWindow()) break;
    }
    return {};
}

// The tool tip `widget` shows when the pointer rests at its centre.
QString hoverText(QWidget* widget) {
    QToolTip::hideText();
    QHelpEvent help(QEvent::ToolTip, widget->rect().center(),
                    widget->mapToGlobal(widget->rect().center()));
    QCoreApplication::sendEvent(widget, &help);
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return shown;
}

QLabel* labelWithText(QWidget* in, const QString& text) {
    for (QLabel* label : in->findChildren<QLabel*>())
        if (label->isVisible() && label->text() == text) return label;
    return nullptr;
}

// An admin signed in, the server naming everything with longText(), the window `width` wide
// and active.
bool signedInWithLongTexts(TestEnv& env, int width) {
    env.server()->setHostileText(longText());
    env.signInAs(DemoState::kAdminEmail);
    Navigator::instance().setRoutes(AppRoutes::routes());
    return env.showActive(width, 800);
}

// The settings page on `tab`, once what it reads has come.
void openSettings(SettingsTab tab) {
    SettingsController::findOrRegister()->setTab(tab);
    Navigator::instance().offAllNamed(u"/settings"_s);
    settle();
    waitUntil([] { return !ReplyCounter::anyUnfinished(); });
    settle();
}

// The product form's category field with a category chosen; the add form chooses it from the
// list as a person does (open, Down, Enter), the edit form has the product's own.
CategoryDropdown* chosenCategory(TestEnv& env, bool edit) {
    auto* inventory = InventoryController::findOrRegister(Registry::Lifetime::Permanent);
    if (!waitUntil([&] { return !inventory->products().isEmpty(); })) return nullptr;
    if (edit)
        Navigator::instance().offAllNamed(u"/inventory/edit_product"_s,
                                          QVariant::fromValue(inventory->products().constFirst()));
    else
        Navigator::instance().offAllNamed(u"/inventory/add_product"_s);
    CategoryDropdown* field = nullptr;
    if (!waitUntil([&] {
            settle();
            field = visible<CategoryDropdown>(env.window(), u"categoryDropdown"_s);
            auto* c = Registry::instance().find<AddProductController>();
            return field && field->isEnabled() && c && !c->isLoadingCategories() &&
                   (!edit || c->isEditMode());
        }))
        return nullptr;
    if (!edit) {
        WindowInput::click(field);
        if (!waitUntil([] { return QApplication::activePopupWidget() != nullptr; })) return nullptr;
        WindowInput::pressKey(QApplication::activePopupWidget(), Qt::Key_Down);
        WindowInput::pressKey(QApplication::activePopupWidget(), Qt::Key_Return);
    }
    waitUntil([&] { return field->currentIndex() >= 0 && !ReplyCounter::anyUnfinished(); });
    settle();
    return field;
}
}  // namespace

class TestLongTexts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() {
        DialogHost::closeAll();
        QToolTip::hideText();
    }

    // Every text the server names is 300 characters long: each place shows its long text cut
    // with an ellipsis, whole on hover, and all its controls inside the window.
    void everyControlInsideTheWindow_data() {
        QTest::addColumn<QString>("place");
        QTest::addColumn<int>("width");
        for (const char* place :
             {"business profile", "sale details", "add product", "edit product", "delete category"})
            for (const int width : {1100, 1366})
                QTest::addRow("%s %d", place, width) << place << width;
        QTest::addRow("delete category 380") << u"delete category"_s << 380;
        QTest::addRow("delete category 360") << u"delete category"_s << 360;
    }
    void everyControlInsideTheWindow() {
        QFETCH(QString, place);
        QFETCH(int, width);
        const QString text = longText();
        TestEnv env(true);
        QVERIFY(signedInWithLongTexts(env, width));
        QWidget* window = env.window();

        ElidedLabel* cut = nullptr;  // the long text as the place shows it
        CategoryDropdown* chosen = nullptr;
        QWidget* hovered = nullptr;
        QList<QWidget*> controls;  // each must lie wholly across inside the window
        QList<QWidget*> wholly;    // these also up and down
        if (place == u"business profile"_s) {
            openSettings(SettingsTab::businessProfile);
            BusinessProfileTab* tab = nullptr;
            QVERIFY(waitUntil([&] {
                tab = visible<BusinessProfileTab>(window);
                return tab && tab->shown() == BusinessProfileTab::Shown::Profile &&
                       tab->shownCategory() == text.trimmed();
            }));
            cut = tab->findChild<ElidedLabel*>(u"businessCategory"_s);
            hovered = tab->findChild<QWidget*>(u"businessCategory"_s);
            controls = {tab->editButton(), labelWithText(tab, u"Location"_s),
                        labelWithText(tab, u"Date Joined"_s),
                        tab->findChild<QWidget*>(u"businessName"_s)};
            wholly = {tab->editButton()};
        } else if (place == u"sale details"_s) {
            Navigator::instance().offAllNamed(u"/transactionPage"_s);
            QWidget* eye = nullptr;
            QVERIFY(waitUntil([&] {
                settle();
                eye = visible<QWidget>(window, u"transactionViewButton"_s);
                return eye != nullptr;
            }));
            // (At 1100 the sales table is wider than its card: the eye is reached with Tab.)
            QVERIFY(WindowInput::tabTo(eye));
            WindowInput::pressKey(window, Qt::Key_Return);
            TransactionDetailsModal* modal = nullptr;
            QVERIFY(waitUntil([&] {
                settle();
                modal = visible<TransactionDetailsModal>(window);
                return modal != nullptr;
            }));
            hovered =
                modal->findChildren<QWidget*>(u"transactionInfoValue"_s).value(0);  // the cashier
            cut = qobject_cast<ElidedLabel*>(hovered);
            controls = {modal->findChild<QWidget*>(u"transactionDetailsTitle"_s),
                        modal->findChild<QWidget*>(u"transactionDetailsLines"_s),
                        modal->findChild<QWidget*>(u"transactionSummaryTotal"_s),
                        modal->cancelButton(), modal->downloadButton()};
            wholly = {modal};
        } else if (place == u"add product"_s || place == u"edit product"_s) {
            CategoryDropdown* field = chosenCategory(env, place == u"edit product"_s);
            QVERIFY(field);
            QCOMPARE(field->currentText(), text.trimmed());
            chosen = field;
            hovered = field;
            QWidget* vendor = visible<FormTextField>(window, u"vendorField"_s);
            QVERIFY(vendor);
            // Three equal columns: the category's no wider than the vendor's beside it.
            QVERIFY2(
                std::abs(field->width() - vendor->width()) <= 2,
                qPrintable(u"category %1, vendor %2"_s.arg(field->width()).arg(vendor->width())));
            controls = {field, vendor, visible<FormTextField>(window, u"barcodeField"_s),
                        visible<StepperField>(window, u"minLevelStepper"_s),
                        visible<QWidget>(window, u"submitButton"_s)};
        } else {
            openSettings(SettingsTab::productCategory);
            CategoryTab* tab = nullptr;
            QVERIFY(waitUntil([&] {
                settle();
                tab = visible<CategoryTab>(window);
                return tab && !tab->rows().isEmpty();
            }));
            KitMenu* menu = tab->openCategoryMenu(tab->rows().constFirst()->category(),
                                                  window->mapToGlobal(QPoint(8, 8)));
            QVERIFY(menu);
            QAction* remove = nullptr;
            for (QAction* a : menu->actions())
                if (a->text() == u"Delete category"_s) remove = a;
            QVERIFY(remove);
            remove->trigger();
            auto* dialog = qobject_cast<CategoryConfirmDialog*>(DialogHost::topContent());
            QVERIFY(dialog);
            settle();
            const QRect inWindow(dialog->mapTo(window, QPoint()), dialog->size());
            // 385 wide, or the window less 24 at each side.
            QCOMPARE(inWindow.width(), std::min(385, width - 48));
            QVERIFY2(
                inWindow.left() >= 24 && inWindow.right() < width - 24,
                qPrintable(u"dialog from %1 to %2"_s.arg(inWindow.left()).arg(inWindow.right())));
            auto* message = dialog->findChild<QLabel*>(u"confirmMessage"_s);
            QVERIFY(message->height() >= message->heightForWidth(message->width()));
            wholly = controls = {dialog, message, dialog->cancelButton(), dialog->confirmButton()};
        }

        for (QWidget* control : std::as_const(controls)) {
            QVERIFY(control);
            const QString fault = outside(control, wholly.contains(control));
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
        if (place == u"business profile"_s || place == u"sale details"_s)
            QVERIFY2(cut, "the long text is not cut to its room");
        if (cut) {
            QCOMPARE(cut->text(), text.trimmed());
            QVERIFY2(cut->shownText().endsWith(QChar(0x2026)), qPrintable(cut->shownText()));
        }
        if (chosen) {
            QVERIFY2(chosen->shownText().endsWith(QChar(0x2026)), qPrintable(chosen->shownText()));
            QVERIFY(text.trimmed().startsWith(chosen->shownText().chopped(1)));
        }
        if (hovered) QCOMPARE(hoverText(hovered), ToolTipText::plain(text.trimmed()));
    }

    // The product form's category field after the window was narrow (a phone's layout) and wide
    // again: still one of three equal columns, and at 600 the form is no wider than its view.
    void categoryFieldAfterNarrowWindow() {
        TestEnv env(true);
        QVERIFY(signedInWithLongTexts(env, 1280));
        QWidget* window = env.window();
        QVERIFY(chosenCategory(env, true));
        for (const int width : {600, 1280}) {
            window->resize(width, 800);
            CategoryDropdown* field = nullptr;
            QVERIFY(waitUntil([&] {
                settle();
                field = visible<CategoryDropdown>(window, u"categoryDropdown"_s);
                return field && field->currentIndex() >= 0;
            }));
            for (const char* name : {"vendorField", "barcodeField", "minLevelStepper"}) {
                QWidget* control = visible<QWidget>(window, QString::fromLatin1(name));
                const QString fault = outside(control, false);
                QVERIFY2(fault.isEmpty(), qPrintable(u"at %1: "_s.arg(width) + fault));
            }
            const QString fault = outside(field, false);
            QVERIFY2(fault.isEmpty(), qPrintable(u"at %1: "_s.arg(width) + fault));
            // The stepper's plus button clear of the view's scroll bar.
            QWidget* stepper = visible<QWidget>(window, u"minLevelStepper"_s);
            auto* scroll = qobject_cast<QAbstractScrollArea*>(
                visible<QWidget>(window, u"editProductContent"_s));
            if (scroll && scroll->verticalScrollBar()->isVisible()) {
                const int right =
                    stepper->mapTo(scroll->viewport(), QPoint(stepper->width(), 0)).x();
                QVERIFY2(right <= scroll->viewport()->width(),
                         qPrintable(u"stepper ends at %1 of %2"_s.arg(right).arg(
                             scroll->viewport()->width())));
            }
            if (width == 1280) {
                QWidget* vendor = visible<QWidget>(window, u"vendorField"_s);
                QVERIFY2(std::abs(field->width() - vendor->width()) <= 2,
                         qPrintable(
                             u"category %1, vendor %2"_s.arg(field->width()).arg(vendor->width())));
            }
        }
    }
};

}  // namespace tst_long_texts

OVRA_TEST_MAIN(tst_long_texts::TestLongTexts)
#include "tst_long_texts.moc"
