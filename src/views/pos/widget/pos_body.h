#pragma once

#include "views/pos/widget/pos_search_field.h"

#include <QPointer>
#include <QWidget>

class PosCartSection;
class PosCategoryButton;
class PosController;
class PosProductGrid;
class QLabel;
class QBoxLayout;
class QLineEdit;
class QPushButton;

// The content of the point-of-sale page, shared by its three layouts: the title row with the
// sale buttons, and a white panel holding the search-and-scan field (with the category button
// on the wider layouts), the product grid and the cart panel.
class PosBody : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Desktop, Tablet, Mobile };

    PosBody(Kind kind, PosController* controller, QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }
    QLineEdit* searchField() const { return m_search; }
    PosCategoryButton* categoryButton() const { return m_category; }
    PosProductGrid* grid() const { return m_grid; }
    PosCartSection* cartSection() const { return m_cart; }
    PosCartSection* cart() const { return m_cart; }
    QLabel* heldBadge() const { return m_badge; }

    // Opens the category menu under the button (desktop and tablet).
    void openCategoryMenu();
    // Gives the scan field the focus back after a step at the till, so that the next scan lands
    // in it: while the till is on top, unless the focus is in another field of the till or on a
    // control of the till chosen with the keyboard (`afterDialog`: a dialog over the till has
    // just closed, and such a control gives the focus up too).
    void returnFocusToScan(bool afterDialog = false);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void syncCategoryLabel();
    void syncBadge();
    void syncColumns();
    void onHoldSale();

    Kind m_kind;
    QPointer<PosController> m_controller;
    PosSearchField* m_search = nullptr;
    PosCategoryButton* m_category = nullptr;
    QWidget* m_row = nullptr;
    QBoxLayout* m_rowLayout = nullptr;
    PosProductGrid* m_grid = nullptr;
    PosCartSection* m_cart = nullptr;
    QPushButton* m_hold = nullptr;
    QLabel* m_badge = nullptr;
};
