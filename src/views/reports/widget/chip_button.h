#pragma once

#include "custom/widgets/tap_area.h"

#include <QString>
#include <QWidget>

// A choice chip of the report form: a rounded box (radius 8) with its label. Selected, it shows
// a check-circle before the label in the brand colour, on the light brand background with a
// 1-pixel brand border. Not selected, it sits on the page background without a border; a chip
// given an icon keeps that icon's room before its label (drawn in the background colour). A tap
// anywhere on it emits `tapped`.
class ChipButton : public TapArea {
    Q_OBJECT
public:
    ChipButton(const QString& label, bool hasIcon = false, QWidget* parent = nullptr);

    QString label() const { return m_label; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool showsIcon() const { return m_selected || m_hasIcon; }

    QString m_label;
    bool m_hasIcon;
    bool m_selected = false;
};
