// A PPP's history that later work cannot rewrite, against a real company
// database: each placement prints the values it was recorded with, and a
// finalized PPP prints as it was issued.
#include "ppp_print_fixture.h"

#include "data/issued_documents.h"
#include "ppp/bulk_entry/bulk_entry.h"
#include "ppp/finalization/ppp_finalization.h"
#include "ppp/placement_refresh.h"
#include "ppp/ppp_editor_data.h"
#include "printing/report/page_archive.h"
#include "printing/report/pdf_output.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using Status = PppPrintResult::Status;

namespace {

class PppHistoryTest : public PppPrintTest {
public:
    // The registries renamed as a payroll would rename them: the sectors and
    // functions of both placements of a filled PPP (sector 1 and function 1
    // closed in 2012, sector 2 and function 2 open).
    void renameEverything() {
        run(QStringLiteral("update SETOR set NOME = 'LINHA DE MONTAGEM', CPF_CNPJ = '98.765.432/0001-98' "
                           "where CODIGO in (1, 2)"));
        run(QStringLiteral("update FUNCAO set NOME = 'OPERADOR DE ROBO DE SOLDAGEM', CARGO = 'OPERADOR', CBO = '723310', "
                           "COD_GFIP = '02', REQUISITOS_ATIVIDADE = 'Opera robôs.' where CODIGO in (1, 2)"));
    }

    // The texts of the pages, a text wrapped in its cell read as one line.
    static QStringList read(const std::vector<report::Page>& all) {
        QStringList texts = pages::texts(all);
        for (QString& text : texts) text.replace(u'\n', u' ');
        return texts;
    }
    QStringList printed(int code) {
        EXPECT_EQ(print(individual(code)).status, Status::Done);
        return read(pages);
    }
};

}  // namespace

TEST_F(PppHistoryTest, ARenameReachesOnlyOpenPeriodsOfPppsNotFinalized) {
    const int open = filled(QStringLiteral("JOSÉ DA SILVA"));
    const int finalized = filled(QStringLiteral("MARIA SOUZA"));
    run(QStringLiteral("update MOV set STATUS = 'B' where CODIGO = %1").arg(finalized));
    renameEverything();

    const QStringList joseTexts = printed(open);
    // The closed period, 2008 to 2012: as recorded.
    for (const char* kept : {"PRODUÇÃO", "OPERADOR DE PRENSA EXCÊNTRICA", "OPERADOR DE MÁQUINAS", "784205"})
        EXPECT_TRUE(joseTexts.contains(QString::fromUtf8(kept))) << kept;
    EXPECT_TRUE(joseTexts.filter(QStringLiteral("Opera prensas excêntricas")).size() == 1) << "item 14 as recorded";
    // The open period takes the registry's new values.
    for (const char* now : {"LINHA DE MONTAGEM", "OPERADOR DE ROBO DE SOLDAGEM", "723310", "Opera robôs."})
        EXPECT_TRUE(joseTexts.contains(QString::fromUtf8(now))) << now;
    EXPECT_FALSE(joseTexts.contains(QStringLiteral("SOLDADOR MIG"))) << "the open period's old name is gone";

    // A finalized PPP stored no document here (finalized by hand), and still
    // keeps every period as recorded.
    const QStringList mariaTexts = printed(finalized);
    EXPECT_TRUE(mariaTexts.contains(QStringLiteral("SOLDADOR MIG")));
    EXPECT_FALSE(mariaTexts.contains(QStringLiteral("LINHA DE MONTAGEM")));
}

TEST_F(PppHistoryTest, TheEditorsActionBringsTheRegistryIntoAClosedPeriod) {
    const int code = filled(QStringLiteral("JOSÉ DA SILVA"));
    renameEverything();
    {
        PppEditorData editor(*dm);
        editor.open();
        ASSERT_TRUE(editor.ibdMov.locate(QStringLiteral("CODIGO"), code));
        // Not while the PPP is only being looked at.
        EXPECT_FALSE(atualizaPeriodoComCadastro(editor));
        EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("O cadastro não está no modo de edição")});

        editor.ibdMov.edit();
        ASSERT_TRUE(editor.ibdMovDesc.locate(QStringLiteral("DT_FINAL"), QDate(2012, 4, 30)));
        prompts.messages.clear();
        prompts.answers = {false, true};
        EXPECT_FALSE(atualizaPeriodoComCadastro(editor)) << "declined";
        ASSERT_EQ(prompts.questionsAsked.size(), 1);
        EXPECT_TRUE(prompts.questionsAsked[0].startsWith(
            QStringLiteral("O período de 10/03/2008 a 30/04/2012 passa a ter os dados atuais do cadastro:\r"
                           "Setor: PRODUÇÃO → LINHA DE MONTAGEM\r")))
            << prompts.questionsAsked[0].toStdString();
        EXPECT_EQ(prompts.questionDefaults[0], DefaultAnswer::No);
        EXPECT_TRUE(atualizaPeriodoComCadastro(editor));
        EXPECT_EQ(editor.ibdMovDesc.text(QStringLiteral("SETOR_NOME")), QStringLiteral("LINHA DE MONTAGEM"));
        editor.ibdMov.post();  // saved with the PPP
        prompts.messages.clear();
        EXPECT_FALSE(atualizaPeriodoComCadastro(editor)) << "nothing left to bring";
        editor.ibdMov.edit();
        ASSERT_TRUE(editor.ibdMovDesc.locate(QStringLiteral("DT_FINAL"), QDate(2012, 4, 30)));
        EXPECT_FALSE(atualizaPeriodoComCadastro(editor));
        EXPECT_EQ(prompts.texts().last(), placementrefresh::kJaAtualizado);
        editor.ibdMov.cancel();
    }
    const QStringList texts = printed(code);
    EXPECT_FALSE(texts.contains(QStringLiteral("PRODUÇÃO")));
    EXPECT_EQ(texts.count(QStringLiteral("LINHA DE MONTAGEM")), 2) << "both placements";
}

// Finalizing stores the document as printed then; whatever happens to the
// registries and the PPPs afterwards, printing it gives that document, byte
// for byte, and its emission date stays.
TEST_F(PppHistoryTest, AFinalizedPppPrintsAsItWasIssued) {
    const int code = filled(QStringLiteral("JOSÉ DA SILVA"));
    const int other = filled(QStringLiteral("MARIA SOUZA"));
    PppFinalization finalization(*dm, prompts, pppFormIssuer(*dm));
    ASSERT_TRUE(finalization.confirma(QString::number(code), PppFinalization::Acao::Finalizar,
                                      QStringLiteral("20/02/2024")));
    EXPECT_TRUE(prompts.texts().value(0).startsWith(QStringLiteral("PPP finalizado com sucesso!\r"
                                                                   "Finalizado com data de emissão 20/02/2024")));
    const std::optional<IssuedDocument> stored = latestIssuedDocument(tx(), code);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->pdf.startsWith("%PDF"));
    EXPECT_EQ(stored->sha256, sha256Hex(stored->pdf));
    EXPECT_EQ(stored->emissao, QDate(2024, 2, 20));
    EXPECT_EQ(stored->modelo, formModelOption(PppFormModel::Vigente2022)) << "the model in force unless told";
    EXPECT_EQ(emissao(code), QVariant(QDate(2024, 2, 20)));
    const QStringList issuedTexts = read(report::unarchivePages(stored->pages));
    EXPECT_TRUE(issuedTexts.contains(QStringLiteral("20/02/2024")));
    EXPECT_TRUE(issuedTexts.contains(QStringLiteral("SOLDADOR MIG")));

    // Afterwards: a rename and a bulk entry of exposures for the function
    // both PPPs hold now.
    renameEverything();
    BulkEntry bulk(*dm, prompts);
    ExposureEntry entry{QStringLiteral("2"), QStringLiteral("F"), QStringLiteral("S"), QStringLiteral("S"),
                        QStringLiteral("CALOR"), QStringLiteral("28 IBUTG"), QStringLiteral("NHO 06"), {}};
    entry.inicio = QStringLiteral("01/03/2024");
    prompts.answers = {true};
    ASSERT_TRUE(bulk.Exposicoes(entry));
    EXPECT_EQ(committed(QStringLiteral("select count(*) from MOV_EXPOSICAO where FATOR_RISCO = 'CALOR'")).toInt(), 1);
    EXPECT_EQ(committed(QStringLiteral("select COD_MOV from MOV_EXPOSICAO where FATOR_RISCO = 'CALOR'")).toInt(),
              other);

    // Printed again, into a file as vxppp-cli writes it, with another date.
    const QString pdf = QDir(dir.path()).filePath(QStringLiteral("de novo.pdf"));
    PppPrintDriver driver(*dm, prompts, {}, model);
    ASSERT_EQ(driver.run(individual(code, QStringLiteral("15/03/2024")), true,
                         [&](report::Report& form) -> std::optional<int> { return report::writePdf(form, pdf); })
                  .status,
              Status::Done);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), stored->pdf) << "the stored document, byte for byte";
    EXPECT_EQ(emissao(code), QVariant(QDate(2024, 2, 20)));

    // The preview shows the stored pages and says what they are.
    report::Report* shown = nullptr;
    QString notice;
    ASSERT_EQ(driver.run(individual(code), false, [&](report::Report& form) -> std::optional<int> {
                        shown = &form;
                        notice = form.notice;
                        pages = report::generatePages(form);
                        return int(pages.size());
                    }).status,
              Status::Done);
    EXPECT_EQ(read(pages), issuedTexts);
    EXPECT_TRUE(notice.startsWith(QStringLiteral("PPP finalizado em %1: documento emitido (data de emissão 20/02/2024)")
                                      .arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")))))
        << notice.toStdString();

    // In a run by sector the finalized PPP gives its stored pages; the
    // other prints from its data, renamed.
    ASSERT_EQ(print(sectors(QStringLiteral("1"), QStringLiteral("1"))).status, Status::Done);
    const QStringList both = read(pages);
    EXPECT_EQ(both.count(QStringLiteral("SOLDADOR MIG")), issuedTexts.count(QStringLiteral("SOLDADOR MIG")))
        << "only the finalized PPP's";
    EXPECT_EQ(both.count(QStringLiteral("LINHA DE MONTAGEM")), 1) << "the open PPP's open placement";
    EXPECT_EQ(emissao(code), QVariant(QDate(2024, 2, 20)));
    EXPECT_EQ(emissao(other), QVariant(QDate(2024, 3, 15)));
}

TEST_F(PppHistoryTest, FinalizingRefusesAnEmissionDateThePppCannotHaveAndKeepsAnIssuedDocument) {
    const int code = filled(QStringLiteral("JOSÉ DA SILVA"));  // admitted on 10/03/2008
    PppFinalization finalization(*dm, prompts, pppFormIssuer(*dm));
    const QString tomorrow = QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
    const struct {
        QString emissao;
        QString message;
    } refused[] = {
        {QStringLiteral("09/03/2008"),
         QStringLiteral("A data de emissão 09/03/2008 é anterior à admissão do funcionário, em 10/03/2008.")},
        {tomorrow, QStringLiteral("A data de emissão %1 é posterior à data de hoje.").arg(tomorrow)},
        {QStringLiteral("31/02/2024"), QStringLiteral("Data inválida: 31/02/2024. Informe dia, mês e ano (dd/mm/aaaa).")},
    };
    for (const auto& c : refused) {
        prompts.messages.clear();
        EXPECT_FALSE(finalization.confirma(QString::number(code), PppFinalization::Acao::Finalizar, c.emissao));
        EXPECT_EQ(prompts.texts(), QStringList{c.message});
    }
    EXPECT_EQ(committed(QStringLiteral("select count(*) from MOV_DOCUMENTO")).toInt(), 0);
    EXPECT_EQ(committed(QStringLiteral("select STATUS from MOV where CODIGO = :CODE"), code).toString(), "L");

    // Blank: the day it was printed.
    run(QStringLiteral("update MOV set DT_EMISSAO = '2023-07-01' where CODIGO = %1").arg(code));
    ASSERT_TRUE(finalization.confirma(QString::number(code), PppFinalization::Acao::Finalizar));
    const std::optional<IssuedDocument> first = latestIssuedDocument(tx(), code);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->emissao, QDate(2023, 7, 1));

    // Again while finalized: the document handed over stays.
    prompts.messages.clear();
    EXPECT_FALSE(finalization.confirma(QString::number(code), PppFinalization::Acao::Finalizar,
                                       QStringLiteral("02/07/2023")));
    EXPECT_EQ(prompts.texts(),
              QStringList{QStringLiteral("O PPP já está finalizado; o documento emitido em 01/07/2023 foi mantido.")});
    EXPECT_EQ(committed(QStringLiteral("select count(*) from MOV_DOCUMENTO")).toInt(), 1);

    // Released, mended and finalized again: a new document is in force, the
    // first one is kept.
    ASSERT_TRUE(finalization.confirma(QString::number(code), PppFinalization::Acao::Liberar));
    run(QStringLiteral("update MOV set NOME = 'JOSÉ DA SILVA FILHO' where CODIGO = %1").arg(code));
    ASSERT_TRUE(finalization.confirma(QString::number(code), PppFinalization::Acao::Finalizar,
                                      QStringLiteral("03/07/2023")));
    const std::optional<IssuedDocument> second = latestIssuedDocument(tx(), code);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->emissao, QDate(2023, 7, 3));
    EXPECT_NE(second->sha256, first->sha256);
    EXPECT_EQ(committed(QStringLiteral("select count(*) from MOV_DOCUMENTO")).toInt(), 2);
}
