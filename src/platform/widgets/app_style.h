#pragma once

#include <QColor>
#include <QProxyStyle>

// The program's style: the one it wraps (Fusion), with the one scroll bar look of the program
// drawn for every scroll bar, of a list, a page or a text box alike: slim and arrowless, a grey
// handle on the ground under it (the groove is not painted), darker while the pointer is on it or
// drags it. The handle stands where the view is, so a page at its top shows its handle at the top.
//
// The bars are painted here, never handed to Fusion: Fusion keeps the pictures of a scroll bar in
// Qt's pixmap cache under keys that name each widget's palette object, and the cache (Qt 6.4)
// keeps every key it was given even once the picture is gone, so memory grew with each page shown.
class AppStyle : public QProxyStyle {
    Q_OBJECT
public:
    static constexpr int kBarThickness = 8;
    static constexpr int kHandleMinLength = 40;
    static inline const QColor kHandle = QColor(0xD0, 0xD5, 0xDD);
    static inline const QColor kHandleActive = QColor(0x98, 0xA2, 0xB3);

    explicit AppStyle(QStyle* base);
    // The program's style over Fusion, made the application's.
    static void install();

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
};
