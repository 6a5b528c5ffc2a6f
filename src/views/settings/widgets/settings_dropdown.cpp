/*
 * Keeps a combo box in step with a stored value that may not be among its entries. choose looks
 * the value up; when no entry has it, the index is -1 and m_otherwise holds the text to show.
 * shownText picks between the two, and both the painting and the tool tip read it. Changes made
 * through choose and setEntries block the signals, while a user's pick arrives through activated
 * and leaves as picked.
 */
#include "views/settings/widgets/settings_dropdown.h"

#include "custom/widgets/kit_dropdown_list.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "platform/widgets/tool_tip_text.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionComboBox>

SettingsDropdown::SettingsDropdown(int height, QWidget* parent) : QComboBox(parent) {
    setFixedHeight(height);
    setFont(KitFont::plexSans(14));
    setCursor(Qt::PointingHandCursor);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The list drops under the field (over it where the screen's bottom is near), inside the
    // screen (the style sheet's combobox-popup: 0).
    KitDropdownList::setUp(this);
    restyle();
    connect(this, &QComboBox::activated, this, [this](int index) {
        setToolTip(ToolTipText::plain(shownText()));
        if (index >= 0) Q_EMIT picked(itemData(index));
    });
}

void SettingsDropdown::restyle() {
    // Grey needs both the disabled state and m_greyWhenDisabled, so restyle runs again when either
    // changes.
    const QString fill = (!isEnabled() && m_greyWhenDisabled) ? QStringLiteral("#F5F5F5")
                                                              : QStringLiteral("#FFFFFF");
    setStyleSheet(
        QStringLiteral("QComboBox { background: %1; color: #101828; border: 1px solid #EAECF0; "
                       "border-radius: 7px;"
                       " padding: 0px 36px 0px 12px; combobox-popup: 0; }"
                       "QComboBox:focus { border: 1px solid rgba(6, 53, 209, 0.35); }"
                       "QComboBox:disabled { color: #667085; }"
                       "QComboBox::drop-down { border: none; width: 32px; } QComboBox::down-arrow "
                       "{ image: none; width: 0px; }"
                       "QComboBox QAbstractItemView { background: #FFFFFF; color: #101828; "
                       "selection-background-color: #E1E6FB;"
                       " selection-color: #101828; border: 1px solid #EAECF0; outline: none; }"
                       "QComboBox QAbstractItemView::item { min-height: 36px; }")
            .arg(fill));
}

void SettingsDropdown::setEntries(const QList<QPair<QVariant, QString>>& entries) {
    // Order counts too: the same entries in another order are not the same, and the list is
    // rebuilt.
    bool same = count() == entries.size();
    for (int i = 0; same && i < count(); ++i)
        same = itemData(i) == entries.at(i).first && itemText(i) == entries.at(i).second;
    if (same) return;
    // A list open when new entries come keeps its own until it closes.
    if (KitDropdownList::deferWhileOpen(this, [this, entries] { setEntries(entries); })) return;
    // clear drops the current index, so the chosen value is read before it and looked up again in
    // the new entries; if it is gone, the field falls back to m_otherwise.
    const QVariant chosen = chosenValue();
    const QSignalBlocker block(this);
    clear();
    for (const auto& [value, text] : entries) addItem(text, value);
    choose(chosen, m_otherwise);
}

void SettingsDropdown::choose(const QVariant& value, const QString& otherwise) {
    // Nested inside setEntries, this blocker puts back the blocked state it found, so signals stay
    // blocked until the outer one ends.
    const QSignalBlocker block(this);
    m_otherwise = otherwise;
    // findData gives -1 for a value no entry has; an invalid QVariant skips the search, so it
    // cannot match an entry without data.
    setCurrentIndex(value.isValid() ? findData(value) : -1);
    // The whole text on hover, where the field cuts it.
    setToolTip(ToolTipText::plain(shownText()));
    update();
}

QString SettingsDropdown::shownText() const {
    return currentIndex() >= 0 ? currentText() : m_otherwise;
}

QVariant SettingsDropdown::chosenValue() const {
    return currentIndex() >= 0 ? currentData() : QVariant();
}

void SettingsDropdown::setHint(const QString& hint) {
    setPlaceholderText(hint);
}

void SettingsDropdown::setGreyWhenDisabled(bool grey) {
    m_greyWhenDisabled = grey;
    restyle();
}

void SettingsDropdown::changeEvent(QEvent* event) {
    QComboBox::changeEvent(event);
    // setStyleSheet sends a style change, not EnabledChange, so this does not loop.
    if (event->type() == QEvent::EnabledChange) restyle();
}

void SettingsDropdown::paintEvent(QPaintEvent*) {
    // The frame from the style sheet, then the chosen text cut to the room left of the chevron.
    QPainter p(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    style()->drawComplexControl(QStyle::CC_ComboBox, &option, &p, this);
    // The 12 and 36 match the padding in the style sheet. A field 200 wide has 152 for text,
    // ending at 164, and the chevron starts at 200 - 12 - 18 = 170.
    const QRect textArea = rect().adjusted(12, 0, -36, 0);
    const QString shown = shownText();
    const bool hint = shown.isEmpty();
    p.setFont(font());
    p.setPen(hint ? QColor::fromRgb(0x98A2B3)
                  : (isEnabled() ? QColor::fromRgb(0x101828) : QColor::fromRgb(0x667085)));
    const QString text = hint ? placeholderText() : shown;
    p.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft,
               fontMetrics().elidedText(text, Qt::ElideRight, textArea.width()));
    const QColor colour = isEnabled() ? QColor::fromRgb(0x535862) : QColor::fromRgb(0xAFAFAF);
    const QPixmap chevron =
        KitIcons::painted(KitIcons::Shape::ChevronDown, colour, 18).pixmap(18, 18);
    p.drawPixmap(width() - 12 - 18, (height() - 18) / 2, chevron);
}
