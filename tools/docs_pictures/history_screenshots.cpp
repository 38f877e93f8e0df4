// Draws the windows of a PPP's history over a sample company into PNG files
// in a folder, for the README and for looking at them: the rename notice of
// the sector registry, the editor's "Atualizar este período com o cadastro"
// and its question, the bulk entry of exposures and its question and result,
// "Finaliza PPP", the preview of a finalized PPP printed again, and the
// overdue exams and dismissed-without-emission listings as PDF. Every
// message box is the program's own, grabbed as it shows and then answered yes.
//
//   xvfb-run -a build/bin/history_screenshots PASTA
//
// Built with everything, run by hand.

#include "ppp_sample_data.h"

#include "app/message_box_prompts.h"
#include "controls/TEdPesquisa.h"
#include "controls/TeDBNavegador.h"
#include "controls/date_edit.h"
#include "controls/db_line_edit.h"
#include "data/company_database_creation.h"
#include "data/dataset/dataset.h"
#include "data/fb/connection.h"
#include "data/fb/transaction.h"
#include "data/sDM.h"
#include "data/schema_scripts.h"
#include "ppp/bulk_entry/bulk_filter_page.h"
#include "ppp/bulk_entry/sMovLancAutom.h"
#include "ppp/editor/sMovPPP1.h"
#include "ppp/editor/section_grid.h"
#include "ppp/finalization/sMovFinaliza.h"
#include "printing/listings/func_listing.h"
#include "printing/listings/overdue_exams.h"
#include "printing/ppp_form/ppp_print_driver.h"
#include "printing/report/pdf_output.h"
#include "printing/report/report.h"
#include "printing/report/report_generator.h"
#include "printing/report/report_preview.h"
#include "registries/exposure_fields.h"
#include "registries/sCadSetor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>

namespace {

QString folder;

void save(QWidget* w, const QString& name) {
    QApplication::processEvents();
    w->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    std::printf("%s\n", qPrintable(name));
}

// The program's message boxes, each grabbed into the next picture's name
// while it shows, then answered "Sim" (or closed).
class GrabbingPrompts : public MessageBoxPrompts {
public:
    QStringList names;  // the pictures the coming boxes go into, in order

    void message(MessageKind kind, const QString& text, const QString& title = {}) override {
        grabNext();
        MessageBoxPrompts::message(kind, text, title);
    }
    void detailedMessage(MessageKind kind, const QString& text, const QString& details,
                         const QString& title = {}) override {
        grabNext();
        MessageBoxPrompts::detailedMessage(kind, text, details, title);
    }
    bool question(const QString& text, const QString& title = {}, DefaultAnswer answer = DefaultAnswer::Yes) override {
        grabNext();
        return MessageBoxPrompts::question(text, title, answer);
    }

private:
    void grabNext() {
        const QString name = names.isEmpty() ? QString() : names.takeFirst();
        QTimer::singleShot(150, [name] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            if (!name.isEmpty()) save(box, name);
            if (QAbstractButton* yes = box->button(QMessageBox::Yes)) return yes->click();
            box->accept();
        });
    }
};

void type(QLineEdit* field, const QString& text) {
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "uso: history_screenshots PASTA\n");
        return 2;
    }
    folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    QTemporaryDir work;
    const QString database = work.filePath(QStringLiteral("PPP00001.GDB"));
    createCompanyDatabase(withCredentialsLine(creationScriptTemplate(), "SYSDBA", "masterkey"), seedScript(), database);
    int jose = 0, maria = 0;
    {
        fb::Connection connection = fb::Connection::attach({database, "SYSDBA", "masterkey"});
        fb::Transaction t(connection);
        sample::addRegistries(t);
        jose = sample::addFilledPpp(t, QStringLiteral("JOSÉ CARLOS DA SILVA"), 2);
        maria = sample::addFilledPpp(t, QStringLiteral("MARIA APARECIDA SOUZA"), 2);
        t.commit();
    }
    GrabbingPrompts prompts;
    TfrmDM dm(prompts, work.path());
    dm.vgbusuarioBD = QStringLiteral("SYSDBA");
    dm.vgbSenhaBD = QStringLiteral("masterkey");
    dm.setDatabaseName(database);
    dm.openConnection();

    // MARIA's PPP is finalized before anything is renamed.
    {
        TfrmMovFinaliza finaliza(dm, nullptr, pppFormIssuer(dm));
        finaliza.show();
        type(finaliza.codigo(), QString::number(maria));
        finaliza.emissao()->setDate(QDate(2024, 2, 20));
        save(&finaliza, QStringLiteral("finaliza-ppp"));
        prompts.names = {QStringLiteral("finaliza-ppp-finalizado")};
        finaliza.Confirma();
    }
    // Sector 2 (the open placement of both) is renamed in its registry.
    {
        TfrmCadSetor setor(dm);
        setor.resize(700, 420);
        setor.show();
        setor.dataset()->locate(QStringLiteral("CODIGO"), 2);
        setor.navigator()->nbAlterar()->click();
        auto* nome = setor.findChild<QLineEdit*>();
        for (QLineEdit* edit : setor.findChildren<QLineEdit*>())
            if (edit->text() == QStringLiteral("MANUTENÇÃO INDUSTRIAL")) nome = edit;
        type(nome, QStringLiteral("MANUTENÇÃO E MONTAGEM"));
        prompts.names = {QStringLiteral("cadastro-setor-renomeado")};
        setor.navigator()->nbGravar()->click();
    }
    // JOSÉ's closed period brought up to date in the editor, after sector 1
    // was renamed by another workstation.
    dm.IBTransaction1().executeImmediate(QStringLiteral("update SETOR set NOME = 'ESTAMPARIA' where CODIGO = 1"));
    dm.IBTransaction1().commitRetaining();
    {
        TfrmMovPPP1 editor(dm);
        editor.resize(1000, 740);
        editor.show();
        editor.data().ibdMov.locate(QStringLiteral("CODIGO"), jose);
        editor.navigator()->nbAlterar()->click();
        SectionGrid* grid = editor.controls().grids[size_t(Section::Desc)];
        editor.scrollArea()->ensureWidgetVisible(editor.controls().atualizaPeriodo, 50, 200);
        editor.data().ibdMovDesc.first();
        grid->setFocus();
        save(&editor, QStringLiteral("ppp-editor-atualizar-periodo"));
        prompts.names = {QStringLiteral("ppp-editor-atualizar-periodo-pergunta")};
        editor.controls().atualizaPeriodo->click();
        save(&editor, QStringLiteral("ppp-editor-atualizar-periodo-feito"));
        editor.navigator()->nbGravar()->click();
    }
    // Exposures for everybody in function 2 (both PPPs; MARIA's finalized).
    {
        TfrmMovLancAutom lanc(dm);
        lanc.resize(760, 720);
        lanc.show();
        BulkFilterPage* page = lanc.page(BulkTab::Exposicoes);
        lanc.pageControl()->setCurrentWidget(page);
        page->check()->setChecked(true);
        type(lanc.EdPesqExposicao(), QStringLiteral("2"));
        lanc.tipo()->setCurrentIndex(0);
        type(lanc.fatorRisco(), QStringLiteral("RUÍDO CONTÍNUO"));
        type(lanc.intensidade(), QStringLiteral("88 dB(A)"));
        type(lanc.tecnica(), QStringLiteral("DOSIMETRIA - NHO 01"));
        lanc.epcEficaz()->setCurrentIndex(1);
        lanc.epiEficaz()->setCurrentIndex(0);
        type(lanc.caEpi(), QStringLiteral("12345"));
        for (int i = 0; i < 5; ++i) type(lanc.exposureFields()->requisito(i), QStringLiteral("S"));
        save(&lanc, QStringLiteral("lancamento-automatico-exposicoes"));
        prompts.names = {QStringLiteral("lancamento-automatico-exposicoes-pergunta"),
                         QStringLiteral("lancamento-automatico-exposicoes-resultado")};
        lanc.Confirma();
    }
    // MARIA's PPP printed again: the document as it was issued.
    {
        PppPrintDriver driver(dm, prompts, {}, PppFormModel::Vigente2022);
        PppPrintRequest request{PppPrintRequest::Mode::Individual, QString::number(maria), {},
                                QStringLiteral("15/03/2024")};
        prompts.names = {};
        driver.run(request, false, [&](report::Report& form) -> std::optional<int> {
            std::vector<report::Page> pages = report::generatePages(form);
            const int count = int(pages.size());
            report::ReportPreview preview(std::move(pages), form.jobTitle, form.fileName, report::SaveFolder(), prompts);
            preview.setNotice(form.notice);
            preview.resize(900, 700);
            preview.show();
            preview.showPage(1);
            save(&preview, QStringLiteral("visualizacao-ppp-finalizado"));
            return count;
        });
    }
    // The listings, into PDF files beside the pictures: JOSÉ dismissed after
    // his PPP was printed, MARIA's annual audiometry of 2013 due in March 2014.
    dm.IBTransaction1().executeImmediate(
        QStringLiteral("update MOV set DT_DEMISSAO = '2024-01-31', DT_EMISSAO = '2023-12-15' where CODIGO = %1")
            .arg(jose));
    dm.IBTransaction1().commitRetaining();
    const auto toPdf = [&](Listing& listing, const QString& name) {
        runListing(dm, prompts, listing, [&](report::Report& r) -> std::optional<int> {
            return report::writePdf(r, QDir(folder).filePath(name + QStringLiteral(".pdf")));
        });
        std::printf("%s.pdf\n", qPrintable(name));
    };
    OverdueExamsListing exames({QStringLiteral("01/03/2014"), QStringLiteral("31/03/2014")});
    toPdf(exames, QStringLiteral("exames-vencidos"));
    FuncListingOptions semEmissao;
    semEmissao.selecao = FuncSelecao::DemitidosSemEmissao;
    FuncListing demitidos(semEmissao);
    toPdf(demitidos, QStringLiteral("demitidos-sem-emissao"));
    return 0;
}
