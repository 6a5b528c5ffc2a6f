#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class AuthTextController;
class FormTextField;

// A date of the report form: its label above a one-line field that shows the chosen date text
// (hint "Enter Date"). Typing is refused; a tap emits `tapped` while the field is enabled.
class DateField : public QWidget {
    Q_OBJECT
public:
    DateField(const QString& label, AuthTextController* controller, QWidget* parent = nullptr);

    FormTextField* field() const { return m_field; }
    QString text() const;
    void setTapEnabled(bool enabled);
    bool isTapEnabled() const { return m_enabled; }

Q_SIGNALS:
    void tapped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FormTextField* m_field;
    QPointer<AuthTextController> m_controller;
    bool m_enabled = true;
};
