/*
 * Stacks the parts of the chat from header to input bar and shows or hides them by the state of
 * the LiveChatController. The controller's signals lead to three refresh methods, for the messages
 * area, the quick replies and the file preview. Each reads the state afresh, so their order does
 * not matter. Taps on a chip or on the preview's remove button go the other way, to the
 * controller, and the pane waits for its signals to change what it shows.
 */
#include "views/contact_support/layouts/feedback/widget/message_pane.h"

#include "controllers/contact_support/live_chat_controller.h"
#include "custom/widgets/app_color.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/progress_circle.h"
#include "custom/widgets/material_glyph.h"
#include "views/contact_support/layouts/feedback/widget/attachment_preview.h"
#include "views/contact_support/layouts/feedback/widget/chat_glyphs.h"
#include "views/contact_support/layouts/feedback/widget/chat_header.h"
#include "views/contact_support/layouts/feedback/widget/chat_input_bar.h"
#include "views/contact_support/layouts/feedback/widget/chat_message_list.h"
#include "views/contact_support/layouts/feedback/widget/quick_chip.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
// The line is the background of a frame one pixel high, so its colour comes from the style sheet
// and not from a frame shape.
QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(u"background: #EAECF0; border: none;"_s);
    return line;
}

// `name` becomes the object name. The text wraps, so a narrow pane does not cut it off.
QLabel* note(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(KitFont::inter(14));
    label->setStyleSheet(u"color: #667085;"_s);
    return label;
}
}  // namespace

// `controller` may be null: the widgets are still built, but without chips or connections.
MessagePane::MessagePane(LiveChatController* controller, bool mobile, QWidget* parent)
    : QWidget(parent), m_controller(controller) {
    setObjectName(u"messagePane"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new ChatHeader(this));
    column->addWidget(divider(this));

    m_area = new QStackedWidget(this);
    m_select = new QWidget(m_area);
    auto* selectColumn = new QVBoxLayout(m_select);
    // Together with the stretch at the end, this keeps the note and the button in the middle of
    // the height.
    selectColumn->addStretch(1);
    selectColumn->addWidget(
        note(u"Select a chat to view messages"_s, u"selectChatNote"_s, m_select));
    // m_openChats stays null in the other layouts. The button only emits a signal; showing the
    // list is left to whoever is connected to it.
    if (mobile) {
        m_openChats = new QPushButton(u"Open chats"_s, m_select);
        m_openChats->setObjectName(u"openChatsButton"_s);
        m_openChats->setIcon(MaterialGlyph::icon(ChatGlyph::chat, AppColor::primaryColor, 18));
        m_openChats->setFont(KitFont::inter(13, QFont::DemiBold));
        m_openChats->setFixedHeight(40);
        m_openChats->setCursor(Qt::PointingHandCursor);
        m_openChats->setStyleSheet(
            u"QPushButton { background: #F0F4FF; color: %1; border: none; border-radius: 8px;"
            " padding: 0 16px; }"_s.arg(AppColor::primaryColor.name()));
        selectColumn->addSpacing(12);
        selectColumn->addWidget(m_openChats, 0, Qt::AlignHCenter);
        connect(m_openChats, &QPushButton::clicked, this, &MessagePane::openChatsRequested);
    }
    selectColumn->addStretch(1);
    // The first page added is the one a stack shows, so this note stands until refreshArea() picks
    // another.
    m_area->addWidget(m_select);

    m_loading = new QWidget(m_area);
    auto* loadingColumn = new QVBoxLayout(m_loading);
    auto* spinner = new ProgressCircle(m_loading);
    spinner->setFixedSize(32, 32);
    spinner->setObjectName(u"messagesLoading"_s);
    loadingColumn->addWidget(spinner, 0, Qt::AlignCenter);
    m_area->addWidget(m_loading);

    m_messages = new ChatMessageList(m_area);
    m_area->addWidget(m_messages);
    m_empty = note(u"Start a conversation…"_s, u"startConversationNote"_s, m_area);
    m_area->addWidget(m_empty);
    column->addWidget(m_area, 1);

    // The quick replies of a draft, in a row that scrolls sideways.
    m_chipHost = new QWidget(this);
    // The side margins belong to the host, not to the scrolled row, so chips stay 16 pixels from
    // the pane's edges while they scroll.
    auto* chipMargins = new QHBoxLayout(m_chipHost);
    chipMargins->setContentsMargins(16, 0, 16, 0);
    m_chipRow = new QScrollArea(m_chipHost);
    chipMargins->addWidget(m_chipRow);
    m_chipRow->setObjectName(u"quickReplies"_s);
    m_chipRow->setFrameShape(QFrame::NoFrame);
    m_chipRow->setWidgetResizable(true);
    m_chipRow->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_chipRow->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Room for the chips and a thin scroll bar below them when they do not all fit.
    m_chipRow->setFixedHeight(54);
    m_chipRow->setStyleSheet(
        u"QScrollBar:horizontal { height: 6px; background: transparent; }"
        "QScrollBar::handle:horizontal { background: #D0D5DD; border-radius: 3px; min-width: 24px; "
        "}"
        "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0; }"
        "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: none; }"_s);
    auto* chips = new QWidget;
    chips->setObjectName(u"quickReplyRow"_s);
    auto* chipLine = new QHBoxLayout(chips);
    // A chip is 32 high, so with 6 above and below the row takes 44. The scroll bar's 6 make it
    // 50, which fits in the fixed 54.
    chipLine->setContentsMargins(0, 6, 0, 6);
    chipLine->setSpacing(8);
    // The labels are read once, here. Later refreshDraft() only shows or hides the row as a whole.
    if (controller) {
        for (const QString& label : controller->quickReplies()) {
            auto* chip = new QuickChip(label, chips);
            chipLine->addWidget(chip);
            m_chips.append(chip);
            // The label is captured by value because it must outlive the loop. It is the text as
            // the controller gave it, while the button's own text has been through
            // MenuText::literal().
            connect(chip, &QuickChip::clicked, this, [this, label] {
                if (m_controller) m_controller->tapQuickReply(label);
            });
        }
    }
    chipLine->addStretch(1);
    // setWidget() turns on the row's autoFillBackground, so the calls that let the pane show
    // through have to follow it.
    m_chipRow->setWidget(chips);
    chips->setAutoFillBackground(false);
    m_chipRow->viewport()->setAutoFillBackground(false);
    column->addWidget(m_chipHost);

    m_preview = new AttachmentPreview(this);
    column->addWidget(m_preview);
    m_input = new ChatInputBar(controller, this);
    column->addWidget(m_input);

    // Without a controller the area stays on the note to select a chat.
    if (!controller) return;
    connect(m_preview, &AttachmentPreview::removeRequested, this, [this] {
        if (m_controller) m_controller->removeSelectedFile();
    });
    connect(controller, &LiveChatController::messagesChanged, this, &MessagePane::refreshArea);
    connect(controller, &LiveChatController::loadingChanged, this, &MessagePane::refreshArea);
    // Another conversation can change both the area and whether this is a draft, so both are
    // refreshed.
    connect(controller, &LiveChatController::conversationChanged, this, [this] {
        refreshArea();
        refreshDraft();
    });
    connect(controller, &LiveChatController::selectedFileChanged, this,
            &MessagePane::refreshPreview);
    // Signals sent before the connections were made are lost, so the present state is read once by
    // hand.
    refreshArea();
    refreshDraft();
    refreshPreview();
}

QString MessagePane::shownState() const {
    QWidget* shown = m_area->currentWidget();
    if (shown == m_select) return u"select"_s;
    if (shown == m_loading) return u"loading"_s;
    if (shown == m_messages) return u"messages"_s;
    return u"empty"_s;
}

// The order of the tests decides. A draft has no ticket, but its quick replies are on, so it gets
// past the first test; with nothing loading and no messages it ends on the "Start a conversation"
// note. Loading comes before messages, so a list from before is not shown while a load runs. If
// the controller is gone, the last page stays.
void MessagePane::refreshArea() {
    if (!m_controller) return;
    if (!m_controller->ticketId() && !m_controller->showQuickReplies()) {
        m_area->setCurrentWidget(m_select);
    } else if (m_controller->isLoading()) {
        m_area->setCurrentWidget(m_loading);
    } else if (!m_controller->messages().isEmpty()) {
        // Filled before it is shown, so the former messages do not appear first.
        m_messages->setMessages(m_controller->messages());
        m_area->setCurrentWidget(m_messages);
    } else {
        // The hidden list is emptied too, so messageList() does not keep the messages of an
        // earlier conversation.
        m_messages->setMessages({});
        m_area->setCurrentWidget(m_empty);
    }
}

// Uses the same showQuickReplies() as the first test in refreshArea(), so the chips and the
// "Select a chat" note are not shown together.
void MessagePane::refreshDraft() {
    if (m_controller) m_chipHost->setVisible(m_controller->showQuickReplies());
}

void MessagePane::refreshPreview() {
    if (!m_controller) return;
    const std::optional<QString> file = m_controller->selectedFile();
    // The preview gets the file before it is shown. When there is none it is only hidden and not
    // reset.
    if (file) m_preview->setFile(*file);
    m_preview->setVisible(file.has_value());
}
