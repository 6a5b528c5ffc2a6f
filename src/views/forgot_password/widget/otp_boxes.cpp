/*
 * Shows a numeric code as a row of one-digit boxes and keeps a bound text controller equal to
 * their joined content. Typing, deleting and pasting all arrive in handleChange(), which cleans
 * the text, moves the focus and calls syncMainController(); that writes the field and reports a
 * whole code. The constructor shows an existing code through showDigits() and writeField() alone,
 * so nothing is reported then. Geometry is separate: resizeEvent() calls placeBoxes(), which works
 * out the side, restyles when it changes and sets the height the rows need.
 */
#include "views/forgot_password/widget/otp_boxes.h"

#include "platform/auth_text_controller.h"
#include "platform/widgets/font_loader.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

namespace {
// Keeps ASCII 0 to 9 only, so "12-3 4" gives "1234" and digits of other scripts are dropped.
QString digitsOf(const QString& text) {
    QString digits;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
    return digits;
}
constexpr int kBoxGap = 10;
}  // namespace

OtpBox::OtpBox(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignCenter);
    setInputMethodHints(Qt::ImhDigitsOnly);
    // With no context menu and no drops, text comes in through the keyboard path that
    // keyPressEvent() checks.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
}

void OtpBox::keyPressEvent(QKeyEvent* event) {
    if (isReadOnly()) {
        // The line edit itself refuses edits; a paste must not reach the boxes either.
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        const QString clip = QApplication::clipboard()->text();
        // A longer paste goes out whole, to be spread over the boxes; a single character is
        // treated like a typed one and enters only an empty box or replaces a selection.
        if (clip.size() >= 2) {
            Q_EMIT pasted(clip);
            event->accept();
            return;
        }
        if (!text().isEmpty() && !hasSelectedText()) {
            event->accept();
            return;
        }
    } else if (!event->text().isEmpty() && event->text().at(0).isPrint() && !text().isEmpty() &&
               !hasSelectedText()) {
        // The box holds its one character already.
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// A mouse selection is dropped and the cursor put after the digit, so typing into a filled box is
// refused however it was clicked.
void OtpBox::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    deselect();
    setCursorPosition(int(text().size()));
}

OtpBoxes::OtpBoxes(Mode mode, int length, AuthTextController* controller,
                   std::function<void(const QString&)> onCompleted, QWidget* parent)
    : QWidget(parent),
      m_mode(mode),
      m_controller(controller),
      m_onCompleted(std::move(onCompleted)) {
    setObjectName(QStringLiteral("otpBoxes"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    for (int i = 0; i < length; ++i) {
        auto* box = new OtpBox(this);
        box->setObjectName(QStringLiteral("otpBox%1").arg(i));
        connect(box, &QLineEdit::textEdited, this,
                [this, i](const QString& text) { handleChange(i, text); });
        connect(box, &OtpBox::pasted, this,
                [this, i](const QString& text) { handleChange(i, text); });
        if (mode == Mode::Fixed)
            connect(box, &QLineEdit::returnPressed, this, &OtpBoxes::syncMainController);
        m_boxes << box;
    }
    styleBoxes();
    // A code the field holds already was reported when it was entered: shown again, it is not
    // sent again.
    if (m_controller && !m_controller->text().trimmed().isEmpty()) {
        // setText() does not emit textEdited, so filling the boxes here does not run
        // handleChange().
        showDigits(digitsOf(m_controller->text()));
        // The result is dropped on purpose: the field is rewritten with the cleaned digits, but
        // completion is not called.
        writeField();
    }
}

void OtpBoxes::setReadOnly(bool readOnly) {
    m_readOnly = readOnly;
    for (OtpBox* b : std::as_const(m_boxes)) b->setReadOnly(readOnly);
}

void OtpBoxes::handleChange(int index, const QString& text) {
    OtpBox* changed = box(index);
    if (!changed || m_readOnly) return;
    const int last = length() - 1;
    // Several characters fill from the first box, whichever box received them: "12-34" pasted into
    // the third box gives 1, 2, 3, 4 and empties the rest.
    if (text.size() >= 2) {
        fillFromString(text);
        if (box(last)->hasFocus()) box(last)->clearFocus();
        return;
    }
    const QString digits = digitsOf(text);
    // A typed letter leaves the box empty and the focus where it is, since only a digit moves on.
    if (digits != text) {
        changed->setText(digits);
        changed->setCursorPosition(int(digits.size()));
    }
    if (!digits.isEmpty()) {
        if (index < last)
            box(index + 1)->setFocus();
        else
            changed->clearFocus();
    }
    syncMainController();
}

void OtpBoxes::fillFromString(const QString& text) {
    showDigits(digitsOf(text));
    syncMainController();
}

// Boxes beyond the given digits are emptied, and digits beyond the last box are ignored.
void OtpBoxes::showDigits(const QString& digits) {
    for (int i = 0; i < length(); ++i) {
        m_boxes[i]->setText(i < digits.size() ? QString(digits.at(i)) : QString());
        m_boxes[i]->deselect();
    }
}

std::optional<QString> OtpBoxes::writeField() {
    QString code;
    bool anyEmpty = false;
    for (OtpBox* b : std::as_const(m_boxes)) {
        code += b->text();
        anyEmpty = anyEmpty || b->text().isEmpty();
    }
    if (m_controller) m_controller->setText(code);
    // Both tests are needed: the joined length alone could match while one box is empty and
    // another holds two characters.
    if (code.size() != length() || anyEmpty) return std::nullopt;
    return code;
}

// Completion is called after the field is written, so the callback finds the code there too. Each
// later sync with all boxes full reports again, which is how Enter submits once more in Fixed
// mode.
void OtpBoxes::syncMainController() {
    const std::optional<QString> code = writeField();
    if (code && m_onCompleted) m_onCompleted(*code);
}

int OtpBoxes::sideFor(int width) const {
    if (m_mode == Mode::Fixed) return 52;
    // Six boxes in 320 pixels get (320 - 50) / 6 = 45; at 200 pixels the result of 25 is raised to
    // 40, and at 400 the 58 is cut to 52.
    return qBound(40, (width - (length() - 1) * kBoxGap) / length(), 52);
}

int OtpBoxes::perRowFor(int width, int side) const {
    if (m_mode == Mode::Fixed || width >= 290) return length();
    // The extra gap in the width stands for the one the last box does not need: 240 pixels with
    // side 40 give 250 / 50 = 5 boxes.
    return qMax(1, (width + kBoxGap) / (side + kBoxGap));
}

int OtpBoxes::heightForWidth(int width) const {
    const int side = sideFor(width);
    const int perRow = perRowFor(width, side);
    // Division rounded up: six boxes at five per row make two rows, so side 40 gives a height of 2
    // * 40 + 10 = 90.
    const int rows = (length() + perRow - 1) / perRow;
    return rows * side + (rows - 1) * kBoxGap;
}

QSize OtpBoxes::sizeHint() const {
    const int width = length() * 52 + (length() - 1) * kBoxGap;
    return {width, 52};
}

QSize OtpBoxes::minimumSizeHint() const {
    return {40 + 2 * kBoxGap, 40};
}

void OtpBoxes::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeBoxes();
}

void OtpBoxes::placeBoxes() {
    const int width = this->width();
    const int side = sideFor(width);
    // Fonts, style sheets and fixed sizes are set again only for a new side, before the boxes are
    // placed with it.
    if (side != m_side) {
        m_side = side;
        styleBoxes();
    }
    if (m_mode == Mode::Fixed) {
        // Spread over the whole width, the first box at the left edge and the last at the right.
        const int n = length();
        // Six boxes in 400 pixels leave 88 for five gaps of 17.6, so the last starts at 348 and
        // ends at 400. Rounding each position, not the gap, keeps errors from adding up.
        const double gap = n > 1 ? qMax(0.0, double(width - n * side) / (n - 1)) : 0.0;
        for (int i = 0; i < n; ++i)
            m_boxes[i]->setGeometry(qRound(i * (side + gap)), 0, side, side);
    } else {
        const int perRow = perRowFor(width, side);
        for (int i = 0; i < length(); ++i) {
            const int row = i / perRow;
            const int inRow = qMin(perRow, length() - row * perRow);
            const int rowWidth = inRow * side + (inRow - 1) * kBoxGap;
            // Each row is centred by its own box count: at 240 pixels the sixth box stands alone
            // in the second row at x = 100.
            const int x = (width - rowWidth) / 2 + (i % perRow) * (side + kBoxGap);
            m_boxes[i]->setGeometry(x, row * (side + kBoxGap), side, side);
        }
    }
    const int height = heightForWidth(width);
    // The minimum height makes room for wrapped rows; the check avoids asking for a new layout
    // when nothing changed.
    if (minimumHeight() != height) setMinimumHeight(height);
}

void OtpBoxes::styleBoxes() {
    QFont digitFont(FontLoader::kPlexSans);
    const bool fixed = m_mode == Mode::Fixed;
    digitFont.setPixelSize(fixed || m_side >= 48 ? 18 : 16);
    digitFont.setWeight(QFont::DemiBold);
    const QString idle =
        fixed ? QStringLiteral("#D0D5DD") : QStringLiteral("rgba(121, 116, 126, 46)");
    const QString text = fixed ? QStringLiteral("#101828") : QStringLiteral("#1D1B20");
    // The focused border is one pixel wider and the padding one smaller, so the digit does not
    // shift.
    const QString sheet =
        QStringLiteral(
            "QLineEdit { background: white; border: 1px solid %1; border-radius: 10px;"
            " color: %2; padding: 1px; }"
            "QLineEdit:focus { border: 2px solid #0635D1; padding: 0px; }")
            .arg(idle, text);
    for (OtpBox* b : std::as_const(m_boxes)) {
        b->setFont(digitFont);
        b->setStyleSheet(sheet);
        b->setFixedSize(m_side, m_side);
    }
}
