#include "custom/widgets/picture_name_cell.h"

#include <QEvent>

#include <algorithm>

namespace {
// The size a part takes: its size hint within its least and most size (a picture of a fixed
// size may give no hint of its own).
QSize sizeOf(const QWidget* part) {
    return part->sizeHint().expandedTo(part->minimumSize()).boundedTo(part->maximumSize());
}
}  // namespace

PictureNameCell::PictureNameCell(QWidget* picture, QWidget* name, int gap, int end, QWidget* parent)
    : QWidget(parent), m_picture(picture), m_name(name), m_gap(gap), m_end(end) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    for (QWidget* part : {picture, name}) {
        // A part hidden on purpose stays so.
        const bool hidden = part->testAttribute(Qt::WA_WState_ExplicitShowHide) && part->isHidden();
        part->setParent(this);
        part->setVisible(!hidden);
    }
    place();
}

QSize PictureNameCell::sizeHint() const {
    const QSize picture = m_picture ? sizeOf(m_picture) : QSize(0, 0);
    const QSize name = m_name && !m_name->isHidden() ? m_name->sizeHint() : QSize(0, 0);
    return {picture.width() + m_gap + name.width() + m_end,
            std::max(picture.height(), name.height())};
}

QSize PictureNameCell::minimumSizeHint() const {
    const QSize picture = m_picture ? sizeOf(m_picture) : QSize(0, 0);
    return {picture.width(), sizeHint().height()};
}

bool PictureNameCell::event(QEvent* event) {
    // A part whose size hint changed (a new name) asks for a layout: the parts are placed again.
    if (event->type() == QEvent::LayoutRequest) place();
    return QWidget::event(event);
}

void PictureNameCell::resizeEvent(QResizeEvent*) {
    place();
}

void PictureNameCell::place() {
    int x = 0;
    if (m_picture) {
        const QSize size = sizeOf(m_picture);
        m_picture->setGeometry(0, (height() - size.height()) / 2, size.width(), size.height());
        x = size.width() + m_gap;
    }
    // A hidden name is placed too, ready to show where it belongs.
    if (m_name) {
        const int h = std::min(height(), m_name->sizeHint().height());
        m_name->setGeometry(x, (height() - h) / 2, std::max(0, width() - x - m_end), h);
    }
}
