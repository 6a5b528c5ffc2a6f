/*
 * Turns a bare widget, which must have no layout yet, into a scrolling page body and returns the
 * column that its content is added to.
 */
#include "custom/layout/scrolling_page.h"

#include "custom/widgets/app_color.h"
#include "custom/widgets/app_padding.h"

#include <QScrollArea>
#include <QVBoxLayout>

QVBoxLayout* scrollingPage(QWidget* owner, const QString& scrollName, int spacing) {
    owner->setAutoFillBackground(true);
    QPalette pal = owner->palette();
    pal.setColor(QPalette::Window, AppColor::bgcolor);
    owner->setPalette(pal);

    auto* outer = new QVBoxLayout(owner);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(scrollName);
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width instead of growing sideways, so a Layout inside it
    // chooses its variant by its actual width.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* inner = new QWidget;
    inner->setAutoFillBackground(false);
    scroll->setWidget(inner);
    outer->addWidget(scroll);

    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(AppPadding::pagePadding);
    column->setSpacing(spacing);
    return column;
}
