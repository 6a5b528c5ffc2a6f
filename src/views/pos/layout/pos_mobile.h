#pragma once

#include <QWidget>

class PosBody;

// The mobile layout of the point of sale.
class PosMobile : public QWidget {
    Q_OBJECT
public:
    explicit PosMobile(QWidget* parent = nullptr);
    PosBody* body() const { return m_body; }

private:
    PosBody* m_body;
};
