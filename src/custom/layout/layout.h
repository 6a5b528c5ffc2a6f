#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QStackedLayout;

// Holds the mobile, tablet and desktop variants of a page and shows the one that suits the
// width it is given: below 700 logical pixels mobile, below 1100 tablet, otherwise desktop.
// The choice is made again whenever the width changes; a variant is built when its width class
// is entered, and the variant of the class left is dropped. The variant built in its place takes
// the keyboard focus where the person had it (the control of the same name, with its caret), so
// that typing goes on where it was.
class Layout : public QWidget {
    Q_OBJECT
public:
    enum class Variant { Mobile, Tablet, Desktop };
    using Factory = std::function<QWidget*()>;

    static constexpr double kTabletFrom = 700.0;
    static constexpr double kDesktopFrom = 1100.0;

    Layout(Factory mobile, Factory tablet, Factory desktop, QWidget* parent = nullptr);

    // The variant for a maximum width; no bound (nothing) gives the desktop variant.
    static Variant variantFor(std::optional<double> maxWidth);

    Variant currentVariant() const { return m_current; }
    // The built widget of a variant, or null when it is not the one shown.
    QWidget* variantWidget(Variant variant) const;
    QWidget* currentWidget() const { return variantWidget(m_current); }

    // The width decides the variant, so no variant's minimum may hold the page wider than the
    // width it is given: a variant that does not fit is clipped, as the page narrows past it.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void variantChanged(Layout::Variant variant);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::optional<double> offeredWidth() const;
    void choose();

    Factory m_factories[3];
    QWidget* m_built[3] = {nullptr, nullptr, nullptr};
    QStackedLayout* m_stack;
    Variant m_current = Variant::Desktop;
    bool m_chosen = false;
};
