#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>

#include "custom/widgets/kit_menu.h"

// The controls of the category forms. They hold only what the user typed or picked; the form
// reads them, checks and saves.

// The one-line name field; Enter emits `submitted` (the forms decide whether it saves).
class CategoryTextField : public QLineEdit {
    Q_OBJECT
public:
    explicit CategoryTextField(const QString& hint, QWidget* parent = nullptr);
};

// The description: exactly five lines high; Enter starts a new line and longer text scrolls.
class CategoryTextArea : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr int kLines = 5;
    explicit CategoryTextArea(const QString& hint, QWidget* parent = nullptr);
};

// The icon drop-down over the fixed option table. Closed, it shows the chosen option's glyph
// and label, or the hint; the menu lists every option the same way. There is no entry that
// clears a choice. Disabled, it does not open.
class IconDropdownField : public QWidget {
    Q_OBJECT
public:
    explicit IconDropdownField(const QString& hint, QWidget* parent = nullptr);

    int chosenIndex() const { return m_index; }
    void setChosenIndex(int index);
    QString hint() const { return m_hint; }
    // What the closed field shows: the chosen option's label, or the hint.
    QString shownText() const;

    // Opens the menu (a tap does the same); null when disabled. Exposed for tests.
    KitMenu* openMenu();
    KitMenu* menu() const { return m_menu; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void optionChosen(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString m_hint;
    int m_index = -1;
    QPointer<KitMenu> m_menu;
};

// A label (grey, medium) above its field, 6 apart.
QWidget* labeledField(const QString& label, QWidget* field, QWidget* parent = nullptr);
