#pragma once

#include <QString>
#include <QStringView>
#include <exception>
#include <optional>
#include <span>

class Prompts;

// The text of `S` after the first `Sep`; empty when `Sep` does not occur.
QString StrDireito(const QString& S, QChar Sep);
// The text of `S` before the first `Sep`; all of `S` when `Sep` does not occur.
QString StrEsquerdo(const QString& S, QChar Sep);

// Explanations for the key constraints of the company schema. Constraints not
// listed get none: the server's own error is then all the user sees.
struct PrimaryKeyMessage {
    QStringView constraint;
    QStringView message;
};
struct ForeignKeyMessage {
    QStringView constraint;
    QStringView onPost;    // saving the referring row
    QStringView onOther;   // any other event: deleting the referenced row
};
std::span<const PrimaryKeyMessage> primaryKeyMessages();
std::span<const ForeignKeyMessage> foreignKeyMessages();

// The explanation for a server message, when it reports a primary, unique or
// foreign key violation of a constraint in the tables above. The constraint
// name is the first quoted word of the message, as the server writes it
// (violation of FOREIGN KEY constraint "FK_MOV_SETOR" on table "MOV").
// `evento` is "post" for a save; any other text is taken as a deletion.
std::optional<QString> explanationFor(const QString& serverMessage, const QString& evento);

// Called by the post-error and delete-error handlers: shows the explanation,
// if any, as an information box. The caller then lets the error go on to the
// application-wide display, which shows the server's message itself.
void MostraErro(const std::exception& E, const QString& evento, Prompts& prompts);
