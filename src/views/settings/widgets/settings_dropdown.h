#pragma once

#include <QComboBox>
#include <QVariant>

// A drop-down field of the settings forms: white with a thin grey outline and rounded corners, a
// downward chevron, a white list, and the chosen entry cut with an ellipsis when it is too long.
// A value that is none of the entries shows the hint (or nothing). Disabled it is filled light
// grey when `greyWhenDisabled`.
class SettingsDropdown : public QComboBox {
    Q_OBJECT
public:
    explicit SettingsDropdown(int height, QWidget* parent = nullptr);

    // Replaces the entries (value and text), keeping the list as it is when they did not change.
    void setEntries(const QList<QPair<QVariant, QString>>& entries);
    // Shows the entry whose value is `value`; the hint when none is.
    void choose(const QVariant& value);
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
};
