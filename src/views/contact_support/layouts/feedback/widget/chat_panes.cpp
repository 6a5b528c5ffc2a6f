/*
 * Makes and colours the plain widgets around the chat's panes; each function works alone and keeps
 * no state.
 */
#include "views/contact_support/layouts/feedback/widget/chat_panes.h"

#include "custom/widgets/app_color.h"

#include <QFrame>
#include <QWidget>

namespace ChatPanes {

QWidget* whiteBox(QWidget* parent) {
    auto* box = new QFrame(parent);
    box->setObjectName(QStringLiteral("chatBox"));
    // The id selector keeps the border off other frames put in the box, labels included.
    box->setStyleSheet(QStringLiteral(
        "QFrame#chatBox { background: white; border: 1px solid #EAECF0; border-radius: 12px; }"));
    return box;
}

QWidget* verticalDivider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedWidth(1);
    line->setStyleSheet(QStringLiteral("background: #EAECF0; border: none;"));
    return line;
}

void paintBackground(QWidget* widget) {
    // Without auto fill a child widget does not paint its Window colour.
    widget->setAutoFillBackground(true);
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, AppColor::bgcolor);
    widget->setPalette(pal);
}

}  // namespace ChatPanes
