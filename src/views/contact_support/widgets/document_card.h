#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

// One document of the support centre: its title centred in semi-bold, its body as paragraphs of
// grey text (cut at every blank line, each piece one paragraph, an empty piece too, the text
// otherwise untouched), and a thin divider at the end.
class DocumentCard : public QWidget {
    Q_OBJECT
public:
    DocumentCard(const QString& title, const QString& body, bool bordered, bool compact,
                 QWidget* parent = nullptr);

    static QStringList paragraphs(const QString& body);
};
