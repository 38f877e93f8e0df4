// The bulk-entry window driven through its widgets: what each filter item
// shows, which tab a confirmation runs, and where a refusal leaves the focus.
#include "bulk_entry_fixture.h"
#include "shown_texts.h"

#include "controls/TEdPesquisa.h"
#include "controls/TfrmEdunitPesquisa.h"
#include "controls/search_grid.h"
#include "ppp/bulk_entry/bulk_entry_layout.h"
#include "controls/date_edit.h"
#include "controls/TDBCheckDocEdit.h"
#include "controls/control_messages.h"
#include "controls/nit_field.h"
#include "ppp/bulk_entry/bulk_filter_page.h"
#include "ppp/bulk_entry/sMovLancAutom.h"
#include "registries/exposure_fields.h"
#include "controls/date_edit.h"

#include "registries/esocial_exposure_group.h"
#include "controls/db_decimal_edit.h"
#include "controls/TEDbComboBox.h"
#include "controls/db_line_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

namespace {

// Adds a live bulk-entry window to the database fixture. The helpers drive it through focus and
// key events rather than setters, so each widget's own exit checks and lookups run as they would
// for a user.
class BulkEntryScreenTest : public BulkEntryDbTest {
protected:
    void TearDown() override {
        // The window is built from *dm, so it is destroyed before the base tear-down runs.
        screen.reset();
        BulkEntryDbTest::TearDown();
    }

    // Opens the window and waits until it is active. The ASSERT stops the test if activation
    // fails, because the key clicks that follow need keyboard focus.
    void open() {
        screen = std::make_unique<TfrmMovLancAutom>(*dm);
        screen->show();
        screen->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    }

    BulkFilterPage* page(BulkTab tab) const { return screen->page(tab); }

    // Ticks a tab's box with the space bar, as a user would.
    void arm(BulkTab tab) {
        // The tab is brought forward first, so that its check box can take the focus and receive
        // the space bar.
        screen->pageControl()->setCurrentWidget(page(tab));
        QCheckBox* check = page(tab)->check();
        check->setFocus(Qt::TabFocusReason);
        QTest::keyClick(check, Qt::Key_Space);
        ASSERT_TRUE(check->isChecked());
    }

    // Picks a filter item with the arrow keys.
    void chooseFilter(BulkTab tab, int index) {
        QComboBox* combo = page(tab)->filtro();
        screen->pageControl()->setCurrentWidget(page(tab));
        // Each Up or Down moves the index by one, so going from item 0 to item 3 also passes
        // through items 1 and 2. `index` must lie within the list.
        combo->setFocus(Qt::TabFocusReason);
        while (combo->currentIndex() > index) QTest::keyClick(combo, Qt::Key_Up);
        while (combo->currentIndex() < index) QTest::keyClick(combo, Qt::Key_Down);
    }

    // Types into a field and leaves it with Tab.
    static void type(QLineEdit* field, const QString& text) {
        field->setFocus(Qt::TabFocusReason);
        // The field's whole text is selected, so the typed text replaces it instead of being added
        // to it.
        field->selectAll();
        QTest::keyClicks(field, text);
        // Tab leaves the field, which runs its exit handling, such as a code lookup or a date, NIT
        // or CPF check. The short wait lets the queued events run before the test reads their
        // effects.
        QTest::keyClick(field, Qt::Key_Tab);
        QTest::qWait(10);
    }

    // Clicks the confirm button, which runs the first ticked tab.
    void confirma() { QTest::mouseClick(screen->eBitBtn1(), Qt::LeftButton); }

    std::unique_ptr<TfrmMovLancAutom> screen;
};

// One lookup row as the user sees it: whether it is shown, its label text and the SQL behind its
// code field. The defaulted == compares all three fields.
struct ShownRow {
    bool visible;
    QString label;
    QString query;

    bool operator==(const ShownRow&) const = default;
};
// googletest uses this to print ShownRow values in failure messages.
void PrintTo(const ShownRow& r, std::ostream* os) {
    *os << (r.visible ? "shown " : "hidden ") << r.label.toStdString() << " / " << r.query.toStdString();
}

ShownRow shown(const BulkLookupWidgets& w) { return {w.isShown(), w.label->text(), w.code->Conexao.SQL}; }

// The lookup queries each row is expected to carry, compared as exact text.
const QString medicos = "select codigo,nome,coselho_classe,nit from medico";
const QString responsaveis = "select codigo,nome,conselho_classe,nit from responsavel";
const QString setores = "select codigo,nome,cpf_cnpj from setor";
const QString ppps = "select codigo,nome,nti,dt_adm from mov";

// The search of every lookup row offers the fields by their captions and
// heads its results with them, never with a column's name.
TEST_F(BulkEntryScreenTest, EveryLookupSearchShowsCaptionsNeverColumnNames) {
    // Each lookup, paired with the captions its search must use.
    const std::pair<BulkLookup, QStringList> lookups[] = {
        {BulkLookup::Medicos, {"Código", "Nome", "Conselho de Classe", "NIT"}},
        {BulkLookup::Responsaveis, {"Código", "Nome", "Conselho de Classe", "NIT"}},
        {BulkLookup::Setores, {"Código", "Nome", "CNPJ/CEI"}},
        {BulkLookup::Ppps, {"Código", "Nome", "NIT", "Admissão"}},
        {BulkLookup::Funcoes, {"Código", "Nome"}},
    };
    for (const auto& [lookup, captions] : lookups) {
        SCOPED_TRACE(bulkLookupQuery(lookup).toStdString());
        // The search dialog is built straight from the lookup's query, without opening the window.
        TfrmEdunitPesquisa search(dm->IBTransaction1(), bulkLookupQuery(lookup));
        EXPECT_EQ(listedTexts(search.columnList()), captions);
        EXPECT_EQ(shownHeadings(search.grid()), captions);
        // None of the captions may be one of the query's column names.
        EXPECT_EQ(columnNamesAmong(captions), QStringList{});
    }
}

TEST_F(BulkEntryScreenTest, EachFilterItemShowsRelabelsAndClearsItsLookupRows) {
    // A PPP with representative ANA and NIT 123, so that the representatives combo lists one entry
    // when the window opens.
    run("insert into mov (codigo, cod_empresa, responsavel, responsavel_nit) values (1, 1, 'ANA', '123')");
    open();
    EXPECT_EQ(screen->windowTitle(), "Efetua o lançamento de vários PPPs");
    // The exposures page holds the section 15 dialog's fields, 15.9 and the
    // eSocial group included, and still fits a 1024 x 768 screen.
    EXPECT_EQ(screen->size(), QSize(800, 715));
    QStringList tabs;
    for (int i = 0; i < screen->pageControl()->count(); ++i) tabs << screen->pageControl()->tabText(i);
    EXPECT_EQ(tabs, QStringList({"Médico", "Responsável", "Representante", "Setor Atual", "Exposições"}));
    // Every group is disabled until its box is ticked. After this loop all five tabs are ticked.
    for (BulkTab tab :
         {BulkTab::Medico, BulkTab::Responsavel, BulkTab::Representante, BulkTab::SetorAtual, BulkTab::Exposicoes}) {
        EXPECT_FALSE(page(tab)->group()->isEnabled()) << "until its box is ticked";
        arm(tab);
        EXPECT_TRUE(page(tab)->group()->isEnabled());
    }
    // The item text keeps its trailing space and is compared exactly.
    EXPECT_EQ(page(BulkTab::SetorAtual)->filtro()->itemText(0), "Setor ");
    EXPECT_EQ(screen->ComboRepresAtual()->count(), 1) << "the representatives of the PPPs, read at opening";
    EXPECT_EQ(screen->ComboRepresAtual()->itemText(0), "Nome: ANA | NIT: 123");
    EXPECT_EQ(screen->ComboRepresAtual()->currentIndex(), -1) << "none chosen yet";

    // For a hidden row only `visible` is compared, so its label and query are left empty.
    const ShownRow hidden{false, {}, {}};
    // The cases run in order, and each one changes the item from the one its tab was left on. For
    // example, the doctor tab goes 1, 2, 3 and then back to 0, so that the return to the first
    // item is checked too.
    const struct {
        BulkTab tab;
        int item;
        ShownRow rows[3];
    } cases[] = {
        {BulkTab::Medico,
         1,
         {{true, "Setor Inicial:", setores}, {true, "Setor Final:", setores}, {true, "Novo Médico:", medicos}}},
        {BulkTab::Medico,
         2,
         {{true, "PPP Inicial:", ppps}, {true, "PPP Final:", ppps}, {true, "Novo Médico:", medicos}}},
        {BulkTab::Medico, 3, {hidden, hidden, {true, "Novo Médico:", medicos}}},
        {BulkTab::Medico, 0, {{true, "Médico Atual:", medicos}, {true, "Novo Médico:", medicos}, hidden}},
        {BulkTab::Responsavel, 3, {hidden, hidden, {true, "Novo Responsável:", responsaveis}}},
        {BulkTab::Responsavel,
         0,
         {{true, "Responsável Atual:", responsaveis}, {true, "Novo Responsável:", responsaveis}, hidden}},
        {BulkTab::Representante, 1, {{true, "Setor Inicial:", setores}, {true, "Setor Final:", setores}, hidden}},
        {BulkTab::Representante, 2, {{true, "PPP Inicial:", ppps}, {true, "PPP Final:", ppps}, hidden}},
        {BulkTab::Representante, 3, {hidden, hidden, hidden}},
        {BulkTab::SetorAtual,
         1,
         {{true, "PPP Inicial:", ppps}, {true, "PPP Final:", ppps}, {true, "Novo Setor Atual:", setores}}},
        {BulkTab::SetorAtual, 2, {hidden, hidden, {true, "Novo Setor Atual:", setores}}},
        {BulkTab::SetorAtual, 0, {{true, "Setor Atual:", setores}, {true, "Novo Setor:", setores}, hidden}},
    };
    // At opening every tab shows its first item.
    EXPECT_EQ(shown(page(BulkTab::SetorAtual)->linha(0)), (ShownRow{true, "Setor Atual:", setores}));
    // Item 0 of the sector tab shows two rows, and the third row is hidden.
    EXPECT_EQ(shown(page(BulkTab::SetorAtual)->linha(1)), (ShownRow{true, "Novo Setor:", setores}));
    EXPECT_EQ(shown(page(BulkTab::SetorAtual)->linha(2)).visible, false);
    EXPECT_EQ(shown(page(BulkTab::Medico)->linha(1)), (ShownRow{true, "Novo Médico:", medicos}));
    // The representatives combo is shown while the representative tab is on its first item.
    EXPECT_FALSE(screen->ComboRepresAtual()->isHidden());

    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "tab " << int(c.tab) << " item " << c.item);
        // Rows that are shown get the code "1", so the check below can prove that changing the
        // item clears them.
        BulkFilterPage* p = page(c.tab);
        // A code in each shown row before the change.
        for (int i = 0; i < 2; ++i)
            if (p->linha(i).isShown()) p->linha(i).code->setText("1");
        chooseFilter(c.tab, c.item);
        ASSERT_EQ(p->filtro()->currentIndex(), c.item);
        for (int i = 0; i < 3; ++i) {
            // linha(2) is skipped on the representative tab, since that tab has only two rows.
            if (c.tab == BulkTab::Representante && i == 2) continue;  // that tab has two rows
            const ShownRow row = shown(p->linha(i));
            EXPECT_EQ(row.visible, c.rows[i].visible) << "row " << i + 1;
            if (c.rows[i].visible) {
                EXPECT_EQ(row, c.rows[i]) << "row " << i + 1;
            }
        }
        // Every item but the last ("Todos") looks up something in rows 1 and 2.
        if (c.item != p->filtro()->count() - 1) {
            for (int i = 0; i < 2; ++i) EXPECT_EQ(p->linha(i).code->text(), QString()) << "cleared, row " << i + 1;
        }
        if (c.tab == BulkTab::Representante) {
            // Each of items 1 to 3 of the representative tab hides the representatives combo.
            EXPECT_TRUE(screen->ComboRepresAtual()->isHidden());
        }
    }

    // A code typed into a row is looked up in the row's registry.
    chooseFilter(BulkTab::Medico, 1);
    // Item 1 makes row 0 a sector lookup, so code 2 fills in the sector PINTURA. Row 2 still looks
    // up doctors, so code 3 gives DR BRUNO.
    type(page(BulkTab::Medico)->linha(0).code, "2");
    EXPECT_EQ(page(BulkTab::Medico)->linha(0).nome->text(), "PINTURA");
    type(page(BulkTab::Medico)->linha(2).code, "3");
    EXPECT_EQ(page(BulkTab::Medico)->linha(2).nome->text(), "DR BRUNO");
    // Code 9 is not registered: the field shows a message and its code is cleared.
    type(page(BulkTab::Medico)->linha(2).code, "9");
    EXPECT_EQ(messageTexts(), QStringList{"Este item não está cadastrado"});
    EXPECT_EQ(page(BulkTab::Medico)->linha(2).code->text(), QString());
}

TEST_F(BulkEntryScreenTest, OnlyTheFirstTickedTabRuns) {
    // Two open PPPs, in sectors 1 and 2.
    ppp(10, 1);
    ppp(11, 2);
    open();
    arm(BulkTab::Medico);
    // Item 3 shows only the new-doctor row, and the run changes both PPPs.
    chooseFilter(BulkTab::Medico, 3);
    type(page(BulkTab::Medico)->linha(2).code, "2");
    type(screen->eDtMedico1(), "30062024");
    // eDtMedico2's date, 01/07/2024, becomes the new doctor's start date. Each PPP gets one row
    // with an empty end date.
    type(screen->eDtMedico2(), "01072024");
    arm(BulkTab::SetorAtual);
    chooseFilter(BulkTab::SetorAtual, 2);
    type(page(BulkTab::SetorAtual)->linha(2).code, "3");

    confirma();
    // "\r" separates the lines of the message.
    EXPECT_EQ(messageTexts(), QStringList{"Processo terminado\rPPPs alterados: 2"});
    EXPECT_EQ(doctors(10), QStringList{"2|2024-07-01|"});
    EXPECT_EQ(doctors(11), QStringList{"2|2024-07-01|"});
    // The sector tab was ticked and filled, but only the doctor tab, ticked first, ran.
    EXPECT_EQ(rowsOf("select setor_atual from mov order by codigo"), QStringList({"1", "2"}))
        << "the sector tab waits for its own confirmation";

    // Unticked, the doctor tab gives way to the next one.
    QTest::keyClick(page(BulkTab::Medico)->check(), Qt::Key_Space);
    // The earlier message is cleared, so only the second confirmation's message is compared.
    prompts.messages.clear();
    confirma();
    EXPECT_EQ(messageTexts(), QStringList{"Processo terminado\rPPPs alterados: 2"});
    // Item 2 of the sector tab set sector 3 on both PPPs.
    EXPECT_EQ(rowsOf("select setor_atual from mov order by codigo"), QStringList({"3", "3"}));
}

// The page has the fields of the section 15 dialog, with the start date in
// front (today at first), and the 15.9 answers; the lists store their codes.
TEST_F(BulkEntryScreenTest, ExposuresTakeTheStartDateTheStoredValuesOfTheListsAndThe159Answers) {
    ppp(50, 1);
    // Gives PPP 50 a description row with function 2, the function typed on the page below.
    run("insert into mov_desc (cod_mov, dt_inicial, cod_setor, cod_funcao) values (50, '2020-01-01', 1, 2)");
    open();
    arm(BulkTab::Exposicoes);
    // Before anything is typed, the start date shows today's date as dd/MM/yyyy.
    EXPECT_EQ(screen->inicioExposicao()->text(), QDate::currentDate().toString("dd/MM/yyyy"));
    type(screen->EdPesqExposicao(), "2");
    screen->inicioExposicao()->setFocus(Qt::TabFocusReason);
    screen->inicioExposicao()->selectAll();
    // The date is typed without leaving the field; confirmation still reads it as 01/07/2024.
    QTest::keyClicks(screen->inicioExposicao(), "01072024");
    screen->tipo()->setCurrentIndex(3);       // "E - Ergonômico/Psicossocial"
    screen->epcEficaz()->setCurrentIndex(2);  // "NA"
    screen->epiEficaz()->setCurrentIndex(1);  // "Não"
    type(screen->fatorRisco(), "POSTURA");
    type(screen->caEpi(), "1234567");
    // The five 15.9 answers are typed in lower case as s, s, s, n, s.
    for (int i = 0; i < 5; ++i) type(screen->exposureFields()->requisito(i), i == 3 ? "n" : "s");
    // The one queued answer says yes to the confirmation question checked next.
    prompts.answers = {true};
    confirma();
    // The question counts the PPPs to change and the finalized PPPs that will be skipped: here 1
    // and 0.
    EXPECT_EQ(prompts.questionsAsked, QStringList{"Serão alterados 1 PPPs; 0 finalizados serão ignorados. Confirma?"});
    EXPECT_EQ(messageTexts(), QStringList{"Processo terminado\rPPPs alterados: 1\rFinalizados, não alterados: 0"});
    // The lists store their codes: type "E", EPC "NA" as "A", EPI "Não" as "N". CA 1234567 keeps
    // its first five characters, 12345, and the 15.9 answers read back upper case as "SSSNS".
    EXPECT_EQ(rowsOf("select cod_mov, dt_inicial, dt_final, tipo, fator_risco, epc_eficaz, epi_eficaz, ca_epi, "
                     "intesid_concent, c15_9_a || c15_9_b || c15_9_c || c15_9_d || c15_9_e from mov_exposicao"),
              QStringList{"50|2024-07-01||E|POSTURA|A|N|12345||SSSNS"})
        << "the CA field takes five characters";
}

TEST_F(BulkEntryScreenTest, TheStartDateIsAskedForWhereItIsLeftBlank) {
    open();
    arm(BulkTab::Exposicoes);
    type(screen->EdPesqExposicao(), "2");
    // With the start date left blank, confirmation refuses, names field 15.1 and returns the focus
    // to the date.
    screen->inicioExposicao()->clear();
    confirma();
    EXPECT_EQ(messageTexts(), QStringList{"Informe o campo: 15.1-Data Inicial"});
    EXPECT_TRUE(screen->inicioExposicao()->hasFocus());
}

// The page's eSocial group goes into every exposure written: the agent as
// its code, the number with a comma, the technique starting as 15.5.
TEST_F(BulkEntryScreenTest, ExposuresTakeTheEsocialGroup) {
    ppp(50, 1);
    run("insert into mov_desc (cod_mov, dt_inicial, cod_setor, cod_funcao) values (50, '2020-01-01', 1, 2)");
    open();
    arm(BulkTab::Exposicoes);
    type(screen->EdPesqExposicao(), "2");
    screen->tipo()->setCurrentIndex(1);
    screen->epcEficaz()->setCurrentIndex(0);
    screen->epiEficaz()->setCurrentIndex(0);
    type(screen->fatorRisco(), "RUIDO");
    type(screen->tecnica(), "DOSIMETRIA");
    EsocialExposureGroup* g = screen->esocialGroup();
    // The agent is typed as seven digits and stored as "02.01.001".
    type(g->agente(), "0201001");
    g->avaliacao()->setCurrentIndex(0);  // "1 - Quantitativo"
    g->intensidade()->setFocus();
    // Typed with a comma, the intensity is stored as 87.5.
    QTest::keyClicks(g->intensidade(), "87,5");
    g->unidade()->setCurrentIndex(3);  // "4 - decibel (A)"
    g->tecnica()->setFocus();
    // When the group's technique field gets the focus, it takes the 15.5 technique, "DOSIMETRIA".
    // processEvents lets that focus handling run.
    QApplication::processEvents();
    EXPECT_EQ(g->tecnica()->text(), "DOSIMETRIA");
    g->utilizEpi()->setCurrentIndex(2);
    prompts.answers = {true};
    confirma();
    EXPECT_EQ(messageTexts(), QStringList{"Processo terminado\rPPPs alterados: 1\rFinalizados, não alterados: 0"});
    // Combo indexes become stored codes: evaluation index 0 gives 1, unit index 3 gives 4, and EPI
    // use index 2 gives 2. utiliz_epc stays null and reads as empty.
    EXPECT_EQ(rowsOf("select cod_agnoc, tp_aval, int_conc, un_med, tec_medicao, utiliz_epi, utiliz_epc "
                     "from mov_exposicao"),
              QStringList{"02.01.001|1|87.5|4|DOSIMETRIA|2|"});
}

TEST_F(BulkEntryScreenTest, ARefusalNamesTheMissingFieldAndPutsTheFocusThere) {
    open();
    confirma();
    // With no tab ticked, confirmation only shows kNenhumMarcado.
    EXPECT_EQ(messageTexts(), QStringList{TfrmMovLancAutom::kNenhumMarcado});

    // Each case ticks one tab alone and leaves its required field empty. It lists the message
    // expected and the widget that must get the focus.
    const struct {
        BulkTab tab;
        QString message;
        std::function<QWidget*()> field;
    } cases[] = {
        {BulkTab::Medico, "Informe o campo: Período Final do Médico Atual", [&] { return screen->eDtMedico1(); }},
        {BulkTab::Representante, "Informe o campo: Novo Representante legal da empresa",
         [&] { return screen->EditNovoRepres(); }},
        {BulkTab::SetorAtual, "Informe o campo: Setor Atual", [&] { return page(BulkTab::SetorAtual)->linha(0).code; }},
        {BulkTab::Exposicoes, "Informe a função", [&] { return screen->EdPesqExposicao(); }},
    };
    BulkTab armed = BulkTab::Medico;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // The tab ticked before is unticked, so that only the current tab runs. The first case,
        // the doctor tab, has nothing to untick.
        if (c.tab != BulkTab::Medico) QTest::keyClick(page(armed)->check(), Qt::Key_Space);  // untick the last one
        arm(c.tab);
        armed = c.tab;
        // The first tab is brought forward, so the check below shows that the refusal brings the
        // failing tab forward.
        screen->pageControl()->setCurrentIndex(0);
        prompts.messages.clear();
        confirma();
        EXPECT_EQ(messageTexts(), QStringList{c.message});
        EXPECT_EQ(prompts.messages.at(0).kind, MessageKind::Information);
        EXPECT_EQ(screen->pageControl()->currentWidget(), page(c.tab));
        // qWaitFor is used because the focus can arrive only after the pending events are
        // processed.
        EXPECT_TRUE(QTest::qWaitFor([&] { return c.field()->hasFocus(); }));
    }
}

TEST_F(BulkEntryScreenTest, ADateThatIsNoDateIsRefusedWhereItIsTyped) {
    open();
    arm(BulkTab::Medico);
    DateEdit* fim = screen->eDtMedico1();
    // 31/02/2024 is not a date. The message shows it with slashes, the focus stays in the field,
    // and its entry is Invalid.
    type(fim, "31022024");
    EXPECT_EQ(messageTexts(), QStringList{"Data inválida: 31/02/2024. Informe dia, mês e ano (dd/mm/aaaa)."});
    EXPECT_TRUE(QTest::qWaitFor([&] { return fim->hasFocus(); }));
    EXPECT_EQ(fim->entry().kind, DateEntry::Invalid);

    prompts.messages.clear();
    // A valid date passes without a message; it is shown as 30/06/2024 and read back as a QDate.
    type(fim, "30062024");
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(fim->text(), "30/06/2024");
    EXPECT_EQ(fim->entry().date, QDate(2024, 6, 30));
    fim->setFocus(Qt::TabFocusReason);
    fim->selectAll();
    // Erasing the whole text and leaving the field gives an empty text and a Blank entry, not an
    // invalid one.
    QTest::keyClick(fim, Qt::Key_Backspace);
    QTest::keyClick(fim, Qt::Key_Tab);
    EXPECT_EQ(fim->text(), QString()) << "a blank date reads empty once left";
    EXPECT_EQ(fim->entry().kind, DateEntry::Blank);

    fim->setFocus(Qt::TabFocusReason);  // typed from the first position, with a two-digit year
    // The six digits "010225" are read with the two-digit year 25 as 2025.
    QTest::keyClicks(fim, "010225");
    QTest::keyClick(fim, Qt::Key_Tab);
    EXPECT_EQ(fim->text(), "01/02/2025");
}

// The new representative's NIT goes into every PPP chosen: its digits are
// checked as it is left, and the user decides.
TEST_F(BulkEntryScreenTest, TheNewRepresentativesNitIsCheckedOnExit) {
    open();
    arm(BulkTab::Representante);
    QLineEdit* nit = screen->EditNovoNIT();
    // The queued answer says No to the NIT question, and No is also its default.
    prompts.answers = {false};
    // These digits fail the NIT check, so kNaoConfere is asked and the focus goes back to the
    // field.
    type(nit, "75594709001");
    EXPECT_EQ(prompts.questionsAsked, QStringList{nitfield::kNaoConfere});
    EXPECT_EQ(prompts.questionDefaults, std::vector{DefaultAnswer::No});
    EXPECT_TRUE(QTest::qWaitFor([&] { return nit->hasFocus(); })) << "No: back to the NIT";

    type(nit, "47564696060");
    // A NIT that passes the check asks nothing, so the count of questions stays at 1.
    EXPECT_EQ(prompts.questionsAsked.size(), 1) << "a right NIT passes";
}

// The new representative's CPF, item 18.1 of the form in force: typed
// through its mask, its digits checked as it is left, and written into every
// open PPP chosen.
TEST_F(BulkEntryScreenTest, TheNewRepresentativesCpfIsCheckedAndWritten) {
    ppp(30, 1);
    // PPP 31 has status "B"; the check below expects it to be left as it is.
    ppp(31, 1, "B");
    open();
    arm(BulkTab::Representante);
    chooseFilter(BulkTab::Representante, 3);  // "Todos"
    type(screen->EditNovoRepres(), "PEDRO");
    TCustomCheckDocEdit* cpf = screen->EditNovoCPF();
    // A CPF whose check digits do not match shows kCpfInvalido, and the focus goes back to the
    // field.
    type(cpf, "11144477736");
    EXPECT_EQ(messageTexts(), QStringList{controlmsg::kCpfInvalido});
    EXPECT_TRUE(QTest::qWaitFor([&] { return cpf->hasFocus(); })) << "back to the CPF, to mend it";

    prompts.messages.clear();
    type(cpf, "11144477735");
    EXPECT_TRUE(prompts.messages.empty());
    // A valid CPF is shown through its mask as 111.444.777-35, but only its digits are written.
    EXPECT_EQ(cpf->text(), "111.444.777-35");
    confirma();
    // PPP 30, which is open, gets the name and CPF. PPP 31 keeps empty values.
    EXPECT_EQ(rowsOf("select codigo, responsavel, responsavel_cpf from mov order by codigo"),
              (QStringList{"30|PEDRO|11144477735", "31||"}))
        << "the finalized PPP is left alone";
}

}  // namespace
