#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QWidget>

// The PNG bytes of a picture of one colour, for routes that serve pictures in tests.
inline QByteArray filledPng(int width, int height, const QColor& colour,
                            QImage::Format format = QImage::Format_ARGB32) {
    QImage image(width, height, format);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// With OVRA_TEST_RENDERS naming a folder, saves `widget` as it looks now there, as `name`.png, for
// a person to look at (the keyboard's focus ring, for one). Does nothing otherwise.
inline void keepRender(QWidget* widget, const QString& name) {
    const QString folder = qEnvironmentVariable("OVRA_TEST_RENDERS");
    if (folder.isEmpty() || !widget) return;
    widget->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}
