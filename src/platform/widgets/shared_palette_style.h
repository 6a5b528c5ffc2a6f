#pragma once

#include <QList>
#include <QPalette>
#include <QProxyStyle>

// The program's style: the one it wraps (Fusion), with scroll bars drawn from one palette object
// per set of colours.
//
// Qt gives every widget a palette object of its own, and Fusion keeps the pictures of a scroll
// bar in Qt's pixmap cache under keys that name that object. Each page built would add pictures
// of scroll bars drawn many times before, and the cache (Qt 6.4) keeps the key of every picture
// it was given even once the picture is gone, so memory grew with each page shown.
class SharedPaletteStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit SharedPaletteStyle(QStyle* base);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;

    // The kept palette with the colours of `palette` (kept now when none has them).
    const QPalette& shared(const QPalette& palette) const;

private:
    mutable QList<QPalette> m_palettes;
};
