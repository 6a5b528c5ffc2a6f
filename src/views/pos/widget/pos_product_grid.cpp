/*
 * Paints a scrolling grid of product cards straight onto one viewport, with no widget per card. A
 * card is just an index into the controller's filtered list, and its rectangle is computed from
 * the column count, the viewport width and the scroll value. Painting, hit testing and keyboard
 * moves share that geometry, so they agree on where a card is. Pictures are requested when a card
 * is first painted, and each finished load triggers a repaint. The hovered, pressed and current
 * indexes hold for one list only, so they are reset when the filter changes.
 */
#include "views/pos/widget/pos_product_grid.h"

#include "controllers/pos/pos_controller.h"
#include "platform/widgets/tool_tip_text.h"
#include "views/pos/widget/posproductcard.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include <cmath>

namespace {
// Distance from the top of one row to the top of the next, gap included.
constexpr int kPitch = PosProductGrid::kRowHeight + PosProductGrid::kGap;
constexpr int kFittedPictures = 256;  // a few screens of cards

// The address of a product's picture; empty when it has none.
QString pictureSource(const Product& product) {
    if (product.images.isEmpty()) return {};
    const QString& first = product.images.first();
    return first.trimmed().isEmpty() ? QString() : first;
}
}  // namespace

PosProductGrid::PosProductGrid(PosController* controller, QWidget* parent)
    : QAbstractScrollArea(parent), m_controller(controller), m_fitted(kFittedPictures) {
    setObjectName(QStringLiteral("posProductGrid"));
    setFrameShape(QFrame::NoFrame);
    // Reached with Tab; a tap on a card adds it and leaves the focus in the scan field. The card
    // with the keyboard shows it on its button.
    setFocusPolicy(Qt::TabFocus);
    setProperty("drawsOwnFocus", true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    // Without tracking, moves would arrive only while a mouse button is held, and hovering would
    // not show.
    viewport()->setMouseTracking(true);
    setStyleSheet(QStringLiteral("QAbstractScrollArea { background: transparent; }"));
    verticalScrollBar()->setSingleStep(48);
    if (m_controller) {
        connect(m_controller, &PosController::filteredProductsChanged, this, [this] {
            // A new selection starts at its top, with nothing pressed or hovered.
            m_pressed = -1;
            m_hovered = -1;
            // Set before the scroll and refresh below, so those already work with an index of the
            // new list. Without focus it becomes -1, and focusInEvent picks a card later.
            m_current = count() > 0 && hasFocus() ? 0 : -1;
            verticalScrollBar()->setValue(0);
            refresh();
        });
        // Stock changes only what the cards show, so a repaint is enough; scroll position and
        // current card stay.
        connect(m_controller, &PosController::stockChanged, viewport(), qOverload<>(&QWidget::update));
    }
    refresh();
}

// Counts the columns that fit after taking off 48 and, with the cart, its 366. The added 16 makes
// up for the last card having no gap after it. A row of 1280 gives 1248 / 216, so 5 columns, or
// 882 / 216, so 4 beside the cart. The result stays within 1 to 10, even when the room is
// negative.
int PosProductGrid::columnsFor(double rowWidth, bool cartShown) {
    const double reserved = cartShown ? 366.0 : 0.0;
    const int columns = int(std::floor((rowWidth - 48.0 - reserved + 16.0) / 216.0));
    return qBound(1, columns, 10);
}

// Same sum as columnsFor without the lower bound, which would hide that not even one card fits.
// The limit is a row of 614: 614 - 48 - 366 + 16 = 216.
bool PosProductGrid::cardFitsBesideCart(double rowWidth) {
    return std::floor((rowWidth - 48.0 - 366.0 + 16.0) / 216.0) >= 1.0;
}

void PosProductGrid::setColumns(int columns) {
    // At least 1, because the row and column sums divide by it.
    columns = qBound(1, columns, 10);
    if (columns == m_columns) return;
    m_columns = columns;
    refresh();
}

int PosProductGrid::count() const { return m_controller ? m_controller->filteredCount() : 0; }

// Rounds up so a part-filled last row counts: 10 products in 4 columns give 13 / 4 = 3 rows, and
// none give 0.
int PosProductGrid::rowCount() const { return (count() + m_columns - 1) / m_columns; }

// Shares the viewport among the columns after the gaps between them. Pixels left over by the
// division stay empty at the right edge.
int PosProductGrid::cardWidth() const { return qMax(1, (viewport()->width() - (m_columns - 1) * kGap) / m_columns); }

// In viewport coordinates, so the result is valid only until the next scroll, resize or column
// change.
QRect PosProductGrid::cardRect(int index) const {
    const int width = cardWidth();
    const int row = index / m_columns;
    const int column = index % m_columns;
    return QRect(column * (width + kGap), row * kPitch - verticalScrollBar()->value(), width, kRowHeight);
}

// First and last index of the rows touching the viewport, both inclusive. {0, -1} means nothing to
// show and makes the callers' loops run zero times. With 10 products in 4 columns and rows 1 and 2
// in view, the result is 4 to 9, the end being cut from 11 to the last product.
std::pair<int, int> PosProductGrid::indexesInView() const {
    const int total = count();
    const int top = verticalScrollBar()->value();
    const int height = viewport()->height();
    if (total == 0 || height <= 0) return {0, -1};
    const int firstRow = top / kPitch;
    const int lastRow = qMin(rowCount() - 1, (top + height - 1) / kPitch);
    return {firstRow * m_columns, qMin(total - 1, (lastRow + 1) * m_columns - 1)};
}

// Finds the card by division instead of searching. Gaps, the strip right of the last column and
// the empty places of the last row all give a default Place. An index from here is below count(),
// which is 0 without a controller, so callers may go on to use the controller.
PosProductGrid::Place PosProductGrid::placeAt(const QPoint& pos) const {
    if (!viewport()->rect().contains(pos)) return {};
    const int y = pos.y() + verticalScrollBar()->value();
    const int width = cardWidth();
    const int row = y / kPitch;
    const int column = pos.x() / (width + kGap);
    if (y % kPitch >= kRowHeight || pos.x() % (width + kGap) >= width || column >= m_columns) return {};
    const int index = row * m_columns + column;
    if (index >= count()) return {};
    const QRect frame = cardRect(index);
    const QRect button = PosProductCard::partsIn(frame).addButton;
    return {index, button.contains(pos) ? Hit::Button : Hit::Card};
}

// Needs a controller and an index below count(); the callers check both. It describes the card
// without painting, and asks pictureState, so it starts no download.
PosProductGrid::Card PosProductGrid::cardFor(int index) const {
    const Product& product = m_controller->filteredAt(index);
    const PosProductCard::Texts texts = PosProductCard::textsFor(product);
    const PosProductCard::Parts parts = PosProductCard::partsIn(cardRect(index), texts);
    Card card;
    card.index = index;
    card.productId = product.id;
    card.rect = parts.frame;
    card.addButton = parts.addButton;
    card.nameArea = parts.name;
    card.categoryArea = parts.category;
    card.name = texts.name;
    card.shownName = PosProductCard::shownName(texts.name, parts.name.width());
    card.category = texts.category;
    card.shownCategory = PosProductCard::shownCategory(texts.category, parts.category.width());
    card.price = texts.price;
    card.stock = texts.stock;
    card.picture = pictureState(product);
    return card;
}

QList<PosProductGrid::Card> PosProductGrid::visibleCards() const {
    QList<Card> out;
    if (!m_controller) return out;
    const auto [first, last] = indexesInView();
    for (int i = first; i <= last; ++i) out.append(cardFor(i));
    return out;
}

void PosProductGrid::refresh() {
    const int rows = rowCount();
    // One gap fewer than rows, so the scroll range ends flush with the last row.
    const int content = rows > 0 ? rows * kRowHeight + (rows - 1) * kGap : 0;
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    bar->setRange(0, qMax(0, content - viewport()->height()));
    // Keeps the current card inside a list that got shorter, or drops it when the list is empty.
    if (m_current >= count()) m_current = count() > 0 ? count() - 1 : -1;
    viewport()->update();
}

// Answers without loading or fitting anything. Its checks run in the same order as those of
// pictureFor, so a picture marked as failed is reported so before the caches are asked.
NetworkImage::State PosProductGrid::pictureState(const Product& product) const {
    const QString source = pictureSource(product);
    if (source.isEmpty()) return NetworkImage::State::Empty;
    const QUrl url = NetworkImageLoader::resolve(source);
    if (url.isEmpty() || m_failed.contains(url.toString())) return NetworkImage::State::Failed;
    if (m_fitted.contains(url.toString()) || NetworkImageLoader::instance().cached(url)) return NetworkImage::State::Loaded;
    return NetworkImage::State::Loading;
}

// Returns the picture fitted to the card, or the placeholder while there is none, and starts the
// download on first need. It tries the fitted pixmaps first, then the loader's cache, then the
// network.
QPixmap PosProductGrid::pictureFor(const Product& product, NetworkImage::State* state) {
    const QSize size = PosProductCard::partsIn(QRect(0, 0, cardWidth(), kRowHeight)).picture.size();
    const qreal dpr = viewport()->devicePixelRatioF();
    // Fitted pictures are keyed by address alone, so the whole cache must go when the picture size
    // or the pixel ratio changes; otherwise old sizes would be painted.
    if (size != m_fittedSize || m_missing.devicePixelRatio() != dpr) {
        m_fitted.clear();
        m_fittedSize = size;
        m_missing = PosProductCard::fittedPicture(QPixmap(), size, dpr);
    }
    const QString source = pictureSource(product);
    *state = NetworkImage::State::Empty;
    if (source.isEmpty()) return m_missing;
    const QUrl url = NetworkImageLoader::resolve(source);
    const QString key = url.toString();
    if (url.isEmpty() || m_failed.contains(key)) {
        *state = NetworkImage::State::Failed;
        return m_missing;
    }
    if (const QPixmap* fitted = m_fitted.object(key)) {
        *state = NetworkImage::State::Loaded;
        return *fitted;
    }
    if (const std::optional<QImage> image = NetworkImageLoader::instance().cached(url)) {
        auto* fitted = new QPixmap(PosProductCard::fittedPicture(QPixmap::fromImage(*image), size, dpr));
        // Copied before the insert, because QCache takes ownership and may delete the object. The
        // copy is cheap, as QPixmap shares its data.
        const QPixmap out = *fitted;
        m_fitted.insert(key, fitted);
        *state = NetworkImage::State::Loaded;
        return out;
    }
    *state = NetworkImage::State::Loading;
    // Every repaint passes here while the picture is on its way; the set keeps that to one request
    // per address.
    if (!m_loading.contains(key)) {
        m_loading.insert(key);
        QPointer<PosProductGrid> self(this);
        NetworkImageLoader::instance().load(url, this, [self, key](const QImage& image) {
            if (!self) return;
            self->m_loading.remove(key);
            // Nothing here takes an address out again, so a failed picture is not requested at
            // each repaint.
            if (image.isNull()) self->m_failed.insert(key);
            self->viewport()->update();  // painted from the loader's cache
        });
    }
    return m_missing;
}

void PosProductGrid::paintCards(const QRect& area) {
    if (!m_controller) return;
    QPainter painter(viewport());
    const auto [first, last] = indexesInView();
    const bool focused = hasFocus();
    for (int i = first; i <= last; ++i) {
        const QRect frame = cardRect(i);
        // Skipping here also means that cards outside the repainted area request no picture.
        if (!frame.intersects(area)) continue;
        const Product& product = m_controller->filteredAt(i);
        const PosProductCard::Texts texts = PosProductCard::textsFor(product);
        NetworkImage::State state;
        const QPixmap picture = pictureFor(product, &state);
        PosProductCard::ButtonState button;
        button.hovered = i == m_hovered;
        button.focused = focused && i == m_current;
        PosProductCard::paint(painter, PosProductCard::partsIn(frame, texts), texts, picture,
                              button);
    }
}

// Repaints just the card that loses the hover and the one that gains it. -1 stands for none and
// brings the arrow cursor back.
void PosProductGrid::setHovered(int index) {
    if (index == m_hovered) return;
    if (m_hovered >= 0) viewport()->update(cardRect(m_hovered));
    m_hovered = index;
    if (m_hovered >= 0) viewport()->update(cardRect(m_hovered));
    viewport()->setCursor(index >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void PosProductGrid::setCurrent(int index, bool reveal) {
    if (index == m_current) return;
    if (m_current >= 0) viewport()->update(cardRect(m_current));
    m_current = index;
    if (m_current >= 0) {
        // Scrolls before the new rectangle is worked out, since cardRect depends on the scroll
        // value.
        if (reveal) scrollTo(m_current);
        viewport()->update(cardRect(m_current));
    }
}

// Moves as little as possible: a row above the view is aligned with the top edge, one below it
// with the bottom edge, and a row wholly in view stays put.
void PosProductGrid::scrollTo(int index) {
    QScrollBar* bar = verticalScrollBar();
    const int top = (index / m_columns) * kPitch;
    if (top < bar->value())
        bar->setValue(top);
    else if (top + kRowHeight > bar->value() + viewport()->height())
        bar->setValue(top + kRowHeight - viewport()->height());
}

void PosProductGrid::addToCart(int index) {
    if (m_controller && index >= 0 && index < count())
        m_controller->pickProduct(m_controller->filteredAt(index));
}

void PosProductGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    refresh();
}

void PosProductGrid::scrollContentsBy(int, int) {
    if (m_hovered >= 0) setHovered(-1);  // the pointer is over another card now
    // The scroll bar has already moved, so cardRect no longer gives the old places; a full repaint
    // covers them.
    viewport()->update();
}

bool PosProductGrid::viewportEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::Paint:
            paintCards(static_cast<QPaintEvent*>(event)->rect());
            return true;
        case QEvent::MouseMove: {
            const Place place = placeAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            // Only the add button reacts to the pointer; the rest of the card counts as no hover.
            setHovered(place.hit == Hit::Button ? place.index : -1);
            return true;
        }
        case QEvent::Leave:
            setHovered(-1);
            break;
        case QEvent::MouseButtonPress:
        // The second press of a quick pair arrives as a double click. Handled as a press, it lets
        // two fast taps add the product twice.
        case QEvent::MouseButtonDblClick: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) break;
            const Place place = placeAt(mouse->position().toPoint());
            m_pressed = place.hit == Hit::Button ? place.index : -1;
            // The id is kept along with the index, because the same index can come to show another
            // product before the release.
            m_pressedId = m_pressed >= 0 ? m_controller->filteredAt(m_pressed).id : QString();
            if (place.index >= 0) setCurrent(place.index, false);  // no scroll under the pointer
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) break;
            const Place place = placeAt(mouse->position().toPoint());
            // Cleared whatever the outcome, so a release elsewhere cancels the press. Below, the
            // index comparison comes before filteredAt, which is thus called only with an index
            // placeAt has just confirmed.
            const int pressed = std::exchange(m_pressed, -1);
            // A press and a release on the same card's button, still showing the same product.
            if (pressed >= 0 && place.hit == Hit::Button && place.index == pressed &&
                m_controller->filteredAt(pressed).id == m_pressedId)
                addToCart(pressed);
            return true;
        }
        case QEvent::ToolTip: {
            auto* help = static_cast<QHelpEvent*>(event);
            const Place place = placeAt(help->pos());
            if (place.index >= 0) {
                const Card card = cardFor(place.index);
                // A cut name, or a cut category, shows whole over its place.
                if (card.nameArea.contains(help->pos()) && card.shownName != card.name) {
                    QToolTip::showText(help->globalPos(), ToolTipText::plain(card.name), viewport(),
                                       card.nameArea);
                    return true;
                }
                if (card.categoryArea.contains(help->pos()) &&
                    card.shownCategory != card.category) {
                    QToolTip::showText(help->globalPos(), ToolTipText::plain(card.category),
                                       viewport(), card.categoryArea);
                    return true;
                }
            }
            // Reached over gaps and over texts that are shown whole, where a tip left from another
            // card must go.
            QToolTip::hideText();
            return true;
        }
        default:
            break;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void PosProductGrid::keyPressEvent(QKeyEvent* event) {
    const int total = count();
    if (total == 0 || m_current < 0) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // Moves may overshoot here; the bound at the end brings them back. With 10 products in 4
    // columns, Down from 7 gives 11 and lands on 9, and Up from 2 gives -2 and lands on 0.
    int next = m_current;
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            addToCart(m_current);
            return;
        case Qt::Key_Left: next = m_current - 1; break;
        case Qt::Key_Right: next = m_current + 1; break;
        case Qt::Key_Up: next = m_current - m_columns; break;
        case Qt::Key_Down: next = m_current + m_columns; break;
        // A page is the number of whole row pitches in the viewport, but at least one row, so the
        // key still moves in a very low window.
        case Qt::Key_PageUp: next = m_current - m_columns * qMax(1, viewport()->height() / kPitch); break;
        case Qt::Key_PageDown: next = m_current + m_columns * qMax(1, viewport()->height() / kPitch); break;
        case Qt::Key_Home: next = 0; break;
        case Qt::Key_End: next = total - 1; break;
        default:
            QAbstractScrollArea::keyPressEvent(event);
            return;
    }
    setCurrent(qBound(0, next, total - 1), true);
}

void PosProductGrid::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // The first card in view takes the keyboard (a click chooses its own).
    if (m_current < 0 && count() > 0) m_current = indexesInView().first;
    if (m_current >= 0) viewport()->update(cardRect(m_current));
}

// The current index is kept, so focus returns to the same card unless the filter changes
// meanwhile. The repaint removes the focus mark, which is painted only while the grid has focus.
void PosProductGrid::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    if (m_current >= 0) viewport()->update(cardRect(m_current));
}
