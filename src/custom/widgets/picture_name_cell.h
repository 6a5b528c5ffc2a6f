#pragma once

#include <QPointer>
#include <QWidget>

// A cell of a table row holding a picture (an avatar, a thumbnail) and a name after it: the
// picture at the cell's start at its own size, the name `gap` after it taking the rest of the
// width less `end`, both vertically centred. A hidden name leaves the picture alone.
//
// Placed by hand rather than by a layout: a row refilled with a new name places its two parts
// again and nothing else.
class PictureNameCell : public QWidget {
    Q_OBJECT
public:
    PictureNameCell(QWidget* picture, QWidget* name, int gap, int end, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    QPointer<QWidget> m_picture;
    QPointer<QWidget> m_name;
    int m_gap;
    int m_end;
};
