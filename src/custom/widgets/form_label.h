#pragma once

#include <QLabel>

// The label above a form field: IBM Plex Sans 12.91, medium, 0xFF545454.
class FormLabel : public QLabel {
    Q_OBJECT
public:
    explicit FormLabel(const QString& text, QWidget* parent = nullptr);
};
