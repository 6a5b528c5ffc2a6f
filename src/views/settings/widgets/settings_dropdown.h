#pragma once

#include <QComboBox>
#include <QVariant>

// A drop-down field of the settings forms: white with a thin grey outline and rounded corners, a
// downward chevron, a white list, and the chosen entry cut with an ellipsis when it is too long.
// A value that is none of the entries shows the text given for it (a stored value the entries do
// not list), else the hint (or nothing). Disabled it is filled light grey when `greyWhenDisabled`.
class SettingsDropdown : public QComboBox {
    Q_OBJECT
public:
    explicit SettingsDropdown(int height, QWidget* parent = nullptr);

    // Replaces the entries (value and text), keeping the list as it is when they did not change.
    void setEntries(const QList<QPair<QVariant, QString>>& entries);
    // Shows the entry whose value is `value`; when none is, `otherwise` as the field's text, or
    // the hint when that is empty.
    void choose(const QVariant& value, const QString& otherwise = {});
    // The text the field shows: the chosen entry's, else the one given for a value without an
    // entry; empty while the hint shows.
    QString shownText() const;
    QVariant chosenValue() const;
    void setHint(const QString& hint);
    void setGreyWhenDisabled(bool grey);

Q_SIGNALS:
    // The user picked an entry.
    void picked(const QVariant& value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void restyle();
    bool m_greyWhenDisabled = false;
    QString m_otherwise;
};
