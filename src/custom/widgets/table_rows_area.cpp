#include "custom/widgets/table_rows_area.h"


#include <QEvent>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

TableRowsArea::TableRowsArea(const QString& name, QWidget* parent) : QScrollArea(parent) {
    setObjectName(name);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* host = new QWidget;
    host->setObjectName(name + QStringLiteral("Host"));
    QPalette white = host->palette();
    white.setColor(QPalette::Window, Qt::white);
    host->setPalette(white);
    host->setAutoFillBackground(true);
    m_rowsColumn = new QVBoxLayout(host);
    m_rowsColumn->setContentsMargins(0, 0, 0, 0);
    m_rowsColumn->setSpacing(0);
    m_rowsColumn->addStretch(1);
    setWidget(host);
    verticalScrollBar()->installEventFilter(this);
}

void TableRowsArea::hideBar() {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    matchHeader();
}

QWidget* TableRowsArea::holdHeader(QWidget* header) {
    m_headerHolder = new QWidget;
    m_headerHolder->setObjectName(objectName() + QStringLiteral("HeaderHolder"));
    auto* line = new QHBoxLayout(m_headerHolder);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    line->addWidget(header);
    matchHeader();
    return m_headerHolder;
}

void TableRowsArea::matchHeader() {
    if (!m_headerHolder) return;
    // The bar's own width once laid out (a style sheet may make it narrower than the style's
    // measure), else what it asks for.
    const QScrollBar* bar = verticalScrollBar();
    int room = bar->isVisible() ? bar->width() : bar->sizeHint().width();
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) room = 0;
    const QMargins now = m_headerHolder->layout()->contentsMargins();
    if (now.right() != room) m_headerHolder->layout()->setContentsMargins(0, 0, room, 0);
}

bool TableRowsArea::eventFilter(QObject* watched, QEvent* event) {
    if (watched == verticalScrollBar() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        matchHeader();
    return QScrollArea::eventFilter(watched, event);
}
