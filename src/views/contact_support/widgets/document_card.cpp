/*
 * Builds a document's white card once, in the constructor: a centred title, one label per piece of
 * the body and a closing divider, stacked in a single column. A static helper cuts the body into
 * pieces, and the card keeps no copy of the texts to update later.
 */
#include "views/contact_support/widgets/document_card.h"

#include "custom/widgets/kit_font.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

// Two newlines make a cut and are dropped, while a single one stays inside its paragraph as a line
// break. Four in a row leave an empty piece between two texts, and an empty body gives one empty
// piece.
QStringList DocumentCard::paragraphs(const QString& body) {
    return body.split(u"\n\n"_s);
}

DocumentCard::DocumentCard(const QString& title, const QString& body, bool bordered, bool compact,
                           QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"documentCard"_s);
    setAttribute(Qt::WA_StyledBackground);
    // The selector by object name keeps the border and the rounding on the card; a bare rule would
    // reach the labels inside as well.
    setStyleSheet(u"#documentCard { background: white; border-radius: 12px; border: %1; }"_s.arg(
        bordered ? u"1px solid #EAECF0"_s : u"none"_s));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(compact ? 16 : 32, compact ? 20 : 32, compact ? 16 : 32,
                               compact ? 20 : 32);
    column->setSpacing(0);

    auto* heading = new QLabel(title);
    heading->setObjectName(u"documentTitle"_s);
    heading->setTextFormat(Qt::PlainText);
    heading->setWordWrap(true);
    heading->setAlignment(Qt::AlignCenter);
    heading->setFont(KitFont::inter(compact ? 20 : 24, QFont::DemiBold));
    heading->setStyleSheet(u"color: #101828; border: none;"_s);
    column->addWidget(heading);
    column->addSpacing(compact ? 16 : 24);

    for (const QString& text : paragraphs(body)) {
        auto* paragraph = new QLabel(text);
        paragraph->setObjectName(u"documentParagraph"_s);
        paragraph->setTextFormat(Qt::PlainText);
        paragraph->setWordWrap(true);
        paragraph->setFont(KitFont::inter(compact ? 14 : 15, QFont::Normal));
        paragraph->setStyleSheet(u"color: #475467; border: none;"_s);
        paragraph->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(paragraph);
        column->addSpacing(12);
    }
    // Adds to the 12 after the last paragraph, so the divider stands 24 below the text.
    column->addSpacing(12);
    auto* line = new QFrame;
    line->setObjectName(u"documentDivider"_s);
    line->setFixedHeight(1);
    line->setStyleSheet(u"background: #EAECF0; border: none;"_s);
    column->addWidget(line);
}
