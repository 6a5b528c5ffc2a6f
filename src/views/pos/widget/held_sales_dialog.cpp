/*
 * Lists the sales held by the controller as cards in a scrolling dialog. A card only displays its
 * sale and emits a signal when one of its buttons is clicked; the dialog ties that signal to the
 * sale and calls the controller. When the controller reports a change of the held sales, rebuild()
 * throws the cards away and makes new ones from the current list, so no card is updated in place.
 * Without a controller the dialog shows its empty state.
 */
#include "views/pos/widget/held_sales_dialog.h"

#include "controllers/pos/pos_controller.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "platform/widgets/dialog_host.h"
#include "views/pos/widget/pos_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

QString HeldSalesDialog::formatDateTime(const QDateTime& at) {
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate date = at.date();
    const QTime time = at.time();
    // Hours 0 and 12 both read as 12 on a twelve-hour clock, since their remainder is 0: 00:05
    // gives 12:05 AM and 14:07 gives 2:07 PM.
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return u"%1 %2, %3 - %4:%5 %6"_s.arg(QLatin1String(months[date.month() - 1]))
        .arg(date.day())
        .arg(date.year())
        .arg(hour)
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.hour() < 12 ? u"AM"_s : u"PM"_s);
}

HeldSaleItem::HeldSaleItem(const HeldSale& sale, QWidget* parent) : QFrame(parent) {
    setObjectName(u"heldSaleItem"_s);
    setAttribute(Qt::WA_StyledBackground, true);
    // The rule names this object: a plain QFrame rule would also draw the border around the
    // labels, as QLabel is a QFrame.
    setStyleSheet(
        u"#heldSaleItem { background: white; border: 1px solid #E4E7EC; border-radius: 12px; }"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);

    // The total beside the sale's number and the date under both: at a phone's width the date and
    // the total together are wider than the card, and neither is ever cut.
    auto* top = new QHBoxLayout();
    // right(6) takes the last six characters, so an id ending in 00123456 shows 123456; a shorter
    // id shows whole.
    m_title = new QLabel(u"Sale #"_s + sale.id.right(6), this);
    m_title->setObjectName(u"heldSaleTitle"_s);
    m_title->setFont(KitFont::plexSans(15, QFont::Bold));
    m_date = new QLabel(HeldSalesDialog::formatDateTime(sale.createdAt), this);
    m_date->setObjectName(u"heldSaleDate"_s);
    m_date->setFont(KitFont::plexSans(12));
    m_date->setStyleSheet(u"color: #667085;"_s);
    m_total = new QLabel(PosStyle::wholeNaira(sale.totalPrice), this);
    m_total->setObjectName(u"heldSaleTotal"_s);
    m_total->setFont(KitFont::plexSans(20, QFont::Bold));
    m_total->setStyleSheet(u"color: #0635D1;"_s);
    // The title takes the spare width, which pushes the total to the right edge at its own size.
    top->addWidget(m_title, 1, Qt::AlignTop);
    top->addWidget(m_total, 0, Qt::AlignTop);
    column->addLayout(top);
    column->addWidget(m_date);

    // Counts the entries of the list; quantities are not summed.
    m_count = new QLabel(u"%1 item(s)"_s.arg(sale.items.size()), this);
    m_count->setObjectName(u"heldSaleCount"_s);
    m_count->setFont(KitFont::plexSans(13));
    m_count->setStyleSheet(u"color: #667085;"_s);
    column->addWidget(m_count);

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(12);
    auto* cancel = new QPushButton(u"Cancel"_s, this);
    cancel->setObjectName(u"heldSaleCancel"_s);
    cancel->setStyleSheet(
        u"QPushButton { background: white; color: #D92D20; border: 1px solid #D0D5DD; "
        u"border-radius: 8px; }"
        "QPushButton:hover { background: #FEF3F2; }"_s);
    auto* resume = new QPushButton(u"Continue Sale"_s, this);
    resume->setObjectName(u"heldSaleContinue"_s);
    resume->setStyleSheet(
        u"QPushButton { background: #0635D1; color: white; border: none; border-radius: 8px; }"
        "QPushButton:hover { background: #052BB0; }"_s);
    for (QPushButton* b : {cancel, resume}) {
        b->setFixedHeight(40);
        b->setCursor(Qt::PointingHandCursor);
        b->setFont(KitFont::plexSans(14, QFont::Bold));
        buttons->addWidget(b, 1);
    }
    // The clicks leave as signals without data, because the card keeps no copy of the sale.
    connect(cancel, &QPushButton::clicked, this, &HeldSaleItem::cancelRequested);
    connect(resume, &QPushButton::clicked, this, &HeldSaleItem::continueRequested);
    column->addLayout(buttons);
}

QString HeldSaleItem::titleText() const {
    return m_title->text();
}
QString HeldSaleItem::countText() const {
    return m_count->text();
}
QString HeldSaleItem::totalText() const {
    return m_total->text();
}
QString HeldSaleItem::dateText() const {
    return m_date->text();
}

HeldSalesDialog::HeldSalesDialog(PosController* controller, QWidget* parent)
    : QFrame(parent), m_controller(controller) {
    setObjectName(u"heldSalesDialog"_s);
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(u"#heldSalesDialog { background: white; border-radius: 16px; }"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 24);
    column->setSpacing(16);

    auto* top = new QHBoxLayout();
    auto* title = new QLabel(u"Held Sales"_s, this);
    title->setFont(KitFont::plexSans(22, QFont::DemiBold));
    auto* close = new QToolButton(this);
    close->setObjectName(u"heldSalesClose"_s);
    close->setIcon(KitIcons::material(PosGlyph::close, QColor(0x34, 0x40, 0x54), 22));
    close->setIconSize(QSize(22, 22));
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QToolButton::clicked, this, [this] { DialogHost::closeFor(this); });
    top->addWidget(title);
    top->addStretch(1);
    top->addWidget(close);
    column->addLayout(top);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // The body follows the viewport's width, so the cards need no horizontal scrolling, and it
    // grows to the viewport's height, so the empty state can centre itself.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget();
    body->setObjectName(u"heldSalesBody"_s);
    body->setStyleSheet(u"#heldSalesBody { background: white; }"_s);
    m_list = new QVBoxLayout(body);
    m_list->setContentsMargins(0, 0, 4, 0);
    m_list->setSpacing(12);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    if (m_controller)
        connect(m_controller, &PosController::heldSalesChanged, this, &HeldSalesDialog::rebuild);
    // Fills the list before the search below, which can find a button only once the cards exist.
    rebuild();
    // It opens on the oldest sale's "Continue Sale" (never on a "Cancel", which removes a sale
    // unasked), or on the close button when nothing is held.
    auto* first = findChild<QPushButton*>(u"heldSaleContinue"_s);
    // The cast gives both branches one type: QPushButton and QToolButton pointers do not convert
    // to each other.
    DialogHost::markMainButton(first ? static_cast<QAbstractButton*>(first) : close);
}

void HeldSalesDialog::rebuild() {
    // The focused button (a sale's "Cancel") goes with its list: the dialog keeps the focus, so
    // that Escape and a scan still reach it, and the next Enter cancels no other sale.
    QWidget* focused = window()->focusWidget();
    if (focused && m_list->parentWidget()->isAncestorOf(focused)) setFocus(Qt::OtherFocusReason);
    // A rebuild can start inside a click on one of these cards, when cancelling changes the held
    // sales, so the widgets are deleted later, from the event loop; deleting them here would
    // destroy the button that is still emitting. The layout items are not widgets and go at once;
    // the closing stretch has only an item.
    while (QLayoutItem* item = m_list->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
    // A controller that has been destroyed counts as one with no held sales, since the QPointer is
    // then null.
    const QList<HeldSale> sales = m_controller ? m_controller->heldSales() : QList<HeldSale>();
    if (sales.isEmpty()) {
        auto* empty = new QWidget();
        empty->setObjectName(u"heldSalesEmpty"_s);
        auto* column = new QVBoxLayout(empty);
        auto* icon = new QLabel(empty);
        icon->setPixmap(
            KitIcons::material(PosGlyph::cart, QColor(0xD0, 0xD5, 0xDD), 72).pixmap(72, 72));
        icon->setAlignment(Qt::AlignCenter);
        auto* text = new QLabel(u"No held sales"_s, empty);
        text->setAlignment(Qt::AlignCenter);
        text->setFont(KitFont::plexSans(15, QFont::Medium));
        text->setStyleSheet(u"color: #667085;"_s);
        column->addStretch(1);
        column->addWidget(icon);
        column->addWidget(text);
        column->addStretch(1);
        m_list->addWidget(empty, 1);
        return;
    }
    for (const HeldSale& sale : sales) {
        auto* item = new HeldSaleItem(sale);
        // The lambda keeps its own copy of the sale: the list it comes from ends with this
        // function, long before the click.
        connect(item, &HeldSaleItem::continueRequested, this, [this, sale] {
            if (m_controller) m_controller->continueHeldSale(sale);
            DialogHost::closeFor(this);
        });
        // The id is enough here. The card is not removed by hand; it goes when heldSalesChanged
        // runs rebuild().
        connect(item, &HeldSaleItem::cancelRequested, this, [this, id = sale.id] {
            if (m_controller) m_controller->cancelHeldSale(id);
        });
        m_list->addWidget(item);
    }
    // Takes up the height left over, so that a few cards stay at the top at their own height.
    m_list->addStretch(1);
}
