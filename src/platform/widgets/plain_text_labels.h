#pragma once

#include <QObject>

// Labels show their text as plain text. A QLabel left to guess (Qt::AutoText) draws a text that
// looks like markup as rich text, so a customer named "Kemi & <b>Ade</b>" would show in bold, and
// an <img> tag in a server's text would make the label read a picture from the local disk. The
// rule, installed on the application, turns every label still left to guess into a plain one
// before it is first shown; a label that shows formatting of our own asks for Qt::RichText
// itself (and escapes whatever server text it holds).
class PlainTextLabels : public QObject {
    Q_OBJECT
public:
    // Installs the rule on the application once; later calls do nothing.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
