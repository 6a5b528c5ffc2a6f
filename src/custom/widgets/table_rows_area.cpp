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
    // Shown only as needed, the bar stays as it is and the box that holds it is shown or hidden.
    if (QWidget* box = verticalScrollBar()->parentWidget(); box && box != this)
        box->installEventFilter(this);
}

void TableRowsArea::hideBar() {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    matchHeader();
}

void TableRowsArea::showBarAsNeeded() {
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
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
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ||
        (verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded && !bar->isVisibleTo(this)))
        room = 0;
    const QMargins now = m_headerHolder->layout()->contentsMargins();
    if (now.right() != room) m_headerHolder->layout()->setContentsMargins(0, 0, room, 0);
}

bool TableRowsArea::eventFilter(QObject* watched, QEvent* event) {
    // (Shown or hidden also while the table is not on screen yet.)
    if ((watched == verticalScrollBar() || watched == verticalScrollBar()->parentWidget()) &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
         event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        matchHeader();
    return QScrollArea::eventFilter(watched, event);
}
