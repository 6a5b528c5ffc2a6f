#pragma once

#include "platform/user_questions.h"

#include <QColor>
#include <QString>
#include <QWidget>

class QPushButton;

// The yes/no dialog of the category list: an icon on a pale red disc, a title, a centred message
// and two equal buttons, cancel (false) and a red confirm button (true). The question's answer
// at hand is the button it opens on.
class CategoryConfirmDialog : public QWidget {
    Q_OBJECT
public:
    // The dialog's red, its pale disc, and its cancel button's colours.
    static inline const QColor kRed = QColor::fromRgb(0xF04438);
    static inline const QColor kPaleRed = QColor::fromRgb(0xFEF3F2);
    static inline const QColor kCancelBackground = QColor::fromRgb(0xF2F4F7);
    static inline const QColor kCancelText = QColor::fromRgb(0x344054);

    // Its width, and the room it keeps beside it at each side of a narrower window.
    static constexpr int kContentWidth = 385;
    static constexpr int kOuterMargin = 24;

    explicit CategoryConfirmDialog(const Confirmation& question, QWidget* parent = nullptr);

    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* confirmButton() const { return m_confirm; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* m_cancel;
    QPushButton* m_confirm;
};
