#pragma once

#include <QPushButton>

class ElidedLabel;

// The till's category button: the chosen category on one line and a chevron after it. The
// button is as wide as the name needs, up to kMaxWidth, and gives way down to kMinWidth where its
// row has less room; a name that does not fit is cut at its end with an ellipsis, the chevron
// always shows, and the whole name shows on hover.
class PosCategoryButton : public QPushButton {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 280;
    static constexpr int kMinWidth = 120;

    explicit PosCategoryButton(QWidget* parent = nullptr);

    // The category's name as written ("&" is no shortcut mark here).
    QString label() const;
    void setLabel(const QString& label);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    ElidedLabel* m_label;
};
