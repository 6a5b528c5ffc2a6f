/*
 * Lays out the threshold form and its save card and keeps them in step with the controller. A
 * picked threshold, a clicked choice or the save button calls the controller; its changed signal
 * comes back to refresh, which rereads the values and rewrites the controls. The controller thus
 * holds the settings and the widgets only display them. Role names, setters and ticks sit in
 * separate lists matched by position, so a new role needs an entry at the same index in all three.
 */
#include "views/settings/layout/inventory_threshold/inventory_threshold_tab.h"

#include "custom/widgets/app_color.h"
#include "custom/widgets/form_label.h"
#include "custom/widgets/kit_font.h"
#include "views/settings/widgets/centred.h"
#include "views/settings/widgets/fill_button.h"
#include "views/settings/widgets/settings_card.h"
#include "views/settings/widgets/settings_dropdown.h"
#include "views/settings/widgets/spinner.h"
#include "custom/layout/wrap_row_layout.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr int kFormCardWidth = 759;
constexpr int kButtonCardWidth = 789;
constexpr int kTabletMaxWidth = 820;

// One "Notify" choice: a 20 × 20 box with rounded corners and its label at the right. Ticked: the
// brand colour's outline and check on a faint tint of it; unticked: empty with a grey outline.
// Disabled it ignores taps and is drawn faded.
class RoleCheck : public QAbstractButton {
public:
    RoleCheck(const QString& label, QWidget* parent) : QAbstractButton(parent) {
        setText(label);
        setAccessibleName(label);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFont(KitFont::plexSans(14));
    }
    QSize sizeHint() const override {
        // The box (20), the gap (8), the text and 2 spare pixels: a label 60 wide gives 90 × 24.
        // paintEvent starts the label at 28, the same 20 + 8, so the two must change together.
        return {20 + 8 + fontMetrics().horizontalAdvance(text()) + 2, 24};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Set before anything is drawn, so box, check and label fade together.
        if (!isEnabled()) p.setOpacity(0.55);
        // The half-pixel offset puts a 1-pixel outline on whole pixels, which keeps it sharp. At a
        // height of 24 the rectangle runs from 2.5 to 21.5, and with its outline covers 2 to 22,
        // the full 20.
        const QRectF box(0.5, (height() - 20) / 2.0 + 0.5, 19, 19);
        if (isChecked()) {
            QColor tint = AppColor::primaryColor;
            tint.setAlphaF(0.08f);
            p.setBrush(tint);
            p.setPen(QPen(AppColor::primaryColor, 1.2));
            p.drawRoundedRect(box, 5, 5);
            p.setPen(QPen(AppColor::primaryColor, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            const QPointF o = box.topLeft();
            // The points are offsets from the box's corner, so the check moves with the box when a
            // taller widget centres it lower.
            p.drawPolyline(
                QList<QPointF>{o + QPointF(5, 10), o + QPointF(8.5, 13.5), o + QPointF(14.5, 6.5)});
        } else {
            p.setBrush(Qt::white);
            p.setPen(QPen(QColor::fromRgb(0xD0D5DD), 1));
            p.drawRoundedRect(box, 5, 5);
        }
        p.setPen(QColor::fromRgb(0x344054));
        p.setFont(font());
        p.drawText(QRect(28, 0, width() - 28, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }
};
}  // namespace

InventoryThresholdTab::InventoryThresholdTab(Kind kind, QWidget* parent)
    : QWidget(parent), m_kind(kind) {
    setObjectName(QStringLiteral("inventoryThresholdTab"));
    m_controller = InventoryThresholdController::findOrRegister();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    m_formCard = new SettingsCard(this);
    m_formCard->setObjectName(QStringLiteral("thresholdCard"));
    auto* form = new QVBoxLayout(m_formCard);
    form->setContentsMargins(18, 18, 18, 18);
    form->setSpacing(10);
    auto* header = new QHBoxLayout();
    auto* title = new QLabel(QStringLiteral("Low Inventory Threshold"), m_formCard);
    title->setFont(KitFont::plexSans(16, QFont::DemiBold));
    title->setStyleSheet(QStringLiteral("color: #101828; border: none;"));
    header->addWidget(title, 1);
    m_loadingMark = new QWidget(m_formCard);
    m_loadingMark->setObjectName(QStringLiteral("thresholdLoading"));
    auto* loadingRow = new QHBoxLayout(m_loadingMark);
    loadingRow->setContentsMargins(0, 0, 0, 0);
    loadingRow->setSpacing(8);
    loadingRow->addWidget(new Spinner(16, AppColor::primaryColor, m_loadingMark));
    auto* loadingText = new QLabel(QStringLiteral("Loading..."), m_loadingMark);
    loadingText->setFont(KitFont::plexSans(13));
    loadingText->setStyleSheet(QStringLiteral("color: #535862; border: none;"));
    loadingRow->addWidget(loadingText);
    header->addWidget(m_loadingMark);
    form->addLayout(header);
    form->addSpacing(6);
    form->addWidget(new FormLabel(QStringLiteral("Low Stock Threshold (Unit)"), m_formCard));
    m_threshold = new SettingsDropdown(44, m_formCard);
    m_threshold->setObjectName(QStringLiteral("thresholdField"));
    form->addWidget(m_threshold);
    form->addSpacing(6);
    form->addWidget(new FormLabel(QStringLiteral("Notify"), m_formCard));
    auto* choices = new QWidget(m_formCard);
    auto* wrap = new WrapRowLayout(24, 10, choices);
    wrap->setContentsMargins(0, 0, 0, 0);
    // This order fixes the index of each check; the setters below and the ticks in refresh follow
    // it.
    const QStringList roles{QStringLiteral("Super Admin"), QStringLiteral("Manager"),
                            QStringLiteral("Cashier")};
    for (const QString& role : roles) {
        auto* check = new RoleCheck(role, choices);
        // The space is taken out of a copy, since remove edits the string in place: "Super Admin"
        // gives "notifySuperAdmin".
        check->setObjectName(QStringLiteral("notify") + QString(role).remove(u' '));
        wrap->addWidget(check);
        m_checks.append(check);
    }
    form->addWidget(choices);
    // QWIDGETSIZE_MAX is Qt's value for no maximum, so the mobile cards are not limited in width.
    const int formWidth = kind == Kind::Desktop  ? kFormCardWidth
                          : kind == Kind::Tablet ? kTabletMaxWidth
                                                 : QWIDGETSIZE_MAX;
    Centred::add(column, m_formCard, formWidth);

    m_buttonCard = new SettingsCard(this);
    m_buttonCard->setObjectName(QStringLiteral("thresholdButtonCard"));
    auto* buttonLayout = new QVBoxLayout(m_buttonCard);
    buttonLayout->setContentsMargins(18, 18, 18, 18);
    m_save = new FillButton(QStringLiteral("Save Changes"), m_buttonCard);
    m_save->setObjectName(QStringLiteral("thresholdSave"));
    m_save->setBusyAlpha(0.35);  // as when disabled
    buttonLayout->addWidget(m_save);
    Centred::add(column, m_buttonCard, kind == Kind::Desktop ? kButtonCardWidth : formWidth);

    connect(m_threshold, &SettingsDropdown::picked, this, [this](const QVariant& value) {
        if (m_controller) m_controller->setThreshold(value.toInt());
    });
    // Pointers to member functions let one loop connect all the checks; at(i) needs at least as
    // many setters as there are checks.
    const QList<void (InventoryThresholdController::*)(bool)> setters{
        &InventoryThresholdController::setNotifySuperAdmin,
        &InventoryThresholdController::setNotifyManager,
        &InventoryThresholdController::setNotifyCashier};
    for (int i = 0; i < m_checks.size(); ++i) {
        // clicked is emitted for the user's action but not for setChecked, so refresh can set the
        // ticks without calling the setters again. The check has already toggled by then, and
        // ticked is its new state.
        connect(m_checks.at(i), &QAbstractButton::clicked, this,
                [this, setter = setters.at(i)](bool ticked) {
                    if (m_controller) (m_controller->*setter)(ticked);
                });
    }
    connect(m_save, &QAbstractButton::clicked, this, [this] {
        if (m_controller) m_controller->save();
    });
    if (m_controller)
        connect(m_controller, &InventoryThresholdController::changed, this,
                &InventoryThresholdTab::refresh);
    // The signal reports later changes only, so the first values are read here.
    refresh();
}

void InventoryThresholdTab::refresh() {
    // The QPointer turns null when the controller is destroyed; the controls then keep what they
    // last showed.
    if (!m_controller) return;
    const InventoryThresholdController& c = *m_controller;
    // One flag governs the drop-down, the checks and the save button, so they are enabled and
    // disabled together.
    const bool idle = c.canSave();
    m_loadingMark->setVisible(c.isLoading());
    QList<QPair<QVariant, QString>> options;
    for (int value : c.thresholdOptions()) options.append({value, QString::number(value)});
    // The entries are replaced before the choice is made, so that the value is looked for in the
    // new list. An option of 5 becomes the value 5 with the text "5".
    m_threshold->setEntries(options);
    m_threshold->choose(c.threshold());
    m_threshold->setEnabled(idle);
    const QList<bool> ticks{c.notifySuperAdmin(), c.notifyManager(), c.notifyCashier()};
    for (int i = 0; i < m_checks.size(); ++i) {
        m_checks.at(i)->setChecked(ticks.at(i));
        m_checks.at(i)->setEnabled(idle);
    }
    m_save->setBusy(c.isSaving());
    m_save->setEnabled(idle);
}
