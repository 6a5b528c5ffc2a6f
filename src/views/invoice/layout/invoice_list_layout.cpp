/*
 * Assembles the invoice list for all three widths from the same toolbar, table and pager, which
 * are given one common controller. The constructor finds the controller and makes the add button,
 * then wraps the result of buildContent() in the page frame of its kind. The kind decides where
 * the pieces stand: on the phone the add button sits in the top bar and the toolbar above the
 * card, otherwise the button joins the title row and the toolbar goes inside the card.
 */
#include "views/invoice/layout/invoice_list_layout.h"

#include "controllers/invoice/invoice_controller.h"
#include "custom/layout/main_page_frame.h"
#include "custom/widgets/app_color.h"
#include "custom/widgets/app_padding.h"
#include "custom/widgets/common_pieces.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "views/invoice/widgets/invoice_pager.h"
#include "views/invoice/widgets/invoice_table.h"
#include "views/invoice/widgets/invoice_toolbar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int kTabletFooterHeight = 56;

QWidget* card(bool border) {
    auto* card = new QWidget;
    card->setObjectName(u"invoiceCard"_s);
    card->setAttribute(Qt::WA_StyledBackground);
    // The flag picks the shade of the border, not whether there is one: the tablet's card gets the
    // darker grey. The id selector keeps the rule from reaching the widgets inside the card.
    card->setStyleSheet(
        u"#invoiceCard { background: white; border: 1px solid %1; border-radius: 12px; }"_s.arg(
            border ? u"#D0D5DD"_s : u"#EAECF0"_s));
    return card;
}
}  // namespace

InvoiceListLayout::InvoiceListLayout(Kind kind, QWidget* parent) : QWidget(parent), m_kind(kind) {
    m_controller = InvoiceController::findOrRegister();
    CommonPieces::paintBackground(this, AppColor::bgcolor);
    // Has to exist before buildContent() runs, which puts it in the title row on desktop and
    // tablet.
    m_add = CommonPieces::addButton(kind == Kind::Mobile ? u"Add"_s : u"Add Invoice"_s,
                                    u"addInvoiceButton"_s, 14);
    connect(m_add, &QPushButton::clicked, this, [this] {
        if (m_controller) m_controller->goToAddInvoice();
    });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (kind == Kind::Desktop) {
        m_frame = MainPageFrame::desktop(buildContent());
    } else if (kind == Kind::Tablet) {
        m_frame = MainPageFrame::tablet(buildContent(), MainPageFrame::TopBar{});
    } else {
        MainPageFrame::TopBar bar;
        bar.title = u"Invoices"_s;
        bar.actions = {m_add};
        m_frame = MainPageFrame::mobile(buildContent(), bar);
    }
    column->addWidget(m_frame);
}

QWidget* InvoiceListLayout::buildContent() {
    auto* content = new QWidget;
    CommonPieces::paintBackground(content, AppColor::bgcolor);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(AppPadding::pagePadding);
    column->setSpacing(16);

    const InvoiceToolbar::Kind toolbarKind = m_kind == Kind::Desktop ? InvoiceToolbar::Kind::Desktop
                                             : m_kind == Kind::Tablet
                                                 ? InvoiceToolbar::Kind::Tablet
                                                 : InvoiceToolbar::Kind::Mobile;
    // Toolbar, table and pager are made without a parent and get an owner only when placed below,
    // so every kind has to place each of them once.
    m_toolbar = new InvoiceToolbar(m_controller, toolbarKind);
    m_table = new InvoiceTable(m_controller, m_kind == Kind::Desktop ? InvoiceTable::Kind::Wide
                                             : m_kind == Kind::Tablet
                                                 ? InvoiceTable::Kind::SidewaysWithBars
                                                 : InvoiceTable::Kind::SidewaysWithoutBars);
    m_pager = new InvoicePager(m_controller, m_kind == Kind::Desktop, m_kind == Kind::Mobile);

    // The mobile page has no title row, as its top bar already carries the title and the add
    // button.
    if (m_kind != Kind::Mobile) {
        column->addLayout(CommonPieces::titleRow(u"Invoice"_s, u"invoiceTitle"_s, m_add));
    } else {
        column->addWidget(m_toolbar);
    }

    QWidget* box = card(m_kind == Kind::Tablet);
    auto* inside = new QVBoxLayout(box);
    inside->setContentsMargins(16, 16, 16, 12);
    inside->setSpacing(16);
    if (m_kind != Kind::Mobile) inside->addWidget(m_toolbar);
    // The stretch gives the table the card's spare height, as the card itself takes that of the
    // page; toolbar and pager keep their own.
    inside->addWidget(m_table, 1);
    // On the tablet and the phone the pager stands under the 1100-wide table and its bar, in view
    // wherever the table has been moved to; the tablet's in a footer 56 high under a divider.
    if (m_kind == Kind::Desktop)
        inside->addWidget(m_pager);
    else
        m_table->setPager(m_pager, m_kind == Kind::Tablet ? kTabletFooterHeight : 0);
    column->addWidget(box, 1);
    return content;
}
