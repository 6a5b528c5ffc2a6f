/*
 * Builds the pieces that a sign-up step puts into its card and above it: labelled fields with two
 * error lines, an eye button, the step indicator and the log-in link. The functions keep no state;
 * they create widgets under the parent they are given and hand back pointers, so that the step can
 * wire them up. A step that wants a password field makes the eye button first, because the field
 * takes it as its suffix. Navigation happens only inside click callbacks.
 */
#include "views/signup/widget/signup_kit.h"

#include "custom/widgets/auth_text_field.h"
#include "custom/widgets/material_glyph.h"
#include "platform/widgets/focus_handoff.h"
#include "platform/widgets/navigator.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace SignupKit {

FieldBlock addField(QVBoxLayout* column, QWidget* card, const QString& name, const QString& label,
                    const QString& hint, char16_t icon, AuthTextController* controller,
                    QAbstractButton* suffix) {
    // Object names are derived from `name`: "email" gives "emailField", "emailError" and
    // "emailBackendError", so a name must be unique within a step for lookups by object name to
    // work.
    FieldBlock block;
    column->addWidget(AuthKit::fieldLabel(label, card, 12));
    block.field = new AuthTextField(hint, icon, false, controller, suffix, card);
    block.field->setObjectName(name + QStringLiteral("Field"));
    column->addWidget(block.field);
    block.frontendError = AuthKit::errorLine(name + QStringLiteral("Error"), card);
    column->addWidget(block.frontendError);
    block.backendError = AuthKit::errorLine(name + QStringLiteral("BackendError"), card);
    column->addWidget(block.backendError);
    column->addSpacing(12);
    return block;
}

QAbstractButton* eyeButton(const QString& name, QWidget* parent) {
    auto* eye = new QToolButton(parent);
    eye->setObjectName(name);
    eye->setFont(MaterialGlyph::font(18));
    eye->setAutoRaise(true);
    // Without a focus of its own, the button is skipped by Tab, and a press on it leaves the
    // cursor in the text field.
    eye->setFocusPolicy(Qt::NoFocus);
    eye->setCursor(Qt::PointingHandCursor);
    eye->setStyleSheet(
        QStringLiteral("QToolButton { color: #98A2B3; border: none; background: transparent; }"));
    return eye;
}

QWidget* crumbs(int width, bool accountIsCurrent, const std::function<void()>& onOther,
                QWidget* parent) {
    auto* strip = new QWidget(parent);
    strip->setObjectName(QStringLiteral("stepCrumbs"));
    auto* outer = new QHBoxLayout(strip);
    outer->setContentsMargins(16, 16, 16, 0);
    auto* inner = new QWidget(strip);
    inner->setFixedWidth(width);
    auto* row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);

    const QFont font = AuthKit::plex(16, QFont::DemiBold);
    const QString current = QStringLiteral(
        "QLabel, QPushButton { color: #252B37; background: transparent; border: none; }");
    const QString other = QStringLiteral(
        "QPushButton { color: #616161; background: transparent; border: none;"
        " border-radius: 8px; padding: 4px 8px; }"
        "QPushButton:hover { background: #EEF2FF; }");
    // Captures by reference are fine here because the lambda runs only while this function does.
    // The current step becomes a plain label, so it cannot be pressed or reached by Tab.
    auto makeStep = [&](const QString& text, bool isCurrent, const QString& name) -> QWidget* {
        if (isCurrent) {
            auto* l = new QLabel(text, inner);
            l->setObjectName(name);
            l->setFont(font);
            l->setStyleSheet(current);
            return l;
        }
        auto* b = new QPushButton(text, inner);
        b->setObjectName(name);
        b->setFont(font);
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(other);
        // The click handler outlives this call, so it holds its own copy of `onOther`; an empty
        // function makes the press do nothing.
        QObject::connect(b, &QPushButton::clicked, b, [onOther] {
            if (onOther) onOther();
        });
        return b;
    };
    row->addWidget(
        makeStep(QStringLiteral("Account"), accountIsCurrent, QStringLiteral("accountCrumb")));
    auto* chevron = new QLabel(MaterialGlyph::text(MaterialGlyph::chevronRight), inner);
    chevron->setFont(MaterialGlyph::font(20));
    chevron->setStyleSheet(QStringLiteral("color: #9E9E9E;"));
    row->addWidget(chevron);
    row->addWidget(makeStep(QStringLiteral("Business account"), !accountIsCurrent,
                            QStringLiteral("businessCrumb")));
    row->addStretch(1);

    // Equal stretches on both sides keep the fixed-width part centred, in line with a centred card
    // of the same width.
    outer->addStretch(1);
    outer->addWidget(inner);
    outer->addStretch(1);
    return strip;
}

QWidget* logInLink(QWidget* parent) {
    auto* link = AuthKit::link(QStringLiteral("Already have an account? Log in"),
                               AuthKit::plex(13, QFont::Medium), parent,
                               [] { Navigator::instance().offAllNamed(QStringLiteral("/")); });
    link->setObjectName(QStringLiteral("logInLink"));
    return link;
}

void focusFirstFieldOnShow(QWidget* step, QWidget* card, AuthTextField* first) {
    // The focus goes to the inner line edit, since that is the widget that takes the typing.
    FocusHandoff::focusOnShow(step, card, first->lineEdit());
}

}  // namespace SignupKit
