#pragma once

#include <QAbstractButton>

// One entry of a row of page tabs: its label above a 2-pixel underline, both in the brand colour
// when selected; a grey label and no underline otherwise. No hover highlight.
class TopTab : public QAbstractButton {
    Q_OBJECT
public:
    TopTab(const QString& label, bool selected, QWidget* parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    // Centres the label in whatever width the tab is given (the mobile profile's half-width tabs).
    void setCentred(bool centred);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_selected;
    bool m_centred = false;
};
