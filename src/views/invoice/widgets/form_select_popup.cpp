/*
 * Offers a list of entries in a popup window and reports the one picked. The model holds the rows,
 * the optional search field filters them, and the card's height follows the number of rows left.
 * The keyboard focus stays in one place: in the search field, which forwards the movement keys to
 * the list, or in the list itself when there is no search. Clicks and Return both end in `pick`,
 * which closes the card before it reports. A closed card deletes itself, so each opening needs a
 * new object.
 */
#include "views/invoice/widgets/form_select_popup.h"

#include "custom/widgets/kit_font.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

// The opener's window, not the opener, becomes the parent, so the card lives at most as long as
// that window.
FormSelectPopup::FormSelectPopup(const QList<FormSelectModel::Entry>& entries, bool searchable,
                                 QWidget* opener)
    : QFrame(opener ? opener->window() : nullptr, Qt::Popup | Qt::FramelessWindowHint) {
    setObjectName(u"selectPopup"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(
        u"#selectPopup { background: white; border: 1px solid #EAECF0; border-radius: 8px; }"
        "QLineEdit#selectSearch { border: 1px solid #D0D5DD; border-radius: 8px; padding: 0 10px; "
        "background: white; color: #101828; }"
        "QListView#selectList { border: none; background: white; outline: none; }"
        "QListView#selectList::item { height: 40px; padding: 0 14px; color: #344054; border: none; "
        "}"
        "QListView#selectList::item:hover, QListView#selectList::item:selected { background: "
        "#F5F7FA; color: #344054; }"_s);
    auto* column = new QVBoxLayout(this);
    // The side margin of 1 keeps the list from covering the card's border.
    column->setContentsMargins(1, 6, 1, 6);
    column->setSpacing(6);

    m_model = new FormSelectModel(this);
    m_model->setEntries(entries);

    if (searchable) {
        m_search = new QLineEdit;
        m_search->setObjectName(u"selectSearch"_s);
        m_search->setPlaceholderText(u"Search"_s);
        m_search->setFont(KitFont::inter(14));
        m_search->setFixedHeight(36);
        m_search->setClearButtonEnabled(true);
        // The filter sees the key presses before the field does, which lets `eventFilter` take
        // some of them away.
        m_search->installEventFilter(this);
        auto* searchLine = new QHBoxLayout;
        searchLine->setContentsMargins(8, 0, 8, 0);
        searchLine->addWidget(m_search);
        column->addLayout(searchLine);
        // `m_list` is created further down, so the search text must not be changed before the
        // constructor has got there.
        connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
            m_model->setFilter(text);
            // The reset in `setFilter` leaves the list without a current row; making the first
            // match current lets Return pick it straight away.
            if (m_model->rowCount() > 0) m_list->setCurrentIndex(m_model->index(0));
            fitHeight();
        });
    }

    m_list = new QListView;
    m_list->setObjectName(u"selectList"_s);
    m_list->setModel(m_model);
    // Every row is as high as the first: the view never measures the others.
    m_list->setUniformItemSizes(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setTextElideMode(Qt::ElideRight);
    m_list->setMouseTracking(true);
    m_list->setFont(KitFont::inter(14));
    m_list->setCursor(Qt::PointingHandCursor);
    // Beside a search field the list must not take the focus on a click, or typing would stop
    // reaching the field.
    m_list->setFocusPolicy(searchable ? Qt::NoFocus : Qt::StrongFocus);
    column->addWidget(m_list);
    connect(m_list, &QListView::clicked, this,
            [this](const QModelIndex& index) { pick(index.row()); });
    fitHeight();
}

// Room for one row stays even when nothing matches: 0 rows give a height of 40, 3 give 120, and 20
// give 320 with scrolling.
void FormSelectPopup::fitHeight() {
    const int rows = std::clamp(m_model->rowCount(), 1, kMaxRows);
    m_list->setFixedHeight(rows * kRowHeight);
    adjustSize();
}

void FormSelectPopup::open(const QPoint& topLeft, int width, const QString& current) {
    // A narrow box still gets a card 240 wide.
    setFixedWidth(std::max(width, 240));
    const int row = m_model->rowOf(current);
    if (row >= 0) {
        m_list->setCurrentIndex(m_model->index(row));
        m_list->scrollTo(m_model->index(row), QAbstractItemView::PositionAtCenter);
    } else if (m_model->rowCount() > 0) {
        m_list->setCurrentIndex(m_model->index(0));
    }
    // The size must be settled here, since the position below is worked out from the card's width
    // and height.
    adjustSize();
    QPoint at = topLeft;
    if (QScreen* screen = QGuiApplication::screenAt(topLeft)) {
        const QRect area = screen->availableGeometry();
        // On a screen starting at 0 and 1920 wide, a card of 300 starts at 1620 at most. The inner
        // `max` covers a card larger than the screen: `std::clamp` needs an upper bound not below
        // the lower one, and the card then starts at the screen's edge.
        at.setX(std::clamp(at.x(), area.left(),
                           std::max(area.left(), area.left() + area.width() - this->width())));
        at.setY(std::clamp(at.y(), area.top(),
                           std::max(area.top(), area.top() + area.height() - height())));
    }
    move(at);
    show();
    if (m_search)
        m_search->setFocus(Qt::PopupFocusReason);
    else
        m_list->setFocus(Qt::PopupFocusReason);
}

// With no current row the index is -1, so Return on an empty result does nothing and the card
// stays open.
void FormSelectPopup::pick(int row) {
    if (row < 0 || row >= m_model->rowCount()) return;
    // The value is taken first and the card closed before the signal, so receivers run with the
    // drop-down already gone. Deletion on close is deferred to the event loop, which keeps this
    // object valid for the signal.
    const QString value = m_model->entryAt(row).value;
    close();
    Q_EMIT picked(value);
}

// Returning true keeps a key from the search field; all other keys go on to it as usual.
bool FormSelectPopup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                // The list moves; the search field keeps the focus and the typing.
                QCoreApplication::sendEvent(m_list, event);
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                pick(m_list->currentIndex().row());
                return true;
            default:
                break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

// Serves the card without a search field: the focused list passes Return on to its parent. Other
// keys go to the base class, which closes a popup on Escape.
void FormSelectPopup::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        pick(m_list->currentIndex().row());
        return;
    }
    QFrame::keyPressEvent(event);
}
