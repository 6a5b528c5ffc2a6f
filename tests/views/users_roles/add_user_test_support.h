#pragma once

// The add-user form filled in for a new user, and a users list that lags behind its writes:
// shared by the tests of a user's creation whose answer is lost.

#include "dev_server.h"
#include "views/users_roles/widget/add_user_form.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>

namespace AddUserTest {

// Fills `form` for Bisi Ade, a manager.
inline void fill(AddUserForm* form) {
    form->fullNameField()->setText(QStringLiteral("Bisi Ade"));
    form->emailField()->setText(QStringLiteral("bisi@adaeze.test"));
    const int manager = form->roleDropdown()->findText(QStringLiteral("Manager"));
    form->roleDropdown()->setCurrentIndex(manager);
    Q_EMIT form->roleDropdown()->activated(manager);
    form->passwordField()->setText(QStringLiteral("Secret123"));
    form->confirmationField()->setText(QStringLiteral("Secret123"));
}

// From now on the users list read after a lost answer does not show the new user yet (a list
// that lags behind its writes): the form cannot tell whether the user was created, and asks.
inline void listLagsBehind(DevServer* server) {
    server->override(
        QStringLiteral("GET"), QStringLiteral("/api/allUsers"),
        [usual = server->usual(QStringLiteral("GET"), QStringLiteral("/api/allUsers"))](
            const DevRequest& r, DemoState& s) {
            DevResponse answer = usual(r, s);
            QJsonObject body = QJsonDocument::fromJson(answer.body).object();
            QJsonArray listed;
            for (const QJsonValue& user : body.value(QStringLiteral("data")).toArray())
                if (!user.toObject()
                         .value(QStringLiteral("email"))
                         .toString()
                         .startsWith(QStringLiteral("bisi")))
                    listed.append(user);
            body.insert(QStringLiteral("data"), listed);
            return DevResponse::json(answer.status, body);
        });
}

}  // namespace AddUserTest
