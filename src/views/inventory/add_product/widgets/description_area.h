#pragma once

#include <QPlainTextEdit>
#include <QPointer>

class AuthTextController;

// The description field of the product form: several lines (Enter starts a new one), at least
// four and at most six visible, bound to a text holder.
class DescriptionArea : public QPlainTextEdit {
    Q_OBJECT
public:
    DescriptionArea(AuthTextController* holder, const QString& hint, QWidget* parent = nullptr);

private:
    QPointer<AuthTextController> m_holder;
};
