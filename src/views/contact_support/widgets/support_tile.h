#pragma once

#include "custom/widgets/tap_area.h"

#include <QList>
#include <QString>
#include <QWidget>

// A link of the support pages (a row of the hub and about cards, a tile of their narrow grids),
// on white with a light border, its label in medium grey. Flat: picture, label on one line and a
// chevron pointing right side by side. Tall: picture at the top left, chevron at the top right
// and the label under them on at most two lines. A label that does not fit ends in an ellipsis
// (and shows whole on hover). A tap, or Enter or Space, emits `tapped`.
class SupportTile : public TapArea {
    Q_OBJECT
public:
    enum class Form { Flat, Tall };

    SupportTile(const QString& iconAsset, const QString& label, int iconSize = 24, QWidget* parent = nullptr);

    QString label() const { return m_label; }
    QString iconAsset() const { return m_icon; }
    Form form() const { return m_form; }
    int labelSize() const { return m_labelSize; }
    void setForm(Form form);
    void setLabelSize(int pixelSize);
    // The label's lines as drawn now.
    QStringList shownLines() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect labelRect() const;
    QString m_icon;
    QString m_label;
    int m_iconSize;
    Form m_form = Form::Flat;
    int m_labelSize = 16;
};

// Tiles in one or two columns, 12 apart, each as high as its width divided by the ratio of its
// form: two columns of tall tiles from a window `twoColumnsFrom` wide, else one column of flat
// tiles. Labels are 16 high on windows wider than 340, else 14.
class SupportTileGrid : public QWidget {
    Q_OBJECT
public:
    struct Ratios {
        double flat;
        double tall;
    };
    static constexpr int kSpacing = 12;
    static constexpr int kTwoColumnsFrom = 520;

    SupportTileGrid(const QList<SupportTile*>& tiles, Ratios ratios, QWidget* parent = nullptr);

    int columns() const;
    const QList<SupportTile*>& tiles() const { return m_tiles; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int tileHeight(int width, int columns) const;
    void place();

    QList<SupportTile*> m_tiles;
    Ratios m_ratios;
};
