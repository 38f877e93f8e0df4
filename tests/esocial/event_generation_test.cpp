// Generating the SST events of real PPPs: files named by their Id, valid
// against the official schemas, logged in ESOCIAL_EVENTO, and the log's rules
// when the events are generated again.
#include "esocial_fixture.h"

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "esocial/event_log.h"
#include "esocial/schema_validation.h"
#include "esocial/xml_document.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace esocial;

namespace {

// Returns the first event of the given type with the given reference date, or nullptr. The pointer
// refers into ppp.eventos and is valid only while that result lives.
const EventResult* find(const PppResult& ppp, EventType tipo, const QDate& referencia) {
    for (const EventResult& e : ppp.eventos)
        if (e.tipo == tipo && e.referencia == referencia) return &e;
    return nullptr;
}

class EventGenerationTest : public EsocialDbTest {
protected:
    void run(const QString& sql) { DataModuleDbTest::run(sql); }
    // Counts all the rows of the event log.
    int logRows() { return scalar("select count(*) from esocial_evento").toInt(); }
};

TEST_F(EventGenerationTest, EveryEventOfAPppIsWrittenNamedByItsIdAndLogged) {
    // Employee 8 has no CPF, so its PPP is refused as a whole and produces no events.
    run("insert into mov (codigo, cod_empresa, nome, matricula, status) values (8, 1, 'SEM CPF', 'M8', 'L')");
    const Outcome o = generate(request());

    ASSERT_EQ(o.ppps.size(), 2u);
    const PppResult& seven = o.ppp(7);
    EXPECT_FALSE(seven.recusado());
    ASSERT_EQ(seven.eventos.size(), 6u);
    // The S-2240 events are keyed by the start of each condition, and the S-2220 events by exam
    // date.
    const QList<QDate> s2240{QDate(2021, 1, 1), QDate(2022, 6, 1), QDate(2023, 1, 1)};
    const QList<QDate> s2220{QDate(2022, 3, 2), QDate(2023, 1, 2), QDate(2023, 3, 5)};
    for (const QDate& day : s2240) ASSERT_NE(find(seven, EventType::S2240, day), nullptr) << day.toString().toStdString();
    for (const QDate& day : s2220) ASSERT_NE(find(seven, EventType::S2220, day), nullptr) << day.toString().toStdString();
    EXPECT_EQ(o.ppp(8).recusas, QStringList{"O trabalhador não tem CPF."});
    EXPECT_EQ(o.totals.gerados, 6);
    EXPECT_EQ(o.totals.pppsRecusados, 1);
    EXPECT_EQ(totalsText(o.totals), "2 PPPs: 6 eventos gerados, 0 já gerados, 0 recusados; 1 PPP com recusa.");

    // The Id carries the injected clock, 20240506102030, and ends with a run sequence from 1 to 6.
    static const QRegularExpression idForm("^ID186420975000000202405061020300000[1-6]$");
    QStringList ids;
    for (const EventResult& e : seven.eventos) {
        EXPECT_EQ(e.outcome, EventOutcome::Gerado);
        EXPECT_TRUE(idForm.match(e.id).hasMatch()) << e.id.toStdString();
        ids << e.id;
    }
    // eventFiles() lists the files by name, so the Ids are sorted before comparing.
    ids.sort();
    QStringList expectedFiles;
    for (const QString& id : ids) expectedFiles << id + ".xml";
    EXPECT_EQ(eventFiles(), expectedFiles);

    // The log holds each event as written.
    EventLog log(dm->IBTransaction1());
    for (const EventResult& e : seven.eventos) {
        SCOPED_TRACE(e.id.toStdString());
        const std::optional<LoggedEvent> row = log.find(e.id);
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(row->tipo, e.tipo);
        EXPECT_EQ(row->codMov, 7);
        EXPECT_EQ(row->referencia, e.referencia);
        EXPECT_EQ(row->geracao, QDateTime(QDate(2024, 5, 6), QTime(10, 20, 30)));
        EXPECT_EQ(row->indRetif, "1");
        EXPECT_TRUE(row->recibo.isEmpty());
        // The log keeps the full path of the file written.
        EXPECT_EQ(row->arquivo, out.filePath(e.id + ".xml"));
        // Only the length of the stored content value is checked here.
        EXPECT_EQ(row->conteudo.size(), 64);
        // The log holds the same bytes as the file on disk.
        EXPECT_EQ(log.xml(e.id).toUtf8(), fileBytes(row->arquivo));
        // Worked values: -1 for every S-2240; for the S-2220 events, 3 for the 2023-01-02 exam and
        // 1 for the other two.
        EXPECT_EQ(row->subtype, e.tipo == EventType::S2220 ? (e.referencia == QDate(2023, 1, 2) ? 3 : 1) : -1)
            << "the S-2220's exam type read back from its XML";
    }
}

// Checks, as fragments of one S-2240, that each value of PPP 7's 2023 condition reaches its XML
// element.
TEST_F(EventGenerationTest, TheEventsSayWhatThePppSays) {
    generate(request());
    // Trimmed before it is used to build the file name.
    const QString id = scalar("select id from esocial_evento where tipo = 'S-2240' and dt_referencia = '2023-01-01'")
                           .toString().trimmed();
    const QString xml = QString::fromUtf8(fileBytes(out.filePath(id + ".xml")));
    // Each fragment is searched for separately, so only the order inside each fragment is checked.
    for (const char* part : {
             "<eSocial xmlns=\"http://www.esocial.gov.br/schema/evt/evtExpRisco/v_S_01_03_00\">",
             "<ideEvento><indRetif>1</indRetif><tpAmb>2</tpAmb><procEmi>1</procEmi><verProc>VxPPP " VX_VERSION
             "</verProc></ideEvento>",
             "<ideEmpregador><tpInsc>1</tpInsc><nrInsc>86420975</nrInsc></ideEmpregador>",
             "<ideVinculo><cpfTrab>",
             "<matricula>M000007</matricula>",
             "<dtIniCondicao>2023-01-01</dtIniCondicao>",
             "<infoAmb><localAmb>1</localAmb><dscSetor>PINTURA</dscSetor><tpInsc>1</tpInsc><nrInsc>86420975000194</nrInsc>"
             "</infoAmb>",
             "<dscAtivDes>Pintar estruturas metálicas com pistola.</dscAtivDes>",
             "<agNoc><codAgNoc>01.18.001</codAgNoc><dscAgNoc>Sílica livre cristalizada</dscAgNoc><tpAval>2</tpAval>"
             "<epcEpi><utilizEPC>0</utilizEPC><utilizEPI>0</utilizEPI></epcEpi></agNoc>",
             "<agNoc><codAgNoc>02.01.014</codAgNoc><tpAval>1</tpAval><intConc>28.5</intConc><limTol>26.7</limTol>"
             "<unMed>10</unMed><tecMedicao>IBUTG - NHO 06</tecMedicao><epcEpi><utilizEPC>2</utilizEPC><eficEpc>S"
             "</eficEpc><utilizEPI>0</utilizEPI></epcEpi></agNoc>",
             "<respReg><cpfResp>11144477735</cpfResp><ideOC>4</ideOC><nrOC>5061234567</nrOC><ufOC>SP</ufOC></respReg>",
         })
        EXPECT_TRUE(xml.contains(QString::fromUtf8(part))) << part << "\n" << xml.toStdString();
    // No certificate is set in the request, so there is no Signature element.
    EXPECT_FALSE(xml.contains("Signature")) << "no certificate, no signature";
    // From the root element on, the file is written on a single line.
    EXPECT_FALSE(xml.mid(xml.indexOf("<eSocial")).trimmed().contains('\n')) << "no formatting blanks";
}

#ifdef VX_ESOCIAL_DIR
// Every event of the fixtures must pass the official schemas.
TEST_F(EventGenerationTest, EveryEventOfTheFixturesIsValidAgainstTheOfficialSchemas) {
    // Employee 9 has one placement and one responsible person but no exposures or exams, so it
    // adds one event. With PPPs 7 and 100 to 102 at six events each, the total is 4 × 6 + 1 = 25.
    run("insert into mov (codigo, cod_empresa, nome, cpf, matricula, status) values (9, 1, 'ANA', '39053344705', "
        "'M9', 'L')");
    run("insert into mov_desc (cod_mov, dt_inicial, cod_setor, cod_funcao) values (9, '2019-05-01', 2, 1)");
    run("insert into mov_responsavel (cod_mov, dt_inicial, cod_responsavel) values (9, '2019-05-01', 1)");
    insertSstPpps(dm->IBTransaction1(), 100, 3);
    const Outcome o = generate(request());
    EXPECT_EQ(o.totals.recusados, 0);
    EXPECT_EQ(o.totals.gerados, 4 * 6 + 1);
    // Each of the 25 events was validated during the run itself.
    EXPECT_EQ(o.totals.validados, 25);
    EXPECT_FALSE(o.notes.join(' ').contains("sem validação"));

    // Checked again on the files, apart from the run's own validation, with
    // the stand-in signature that an unsigned event gets.
    const EsocialSchemas schemas(schemaFolder());
    for (const QString& name : eventFiles()) {
        SCOPED_TRACE(name.toStdString());
        XmlDocument doc = XmlDocument::parse(fileBytes(out.filePath(name)));
        // The file text decides which schema applies: evtExpRisco for S-2240, evtMonit otherwise.
        const bool expRisco = QString::fromUtf8(fileBytes(out.filePath(name))).contains("evtExpRisco");
        EXPECT_EQ(schemas.validate(expRisco ? SchemaKind::ExpRisco : SchemaKind::Monit, doc, true), QStringList());
        EXPECT_FALSE(schemas.validate(expRisco ? SchemaKind::ExpRisco : SchemaKind::Monit, doc, false).isEmpty())
            << "without the stand-in the missing signature is refused";
    }
}

// A procedure code outside the table makes the 2023-01-02 exam's S-2220 fail the schema.
TEST_F(EventGenerationTest, AnEventTheSchemaRefusesIsNotWrittenAndItsReasonIsListed) {
    run("insert into procedimento (codigo, nome) values ('X1', 'CODIGO QUE NAO E DA TABELA 27')");
    run("update mov_exame set cod_procedimento = 'X1' where cod_mov = 7 and dt_aso = '2023-01-02'");
    const Outcome o = generate(request());
    const EventResult* refused = find(o.ppp(7), EventType::S2220, QDate(2023, 1, 2));
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->outcome, EventOutcome::Recusado);
    ASSERT_FALSE(refused->detalhes.isEmpty());
    // The reason names the XML path of the element refused.
    EXPECT_TRUE(refused->detalhes[0].startsWith(
        "Recusado pelo esquema: elemento /eSocial/evtMonit/exMedOcup/aso/exame/procRealizado: "))
        << refused->detalhes.join('\n').toStdString();
    // Five of PPP 7's six events are written. The refused event gets neither a file nor a log row.
    EXPECT_EQ(o.totals.gerados, 5);
    EXPECT_EQ(o.totals.recusados, 1);
    EXPECT_EQ(eventFiles().size(), 5);
    EXPECT_EQ(logRows(), 5);
}
#endif

TEST_F(EventGenerationTest, WithoutTheSchemasEveryEventIsGeneratedWithoutValidation) {
    setSchemas(out.filePath("nenhum"));
    const Outcome o = generate(request());
    EXPECT_EQ(o.totals.gerados, 6);
    EXPECT_EQ(o.totals.validados, 0);
    const QString notes = o.notes.join('\n');
    EXPECT_TRUE(notes.contains("Eventos S-2240 gerados sem validação: falta evtExpRisco.xsd na pasta dos esquemas"));
    EXPECT_TRUE(notes.contains("Eventos S-2220 gerados sem validação: falta evtMonit.xsd"));
    // Each event's own details also record that it was not validated.
    for (const EventResult& e : o.ppp(7).eventos) EXPECT_TRUE(e.detalhes.contains("sem validação"));

    // An empty folder setting gives a different note from a folder without the files.
    setSchemas({});
    const Outcome again = generate(request(), QDateTime(QDate(2024, 5, 7), QTime(9, 0)));
    EXPECT_TRUE(again.notes.join('\n').contains("a pasta dos esquemas do eSocial não foi informada"));
}

// A second run with the same content adds no files or rows. A different environment counts as
// different content.
TEST_F(EventGenerationTest, GeneratingAgainProducesNothingTwice) {
    generate(request());
    const Outcome again = generate(request(), QDateTime(QDate(2024, 5, 7), QTime(9, 0)));
    EXPECT_EQ(again.totals.gerados, 0);
    EXPECT_EQ(again.totals.jaGerados, 6);
    for (const EventResult& e : again.ppp(7).eventos) {
        EXPECT_EQ(e.outcome, EventOutcome::JaGerado);
        // The detail gives the first run's clock, to the minute.
        EXPECT_EQ(e.detalhes.value(0), "já gerado em 06/05/2024 10:20");
    }
    EXPECT_EQ(eventFiles().size(), 6);
    EXPECT_EQ(logRows(), 6);

    // Another environment is other content.
    setIni(QString(kKeyAmbiente), "1");
    const Outcome production = generate(request(), QDateTime(QDate(2024, 5, 8), QTime(9, 0)));
    EXPECT_EQ(production.totals.gerados, 6);
}

// Raising one agent's concentration changes the events where that agent is present. With no
// receipt yet, each new event replaces the earlier row and is still an original.
TEST_F(EventGenerationTest, ChangedContentWithoutAReceiptReplacesTheEarlierEventAsANewOriginal) {
    generate(request());
    const QString before = scalar("select id from esocial_evento where tipo = 'S-2240' and dt_referencia = '2021-01-01'")
                               .toString().trimmed();
    run("update mov_exposicao set int_conc = 91 where cod_mov = 7 and cod_agnoc = '02.01.001'");
    const Outcome o = generate(request(), QDateTime(QDate(2024, 5, 7), QTime(9, 0)));
    // The noise is open on two of the three S-2240.
    EXPECT_EQ(o.totals.gerados, 2);
    EXPECT_EQ(o.totals.jaGerados, 4);
    const EventResult* changed = find(o.ppp(7), EventType::S2240, QDate(2021, 1, 1));
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->outcome, EventOutcome::Gerado);
    // The detail names the Id being replaced.
    EXPECT_TRUE(changed->detalhes.contains(QString("substitui o evento %1, ainda sem recibo").arg(before)));
    EXPECT_EQ(logRows(), 6) << "the earlier row is replaced";
    // The earlier Id is gone from the log.
    EXPECT_EQ(scalar("select count(*) from esocial_evento where id = :CODE", before).toInt(), 0);
    // A replacement is still logged as an original, with indRetif 1.
    EXPECT_EQ(scalar("select ind_retif from esocial_evento where id = :CODE", changed->id).toString(), "1");
}

// Once a receipt is set, a change becomes a rectification that points to that receipt. Later
// changes replace the rectification, and unchanged content generates nothing.
TEST_F(EventGenerationTest, ChangedContentAfterAReceiptBecomesARectificationOfThatReceipt) {
    generate(request());
    const QString original = scalar("select id from esocial_evento where tipo = 'S-2220' and dt_referencia = '2023-03-05'")
                                 .toString().trimmed();
    EventLog(dm->IBTransaction1()).setRecibo(original, "1.2.0000000000012345678");
    // Commits the receipt while the transaction stays open for the next steps.
    dm->IBTransaction1().commitRetaining();
    run("update mov_exame set res_aso = '2' where cod_mov = 7 and dt_aso = '2023-03-05'");

    const Outcome o = generate(request(), QDateTime(QDate(2024, 5, 7), QTime(9, 0)));
    const EventResult* r = find(o.ppp(7), EventType::S2220, QDate(2023, 3, 5));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->outcome, EventOutcome::Retificacao);
    EXPECT_EQ(r->detalhes.value(0), "retifica o recibo 1.2.0000000000012345678");
    EXPECT_EQ(o.totals.retificacoes, 1);
    const QString xml = QString::fromUtf8(fileBytes(out.filePath(r->id + ".xml")));
    EXPECT_TRUE(xml.contains("<indRetif>2</indRetif><nrRecibo>1.2.0000000000012345678</nrRecibo>"));
    EXPECT_TRUE(xml.contains("<resAso>2</resAso>"));
    // The receipted original is kept alongside its rectification.
    EXPECT_EQ(logRows(), 7) << "the original with its receipt stays";
    EXPECT_EQ(scalar("select ind_retif from esocial_evento where id = :CODE", r->id).toString(), "2");

    // Changed again before the rectification's receipt: a new rectification
    // of the same receipt, in place of the first one.
    run("update mov_exame set res_aso = '1', normal = 'T', alterado = 'F' where cod_mov = 7 and dt_aso = '2023-03-05'");
    const Outcome third = generate(request(), QDateTime(QDate(2024, 5, 8), QTime(9, 0)));
    const EventResult* second = find(third.ppp(7), EventType::S2220, QDate(2023, 3, 5));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->outcome, EventOutcome::Retificacao);
    // The second rectification replaces the first one, which still has no receipt.
    EXPECT_TRUE(second->detalhes.contains(QString("substitui o evento %1, ainda sem recibo").arg(r->id)));
    // Replacing keeps the count at seven.
    EXPECT_EQ(logRows(), 7);

    // The same content as logged last: unchanged, whatever the receipts.
    const Outcome fourth = generate(request(), QDateTime(QDate(2024, 5, 9), QTime(9, 0)));
    // Content equal to the last logged event counts as unchanged, even though the original has a
    // receipt.
    EXPECT_EQ(fourth.totals.gerados, 0);
}

TEST_F(EventGenerationTest, AReceiptIsTypedOnlyInEsocialsFormAndForAnEventOfTheLog) {
    generate(request());
    const QString id = scalar("select first 1 id from esocial_evento").toString().trimmed();
    EventLog log(dm->IBTransaction1());
    // Returns the error text from setRecibo, or an empty string if it accepted the receipt.
    const auto refusal = [&](const QString& eventId, const QString& recibo) {
        try {
            log.setRecibo(eventId, recibo);
        } catch (const std::runtime_error& e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    EXPECT_EQ(refusal(id, "1.2.0000000000012345678"), QString());
    EXPECT_TRUE(refusal(id, "12345").startsWith("O recibo \"12345\" não tem a forma dos recibos do eSocial"));
    // A receipt of the same length but with another prefix is refused too.
    EXPECT_TRUE(refusal(id, "2.2.0000000000012345678").contains("não tem a forma"));
    // An Id that is not in the log is refused, and the message names that Id.
    EXPECT_EQ(refusal("ID1864209750000002099", "1.2.0000000000012345678"),
              "Nenhum evento gerado tem o Id ID1864209750000002099.");
    EXPECT_EQ(refusal(id, ""), QString()) << "an empty receipt clears it";
}

// An event that the PPP no longer gives produces a warning to exclude it through S-3000, but only
// when its type was requested.
TEST_F(EventGenerationTest, AnEventThePppNoLongerGivesIsPointedOut) {
    generate(request());
    run("delete from mov_exame where cod_mov = 7 and dt_aso = '2023-01-02'");
    const Outcome o = generate(request(), QDateTime(QDate(2024, 5, 7), QTime(9, 0)));
    const QString warnings = o.ppp(7).avisos.join('\n');
    EXPECT_TRUE(warnings.contains("O evento S-2220 de 02/01/2023")) << warnings.toStdString();
    EXPECT_TRUE(warnings.contains("exclua-o no eSocial (S-3000)"));

    // Asking for the S-2240 alone says nothing of the S-2220.
    GenerationRequest only2240 = request();
    // The first flag asks for S-2240 and the second for S-2220; here only S-2240 is requested.
    only2240.tipos = {true, false};
    EXPECT_TRUE(generate(only2240, QDateTime(QDate(2024, 5, 8), QTime(9, 0))).ppp(7).avisos.isEmpty());
}

TEST_F(EventGenerationTest, BatchesHoldAtMostFiftyEventsOfOneEmployerAndNumberOnAfterEarlierOnes) {
    // 20 PPPs of 6 events each give 120 events, which split into 50 + 50 + 20 across three
    // batches.
    insertSstPpps(dm->IBTransaction1(), 100, 19);  // 20 PPPs, 120 events
    GenerationRequest r = request();
    r.lotes = true;
    const Outcome o = generate(r);
    ASSERT_EQ(o.totals.gerados, 120);
    EXPECT_EQ(o.totals.lotes, 3);
    const QStringList batches = QDir(out.path()).entryList({"lote-*.xml"}, QDir::Files, QDir::Name);
    EXPECT_EQ(batches, (QStringList{"lote-0001.xml", "lote-0002.xml", "lote-0003.xml"}));
    const int expectedCounts[] = {50, 50, 20};
    for (int i = 0; i < 3; ++i) {
        const QString xml = QString::fromUtf8(fileBytes(out.filePath(batches[i])));
        // Counts the events in a batch by their Id attribute.
        EXPECT_EQ(xml.count("<evento Id=\"ID1"), expectedCounts[i]);
        // Each batch opens with the employer and transmitter header.
        EXPECT_TRUE(xml.contains("<envioLoteEventos grupo=\"2\"><ideEmpregador><tpInsc>1</tpInsc><nrInsc>86420975"
                                 "</nrInsc></ideEmpregador><ideTransmissor><tpInsc>1</tpInsc><nrInsc>86420975000194"
                                 "</nrInsc></ideTransmissor><eventos>"));
#ifdef VX_ESOCIAL_DIR
        const EsocialSchemas schemas(schemaFolder());
        XmlDocument doc = XmlDocument::parse(xml.toUtf8());
        EXPECT_EQ(schemas.validate(SchemaKind::Lote, doc, false), QStringList());
#endif
    }
    // Each event in a batch is the event's file, whole.
    const QString first = QString::fromUtf8(fileBytes(out.filePath(batches[0])));
    const QString anEvent = eventFiles().first();
    QString body = QString::fromUtf8(fileBytes(out.filePath(anEvent)));
    // Cuts the event file to its root element, which must appear whole inside the first batch.
    body = body.mid(body.indexOf("<eSocial")).trimmed();
    EXPECT_TRUE(first.contains(body));

    // Changing PPP 100's matricula changes its six events, and their batch takes the next number,
    // 0004.
    run("update mov set matricula = 'X100' where codigo = 100");
    const Outcome next = generate(r, QDateTime(QDate(2024, 5, 7), QTime(9, 0)));
    EXPECT_EQ(next.totals.gerados, 6);
    EXPECT_EQ(QDir(out.path()).entryList({"lote-*.xml"}, QDir::Files, QDir::Name).last(), "lote-0004.xml");
}

TEST_F(EventGenerationTest, ASelectionOfOnePppOrOfSectorsGeneratesOnlyThose) {
    // Sector 2 holds PPPs 101 and 103, and also PPP 7, so the sector run includes it.
    insertSstPpps(dm->IBTransaction1(), 100, 4);  // 100, 102 in sector 1; 101, 103 in sector 2
    const Outcome one = generate(request(PppSelection::porCodigo(101)));
    ASSERT_EQ(one.ppps.size(), 1u);
    EXPECT_EQ(one.ppps[0].codigo, 101);
    // The sector range 2 to 2 selects PPPs 7, 101 and 103 in code order.
    const Outcome sectors = generate(request(PppSelection::porSetores(2, 2)), QDateTime(QDate(2024, 5, 7), QTime(9, 0)));
    QList<int> codes;
    for (const PppResult& p : sectors.ppps) codes << p.codigo;
    EXPECT_EQ(codes, (QList<int>{7, 101, 103}));
    // PPP 101 was logged by the first run.
    EXPECT_EQ(sectors.totals.jaGerados, 6) << "101 was generated before";
}

// Each start that cannot go ahead throws its message from start(), and none of them leaves a file
// or a log row.
TEST_F(EventGenerationTest, ARunThatCannotStartSaysWhyAndWritesNothing) {
    // Returns the message start() throws, or an empty string when it starts.
    const auto refusal = [&](GenerationRequest r) {
        EventGeneration generation(*dm);
        try {
            generation.start(std::move(r));
        } catch (const std::runtime_error& e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    GenerationRequest none = request();
    none.tipos = {false, false};
    EXPECT_EQ(refusal(none), "Escolha ao menos um tipo de evento: S-2240 ou S-2220.");
    GenerationRequest noFolder = request();
    // A folder made only of blanks counts as not given.
    noFolder.pasta = "  ";
    EXPECT_EQ(refusal(noFolder), "Informe a pasta onde os eventos serão gravados.");
    EXPECT_EQ(refusal(request(PppSelection::porCodigo(555))), "PPP não cadastrado.");
    GenerationRequest badCertificate = request();
    badCertificate.certificado = out.filePath("nao-existe.pfx");
    EXPECT_TRUE(refusal(badCertificate).startsWith("Não foi possível ler o certificado"));
    // Without the company's start date for SST events, a run cannot start.
    run("update empresa set dt_inicio_sst = null");
    EXPECT_TRUE(refusal(request()).startsWith("Informe em Dados da Empresa a data de início dos eventos de SST"));
    EXPECT_TRUE(eventFiles().isEmpty());
    EXPECT_EQ(logRows(), 0);
}

// Two steps run two PPPs before the cancel.
TEST_F(EventGenerationTest, CancellingKeepsWhatWasDoneAndWritesTheBatchBeingFilled) {
    insertSstPpps(dm->IBTransaction1(), 100, 5);
    EventGeneration generation(*dm);
    GenerationRequest r = request();
    r.lotes = true;
    // With batches on, the cancel still writes the batch being filled.
    generation.start(r);
    ASSERT_TRUE(generation.step());
    ASSERT_TRUE(generation.step());
    generation.cancel();
    EXPECT_FALSE(generation.isRunning());
    EXPECT_FALSE(generation.step());
    // One step does one PPP: two of six are done, giving 12 events.
    EXPECT_EQ(generation.done(), 2);
    EXPECT_EQ(generation.total(), 6);
    EXPECT_EQ(generation.totals().gerados, 12);
    EXPECT_EQ(generation.totals().lotes, 1);
    EXPECT_TRUE(generation.notes().contains("Geração cancelada depois de 2 de 6 PPPs."));
    // The slice is not over, yet the two PPPs done are logged for any reader
    // and their files are there, whole under their own names.
    EXPECT_EQ(logRows(), 12);
    EXPECT_EQ(eventFiles().size(), 12);
    // Hidden files are counted too, to show that no temporary file is left. The 13 files are 12
    // events and one batch.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).size(), 13) << "12 events and 1 batch, no leftovers";
}

// A failed write undoes only the PPP being written; the PPPs before it stay written and logged.
TEST_F(EventGenerationTest, AFileThatCannotBeWrittenUndoesItsPppOnlyAndKeepsTheSlicesPppsBefore) {
    insertSstPpps(dm->IBTransaction1(), 100, 5);
    // PPP 7 takes the Ids ending 1 to 6; a folder where PPP 100's third event goes.
    const QString blocked = "ID18642097500000020240506102030" + QStringLiteral("00009.xml");
    ASSERT_TRUE(QDir(out.path()).mkdir(blocked));
    EventGeneration generation(*dm);
    // Fixes the clock so the blocked name matches the Id the run gives.
    generation.clock = [] { return QDateTime(QDate(2024, 5, 6), QTime(10, 20, 30)); };
    generation.start(request());
    // The first step writes PPP 7 in full.
    ASSERT_TRUE(generation.step());
    try {
        generation.step();
        FAIL() << "the blocked file was taken as written";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromStdString(e.what()).startsWith("Não foi possível gravar")) << e.what();
    }
    // Cancelling after the failure keeps the one PPP done.
    generation.cancel();
    EXPECT_EQ(generation.done(), 1);
    EXPECT_EQ(logRows(), 6);
    EXPECT_EQ(scalar("select count(*) from esocial_evento where cod_mov = 7").toInt(), 6);
    QStringList pppSeven;
    for (int n = 1; n <= 6; ++n) pppSeven << "ID18642097500000020240506102030" + QStringLiteral("%1.xml").arg(n, 5, 10, QChar('0'));
    // The listing asks for files only, so the blocking directory is left out. What remains is
    // exactly PPP 7's six files.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), pppSeven)
        << "PPP 100's files removed, no temporary file left";
}

}  // namespace

// The events say of each placement what it was recorded with, as the form
// does: a sector renamed since is not the sector the worker was in.
TEST_F(EventGenerationTest, APlacementIsDescribedAsItWasRecorded) {
    // Renames the sector and its activity on the placement rows, and the event must use the new
    // text.
    run(QStringLiteral("update MOV_DESC set SETOR_NOME = 'PINTURA INDUSTRIAL', "
                       "ATIVIDADE = 'Pintar peças com trincha.' where SETOR_NOME = 'PINTURA'"));
    generate(request());
    const QString id = scalar("select id from esocial_evento where tipo = 'S-2240' and dt_referencia = '2023-01-01'")
                           .toString().trimmed();
    const QString xml = QString::fromUtf8(fileBytes(out.filePath(id + ".xml")));
    // The sector text comes from the placement row itself.
    EXPECT_TRUE(xml.contains("<dscSetor>PINTURA INDUSTRIAL</dscSetor>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<dscAtivDes>Pintar peças com trincha.</dscAtivDes>")) << xml.toStdString();
}
