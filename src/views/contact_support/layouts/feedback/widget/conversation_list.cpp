/*
 * Builds the conversation pane and keeps its rows in step with the ticket list and the current
 * selection. Typed text goes to the list controller's search controller, and changes there come
 * back to the field. The list's changed signal and the state's selectionChanged both end in one
 * queued refresh(), which picks the loading, empty or list page and fills the rows. m_tiles and
 * m_ids run in parallel by row, and a tap finds its ticket through them, so both must be changed
 * together.
 */
#include "views/contact_support/layouts/feedback/widget/conversation_list.h"

#include "controllers/contact_support/feedback_list_controller.h"
#include "custom/widgets/app_color.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/material_glyph.h"
#include "custom/widgets/progress_circle.h"
#include "platform/auth_text_controller.h"
#include "platform/widgets/focus_handoff.h"
#include "utils/chat/chat_utils.h"
#include "views/contact_support/layouts/feedback/feedback_variant_state.h"
#include "views/contact_support/layouts/feedback/widget/chat_glyphs.h"
#include "views/contact_support/layouts/feedback/widget/chat_list_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
// The code point only draws as an icon in the icon font, so text and font have to be set together.
QLabel* glyph(char16_t code, int size, const QString& color, QWidget* parent) {
    auto* label = new QLabel(MaterialGlyph::text(code), parent);
    label->setFont(MaterialGlyph::font(size));
    label->setStyleSheet(u"color: %1; background: transparent;"_s.arg(color));
    return label;
}
}  // namespace

// `state` must not be null, as its list controller is read here before any check. That controller
// itself may be null.
ConversationList::ConversationList(FeedbackVariantState* state, bool withTitle, QWidget* parent)
    : QWidget(parent), m_state(state), m_list(state->listC()) {
    setObjectName(u"conversationList"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(12);

    // The search box and "New chat" side by side.
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    auto* searchBox = new QWidget(this);
    searchBox->setObjectName(u"chatSearchBox"_s);
    // Has the style sheet's background and border painted on a plain QWidget.
    searchBox->setAttribute(Qt::WA_StyledBackground);
    // The selector goes by object name, so the border stays off the field and button inside the
    // box.
    searchBox->setStyleSheet(
        u"#chatSearchBox { background: white; border: 1px solid #D0D5DD; border-radius: 8px; }"_s);
    searchBox->setFixedHeight(40);
    auto* searchRow = new QHBoxLayout(searchBox);
    searchRow->setContentsMargins(10, 0, 4, 0);
    searchRow->setSpacing(6);
    searchRow->addWidget(glyph(ChatGlyph::search, 18, u"#667085"_s, searchBox));
    m_search = new QLineEdit(searchBox);
    m_search->setObjectName(u"chatSearchField"_s);
    m_search->setPlaceholderText(u"Search chats..."_s);
    m_search->setFont(KitFont::inter(13));
    m_search->setFrame(false);
    m_search->setStyleSheet(
        u"QLineEdit { border: none; background: transparent; color: #101828; }"_s);
    searchRow->addWidget(m_search, 1);
    m_clear = new QToolButton(searchBox);
    m_clear->setObjectName(u"chatSearchClear"_s);
    m_clear->setText(MaterialGlyph::text(ChatGlyph::close));
    m_clear->setFont(MaterialGlyph::font(16));
    m_clear->setFixedSize(28, 28);
    m_clear->setCursor(Qt::PointingHandCursor);
    m_clear->setToolTip(u"Clear the search"_s);
    m_clear->setAccessibleName(u"Clear the search"_s);
    m_clear->setStyleSheet(
        u"QToolButton { border: none; border-radius: 14px; color: #667085; background: "
        u"transparent; }"
        "QToolButton:hover { background: #F2F4F7; }"_s);
    m_clear->hide();
    searchRow->addWidget(m_clear);
    top->addWidget(searchBox, 1);

    m_newChat = new QPushButton(u"New chat"_s, this);
    m_newChat->setObjectName(u"newChatButton"_s);
    m_newChat->setIcon(MaterialGlyph::icon(ChatGlyph::addComment, Qt::white, 18));
    m_newChat->setFont(KitFont::inter(13, QFont::DemiBold));
    m_newChat->setFixedHeight(40);
    m_newChat->setCursor(Qt::PointingHandCursor);
    m_newChat->setStyleSheet(
        u"QPushButton { background: %1; color: white; border: none; border-radius: 8px; padding: 0 "
        u"12px; }"
        "QPushButton:pressed { background: %2; }"_s.arg(AppColor::primaryColor.name(),
                                                        AppColor::primaryColor.darker(115).name()));
    top->addWidget(m_newChat);
    column->addLayout(top);

    if (withTitle) {
        auto* title = new QLabel(u"Chats"_s, this);
        title->setObjectName(u"chatsTitle"_s);
        title->setFont(KitFont::inter(16, QFont::DemiBold));
        title->setStyleSheet(u"color: #101828;"_s);
        column->addWidget(title);
    }

    m_body = new QStackedWidget(this);
    auto* loading = new QWidget(m_body);
    auto* loadingColumn = new QVBoxLayout(loading);
    m_spinner = new ProgressCircle(loading);
    m_spinner->setObjectName(u"conversationListLoading"_s);
    loadingColumn->addWidget(m_spinner, 0, Qt::AlignHCenter | Qt::AlignTop);
    loadingColumn->addStretch(1);
    // Has to be the first page added: refresh() shows it by index 0.
    m_body->addWidget(loading);

    m_empty = new QLabel(u"No chats yet"_s, m_body);
    m_empty->setObjectName(u"conversationListEmpty"_s);
    m_empty->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_empty->setFont(KitFont::inter(14));
    m_empty->setStyleSheet(u"color: #667085; padding-top: 24px;"_s);
    m_body->addWidget(m_empty);

    m_scroll = new QScrollArea(m_body);
    m_scroll->setObjectName(u"conversationListScroll"_s);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The rows follow the viewport's width, which is why the sideways scroll bar can stay off.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* rowsHost = new QWidget;
    rowsHost->setObjectName(u"conversationRows"_s);
    m_rows = new QVBoxLayout(rowsHost);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(10);
    // This stretch stays last and pushes the rows to the top; refresh() inserts new tiles in front
    // of it.
    m_rows->addStretch(1);
    // The scroll area takes ownership of the host, which has no parent yet, and turns on its
    // autoFillBackground. Turning that off must therefore come after this call.
    m_scroll->setWidget(rowsHost);
    // On the pane's white: the scroller paints no background of its own.
    rowsHost->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_body->addWidget(m_scroll);
    column->addWidget(m_body, 1);

    // Without a list controller nothing below is connected, and the stack stays on the page added
    // first, the loading one.
    if (!m_list) return;
    AuthTextController* search = m_list->searchController();
    // A search already under way is taken over, so a new pane shows the text its list is filtered
    // by.
    m_search->setText(search->text());
    m_clear->setVisible(!search->text().isEmpty());
    // The lambda below is tied to the field and the pane, not to the search controller, so it
    // needs a guarded pointer in case the controller goes first.
    QPointer<AuthTextController> holder(search);
    // textEdited comes only from the user's typing, not from setText(), so the handler below can
    // write to the field without starting a loop.
    connect(m_search, &QLineEdit::textEdited, this, [holder](const QString& text) {
        if (holder) holder->setText(text);
    });
    connect(search, &AuthTextController::textChanged, this, [this](const QString& text) {
        // setText() moves the cursor to the end. Skipping equal text keeps the cursor in place
        // while the user types in the middle of a word.
        if (m_search->text() != text) m_search->setText(text);
        m_clear->setVisible(!text.isEmpty());
    });
    // The field is not emptied here; it follows the search controller's textChanged like any other
    // change from outside.
    connect(m_clear, &QToolButton::clicked, this, [this] {
        if (m_list) m_list->clearSearch();
    });
    connect(m_newChat, &QPushButton::clicked, this, [this] {
        if (m_state) m_state->newChat();
    });
    connect(m_list, &FeedbackListController::changed, this, &ConversationList::scheduleRefresh);
    connect(state, &FeedbackVariantState::selectionChanged, this,
            &ConversationList::scheduleRefresh);
    // The first fill runs at once, not queued, so the pane starts on the right page.
    refresh();
}

void ConversationList::setShowSubtitles(bool show) {
    if (m_showSubtitles == show) return;
    m_showSubtitles = show;
    scheduleRefresh();
}

QList<ChatListTile*> ConversationList::tiles() const {
    return m_tiles;
}

QString ConversationList::shownState() const {
    if (m_body->currentWidget() == m_scroll) return u"list"_s;
    if (m_body->currentWidget() == m_empty) return u"empty"_s;
    return u"loading"_s;
}

// The refresh runs when control is back in the event loop. Until then tiles() and shownState()
// still give the old state.
void ConversationList::scheduleRefresh() {
    // A load changes the list and its unread state one after the other: one refresh for all.
    if (m_refreshPending) return;
    m_refreshPending = true;
    // Queued on this object, so Qt drops the call if the pane is destroyed first.
    QMetaObject::invokeMethod(this, &ConversationList::refresh, Qt::QueuedConnection);
}

void ConversationList::refresh() {
    // Cleared before the early returns; left set, it would block every later scheduleRefresh(). A
    // change made during the refresh can also queue a new one.
    m_refreshPending = false;
    if (!m_list || !m_state) return;
    if (m_list->isLoading()) {
        m_body->setCurrentIndex(0);
        return;
    }
    const QList<SupportTicket> tickets = m_list->filteredTickets();
    if (tickets.isEmpty()) {
        m_body->setCurrentWidget(m_empty);
        // The old tiles and ids stay behind the empty page and are refilled when tickets come
        // back.
        return;
    }
    // The rows are kept and filled again; only the difference in number is made or removed.
    while (m_tiles.size() > tickets.size()) delete m_tiles.takeLast();
    while (m_tiles.size() < tickets.size()) {
        auto* tile = new ChatListTile(m_scroll->widget());
        // A tile keeps this row number for life, since tiles are only added and removed at the
        // end. Going from 3 tiles to 5 tickets, the new ones get 3 and 4.
        const int index = int(m_tiles.size());
        // The ticket is looked up at the time of the tap, because the row may have been filled
        // with another conversation since the tile was made.
        connect(tile, &ChatListTile::tapped, this, [this, index] {
            if (m_state && index < m_ids.size() && m_ids.at(index))
                m_state->selectTicket(*m_ids.at(index));
        });
        // With 2 tiles the stretch sits at position 2; the new tile takes that place and the
        // stretch moves to 3.
        m_rows->insertWidget(int(m_tiles.size()), tile);
        m_tiles.append(tile);
    }
    const std::optional<qint64> selected = m_state->ticketId();
    // The former ids are needed in the loop to tell which rows change hands. With 7, 5 before and
    // 9, 7, 5 now, all three rows count as changed.
    const QList<std::optional<qint64>> before = m_ids;
    m_ids.clear();
    for (qsizetype i = 0; i < tickets.size(); ++i) {
        const SupportTicket& t = tickets.at(i);
        // A row that now shows another conversation does not keep the focus of the old one.
        if (i >= before.size() || before.at(i) != t.id) FocusHandoff::passOn(m_tiles.at(i), this);
        // The test of t.id before the comparison matters: two empty optionals are equal, so a
        // ticket without an id would otherwise look selected when no ticket is.
        m_tiles.at(i)->setContent(t.titleText(), m_showSubtitles ? t.subtitleText() : QString(),
                                  ChatUtils::chatTimeLabel(t.activityTime()),
                                  t.id && t.id == selected, m_list->unreadFor(t.id));
        // A row without an id has nothing to select, which matches the check in the tap handler.
        m_tiles.at(i)->setTappable(t.id.has_value());
        m_ids.append(t.id);
    }
    // Shown only after the rows are filled, so a former list does not appear first.
    m_body->setCurrentWidget(m_scroll);
}
