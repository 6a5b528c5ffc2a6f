/*
 * Describes the drawer's entries as plain data and supplies one fixed list of them, shared by its
 * callers.
 */
#pragma once

#include "platform/glyph_codes.h"

#include <QChar>
#include <QList>
#include <QString>

// One entry of the navigation drawer.
struct NavItem {
    // A QChar is a single UTF-16 unit, so a glyph code above U+FFFF would not fit.
    QChar icon;
    QString label;
    // Written out separately from the label, not derived from it: "Invoices" goes with
    // "/invoicepage".
    QString route;

    // The nine sections every page gives the drawer, in order.
    static const QList<NavItem>& mainEntries() {
        // Built on the first call and kept until the program ends, so the returned reference stays
        // valid; being const, it cannot be altered by one page for the others.
        static const QList<NavItem> entries{
            {QChar(MaterialGlyph::dashboard), QStringLiteral("Dashboard"),
             QStringLiteral("/dashboard")},
            {QChar(MaterialGlyph::shoppingCart), QStringLiteral("Pos"), QStringLiteral("/pos")},
            {QChar(MaterialGlyph::inventory2), QStringLiteral("Inventory"),
             QStringLiteral("/inventory")},
            {QChar(MaterialGlyph::analytics), QStringLiteral("Invoices"),
             QStringLiteral("/invoicepage")},
            {QChar(MaterialGlyph::barChart), QStringLiteral("Reports"), QStringLiteral("/reports")},
            {QChar(MaterialGlyph::person), QStringLiteral("Customers"),
             QStringLiteral("/customers")},
            {QChar(MaterialGlyph::group), QStringLiteral("Users & Roles"),
             QStringLiteral("/usersRoles")},
            {QChar(MaterialGlyph::settings), QStringLiteral("Settings"),
             QStringLiteral("/settings")},
            {QChar(MaterialGlyph::supportAgent), QStringLiteral("Contact Support"),
             QStringLiteral("/contact_support")},
        };
        return entries;
    }
};
