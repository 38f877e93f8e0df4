/*
 * Stores and reads the issued documents of MOV_DOCUMENTO through the Firebird statement layer.
 * storeIssuedDocument hashes the form's PDF, stamps the finalization time and inserts one row in
 * the caller's transaction, then hands back the values it wrote. latestIssuedDocument reads the
 * row with the highest CODIGO for a PPP, optionally without its PDF. It turns the blob columns
 * back into bytes with bytesOf.
 */
#include "data/issued_documents.h"

#include "data/fb/statement.h"

#include <QCryptographicHash>

namespace {

// A binary blob comes from the Firebird layer as hexadecimal text.
QByteArray bytesOf(const QVariant& blob) {
    // A null blob gives an empty array, for example the PDF column replaced by a null cast.
    if (blob.isNull()) return {};
    if (blob.typeId() == QMetaType::QByteArray) return blob.toByteArray();
    return QByteArray::fromHex(blob.toString().toLatin1());
}

}  // namespace

// Gives 64 lowercase hexadecimal digits, as QByteArray::toHex writes them.
QString sha256Hex(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

IssuedDocument storeIssuedDocument(fb::Transaction& transaction, int codMov, const QDate& emissao,
                                   const QString& modelo, const IssuedForm& form) {
    IssuedDocument document{codMov, emissao, QDateTime::currentDateTime(), modelo, sha256Hex(form.pdf), form.pdf,
                            form.pages};
    // To the second, as the column keeps it and as it is shown.
    document.finalizacao.setTime(QTime(document.finalizacao.time().hour(), document.finalizacao.time().minute(),
                                       document.finalizacao.time().second()));
    // The insert runs in the caller's transaction and nothing is committed here. The returned
    // document holds the time cut to the second, so it matches what a later read gives.
    fb::Statement insert(transaction,
                         QStringLiteral("insert into MOV_DOCUMENTO (COD_MOV, DT_EMISSAO, DT_FINALIZACAO, MODELO, SHA256, "
                                        "PDF, PAGINAS) values (:COD_MOV, :DT_EMISSAO, :DT_FINALIZACAO, :MODELO, "
                                        ":SHA256, :PDF, :PAGINAS)"));
    insert.setParameter(QStringLiteral("COD_MOV"), codMov);
    insert.setParameter(QStringLiteral("DT_EMISSAO"), emissao);
    insert.setParameter(QStringLiteral("DT_FINALIZACAO"), document.finalizacao);
    insert.setParameter(QStringLiteral("MODELO"), modelo);
    insert.setParameter(QStringLiteral("SHA256"), document.sha256);
    insert.setParameter(QStringLiteral("PDF"), form.pdf);
    insert.setParameter(QStringLiteral("PAGINAS"), form.pages);
    insert.execute();
    return document;
}

std::optional<IssuedDocument> latestIssuedDocument(fb::Transaction& transaction, int codMov, bool withPdf) {
    // Without withPdf the PDF column becomes a null of another type, which keeps the column
    // positions below unchanged. The columns are read by position, in the order of the struct's
    // fields.
    fb::Statement select(transaction,
                         QStringLiteral("select first 1 DT_EMISSAO, DT_FINALIZACAO, MODELO, SHA256, %1, PAGINAS "
                                        "from MOV_DOCUMENTO where COD_MOV = :COD_MOV order by CODIGO desc")
                             .arg(withPdf ? QStringLiteral("PDF") : QStringLiteral("cast(null as integer) as PDF")));
    select.setParameter(QStringLiteral("COD_MOV"), codMov);
    select.execute();
    if (!select.fetch()) return std::nullopt;
    IssuedDocument document{codMov,
                            select.value(0).toDate(),
                            select.value(1).toDateTime(),
                            select.value(2).toString().trimmed(),
                            select.value(3).toString().trimmed(),
                            bytesOf(select.value(4)),
                            bytesOf(select.value(5))};
    select.closeCursor();
    return document;
}
