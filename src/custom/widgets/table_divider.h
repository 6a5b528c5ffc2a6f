#pragma once

#include <QColor>
#include <QWidget>

// A one-pixel line across a table (under its header, between its rows): a filled background,
// with no style sheet to match and apply and nothing else to paint, opaque so that nothing under
// it is painted again when the rows change.
class TableDivider : public QWidget {
    Q_OBJECT
public:
    explicit TableDivider(const QColor& color = QColor::fromRgb(0xEAECF0),
                          QWidget* parent = nullptr);
};
