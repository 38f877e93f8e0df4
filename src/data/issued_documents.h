#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace fb {
class Transaction;
}

// A finalized PPP as it was issued (MOV_DOCUMENTO): the PDF handed over,
// its SHA-256, its emission date, the form's model, and its laid-out pages
// archived, which print and preview show again. Stored once per
// finalization and never changed; after a release and a new finalization the
// latest is the one in force.
struct IssuedDocument {
    int codMov = 0;
    QDate emissao;
    QDateTime finalizacao;
    QString modelo;
    QString sha256;  // of `pdf`, 64 hexadecimal digits
    QByteArray pdf;
    QByteArray pages;  // report::archivePages
};

// What finalizing asks of the form: PPP `codigo` laid out as issued on
// `emissao` in the form's model `modelo`, as PDF and as archived pages. The
// print layer makes it (pppFormIssuer); throws what printing throws.
struct IssuedForm {
    QByteArray pdf;
    QByteArray pages;
};
using FormIssuer = std::function<IssuedForm(int codigo, const QDate& emissao, const QString& modelo)>;

QString sha256Hex(const QByteArray& bytes);

// Adds the document (its SHA-256 taken from its PDF, its finalization now)
// and gives it back as stored.
IssuedDocument storeIssuedDocument(fb::Transaction& transaction, int codMov, const QDate& emissao,
                                   const QString& modelo, const IssuedForm& form);

// The document in force of PPP `codMov`: the latest stored; nothing when it
// has none (a PPP finalized before documents were kept, or never). Without
// `withPdf` its PDF is left unread (a print run of many PPPs needs only
// their pages).
std::optional<IssuedDocument> latestIssuedDocument(fb::Transaction& transaction, int codMov, bool withPdf = true);
