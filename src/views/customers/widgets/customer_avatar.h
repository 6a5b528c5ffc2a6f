#pragma once

#include "models/customer.h"

#include <QPixmap>
#include <QWidget>

// A customer's round picture with a thin white ring on a pale blue-white disc. Without a
// picture address, or when the picture cannot be loaded, the first character of the name as
// stored ("C" for an empty name) stands in its place in the brand colour.
class CustomerAvatar : public QWidget {
    Q_OBJECT
public:
    enum class Shown { Loading, Picture, Letter };

    CustomerAvatar(const Customer& customer, int size, QWidget* parent = nullptr);

    Shown shown() const { return m_shown; }
    QString letter() const { return m_letter; }
    static QString letterFor(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_letter;
    QPixmap m_picture;
    Shown m_shown = Shown::Letter;
};
