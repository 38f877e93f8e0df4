/*
 * Builds the real TfrmMovPPP1 editor over a seeded company database and runs each section dialog
 * it opens through queued scripts. openEditor installs runScript as the editor's dialog runner.
 * runScript records each dialog in seen, takes the next script from the front of the queue, runs
 * it on the shown dialog and returns whether the dialog was confirmed. Scripts must be queued
 * before the command that opens their dialog, and TearDown fails the test if any script was never
 * used. ModelContract objects watch every grid model while the editor lives.
 */
#pragma once

// The PPP editor on a real company database, shown and active so that focus
// moves (and the rules on entering and leaving fields) happen as on screen.
// Section dialogs are driven by scripts: each script gets the real dialog,
// shown non-modally, fills it and presses its buttons.

#include "company_db.h"
#include "model_contract.h"
#include "qt_printers.h"
#include "scripted_prompts.h"

#include "controls/TeDBEditData.h"
#include "controls/TeDBNavegador.h"
#include "controls/db_line_edit.h"
#include "controls/field_link.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/sDM.h"
#include "ppp/editor/sMovPPP1.h"
#include "ppp/editor/section_dialog.h"
#include "ppp/editor/section_grid.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QToolButton>
#include <QTest>
#include <deque>
#include <functional>
#include <memory>
#include <ostream>

using Op = PppEditorData::Operation;

// Shared state: scripts is consumed in order, and seen grows by one entry for each dialog the
// editor opens.
class PppEditorTest : public CompanyDbTest {
public:
    using Script = std::function<void(SectionDialog&)>;

    // A dialog as the editor opened it, before the script ran.
    struct SeenDialog {
        // These are captured before the script runs, so they show how the editor opened the
        // dialog: which class, which title, whether fields were enabled, and the dataset's state.
        QString className;
        QString caption;
        bool fieldsEnabled;
        Dataset::State state;
    };

protected:
    void SetUp() override {
        CompanyDbTest::SetUp();
        dm = std::make_unique<TfrmDM>(prompts, dir.path());
        dm->vgbusuarioBD = kTestDbUser;
        dm->vgbSenhaBD = kTestDbPassword;
        dm->setDatabaseName(dbPath);
        // The seed is richer than in the data-layer tests: the company and sector have CNPJs,
        // function 1 has job, GFIP code and requirements, and the doctor and responsible have
        // council and NIT.
        run({"insert into empresa (codigo, nome, cpf_cnpj, cnae, trabalho_coordenador, nit_coordenador, "
             "integrado_fo) values (1, 'ACME', '86.420.975/0001-94', '2511000', 'MARIA REPRESENTANTE', "
             "'12345678901', 'N')",
             "insert into setor (codigo, nome, cpf_cnpj) values (1, 'SOLDA', '11.222.333/0001-81')",
             "insert into funcao (codigo, nome, cbo, cargo, cod_gfip, requisitos_atividade) "
             "values (1, 'SOLDADOR', '010105', 'SOLDADOR II', '04', 'Solda as peças da linha de montagem')",
             "insert into funcao (codigo, nome, cbo) values (2, 'AJUDANTE', '010105')",
             "insert into funcao_exposicao (cod_funcao, tipo, fator_risco, epc_eficaz, ca_epi) "
             "values (1, 'F', 'RUIDO', 'S', '123')",
             "insert into funcao_exposicao (cod_funcao, tipo, fator_risco) values (1, 'Q', 'FUMOS')",
             "insert into funcao_exposicao (cod_funcao, tipo, fator_risco) values (1, 'F', 'CALOR')",
             "insert into medico (codigo, nome, coselho_classe, nit) values (1, 'DR CARLOS', 'CRM 1234', "
             "'11122233344')",
             "insert into responsavel (codigo, nome, conselho_classe, nit) values (1, 'ENG PAULA', 'CREA 987', "
             "'55566677788')"});
    }

    void TearDown() override {
        // The contracts are destroyed first because they watch models inside the editor's grids.
        // The editor goes next, then dm, the reverse of the order they were built in.
        contracts.clear();
        editor.reset();
        dm.reset();
        // Any script left here means its dialog never opened.
        EXPECT_TRUE(scripts.empty()) << scripts.size() << " dialog script(s) never ran";
    }

    void run(std::initializer_list<const char*> statements) {
        for (const char* sql : statements) dm->IBTransaction1().executeImmediate(sql);
        dm->IBTransaction1().commitRetaining();
    }

    // A PPP with one filled row in each section, already saved: code 500.
    void seedFullPpp() {
        // Status L lets the PPP be edited. Every section has one filled row, so a test can alter
        // or delete without adding rows first.
        run({"insert into mov (codigo, cod_empresa, nome, status) values (500, 1, 'JOSE DA SILVA', 'L')",
             "insert into mov_cat (cod_mov, dt_emissao, numero) values (500, '2020-01-02', '1234567890123')",
             "insert into mov_desc (cod_mov, dt_inicial, cod_setor, cod_funcao) values (500, '2020-01-01', 1, 1)",
             "insert into mov_exposicao (cod_mov, dt_inicial, tipo, fator_risco) "
             "values (500, '2020-01-01', 'F', 'RUIDO')",
             "insert into mov_responsavel (cod_mov, dt_inicial, cod_responsavel) values (500, '2020-01-01', 1)",
             "insert into mov_exame (cod_mov, data, tipo, exame) values (500, '2020-01-05', 'A', 'R')",
             "insert into mov_medico (cod_mov, dt_inicial, cod_medico) values (500, '2020-01-01', 1)"});
    }

    void openEditor() {
        editor = std::make_unique<TfrmMovPPP1>(*dm);
        // Every section dialog the editor opens goes to runScript, and its confirmed result is
        // returned to the editor.
        editor->setSectionDialogRunner([this](SectionDialog& d) { return runScript(d); });
        // Every grid of the editor is held to Qt's model contract throughout.
        for (Section s : kSections) contracts.push_back(std::make_unique<ModelContract>(grid(s)->model()));
        contracts.push_back(std::make_unique<ModelContract>(editor->controls().atividades->model()));
        contracts.push_back(std::make_unique<ModelContract>(editor->consultaGrid()->model()));
        editor->show();
        editor->activateWindow();
        // A failed wait returns only from this helper, so the test goes on with an editor that may
        // not have focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    }

    // Navigator "Incluir", then the worker's name typed into item 4.
    void includePpp(const QString& nome) {
        editor->navigator()->include();
        // The keys go to item 4's control, so the rules for typing in that field run.
        QTest::keyClicks(editor->controls().nome, nome);
    }

    SectionGrid* grid(Section s) const { return editor->controls().grid(s); }
    Dataset& section(Section s) const { return editor->data().section(s); }

    // A section command from the grid's pop-up menu.
    void command(Section s, Op op) {
        SectionGrid* g = grid(s);
        // Include maps to incluir and Alter to alterar. Every other operation maps to deletar.
        QAction* action = op == Op::Include ? g->incluirAction() : op == Op::Alter ? g->alterarAction()
                                                                                  : g->deletarAction();
        action->trigger();
    }

    // Adds one function period through the period dialog.
    void addPeriodThroughDialog(const QString& funcao, const QString& inicio = {}, const QString& fim = {});

    bool runScript(SectionDialog& d) {
        // The dialog is recorded before checking for a script, so an unexpected dialog also
        // appears in seen.
        seen.push_back({QString::fromLatin1(d.metaObject()->className()), d.windowTitle(), d.fieldArea()->isEnabled(),
                        d.dataset().state()});
        if (scripts.empty()) {
            ADD_FAILURE() << "unexpected dialog " << d.windowTitle().toStdString();
            // An unexpected dialog is closed and reported as not confirmed, so the editor does not
            // wait on it.
            d.fecha();
            return false;
        }
        // Scripts are used first in, first out: one script for each dialog, in the order the
        // dialogs open.
        const Script script = scripts.front();
        scripts.pop_front();
        d.show();
        d.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        script(d);
        // The script is expected to close the dialog itself. If it did not, fecha closes it so the
        // editor can continue.
        EXPECT_FALSE(d.isVisible()) << "the dialog was left open";
        if (d.isVisible()) d.fecha();
        return d.confirmed();
    }

    // Scripts reach fields by column.
    template <class Control = TeDBEditData>
    static Control* field(SectionDialog& d, const QString& column) {
        // Finds the first control of the given type whose direct FieldLink child is bound to the
        // column, compared without regard to case.
        for (Control* c : d.findChildren<Control*>())
            if (const FieldLink* link = c->template findChild<FieldLink*>(QString(), Qt::FindDirectChildrenOnly);
                link && link->field().compare(column, Qt::CaseInsensitive) == 0)
                return c;
        // When no control matches, a non-fatal failure is reported and nullptr is returned.
        ADD_FAILURE() << "no field " << column.toStdString();
        return nullptr;
    }

    static void focusOn(QWidget* w) {
        // Tab focus is used so that the field-entry rules run as they do on screen. processEvents
        // delivers the focus change before it is checked.
        w->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        ASSERT_TRUE(w->hasFocus()) << "could not focus " << w->metaObject()->className();
    }

    // Types a date ("10052010", or "" to clear it) over what the field shows.
    static void typeDate(TeDBEditData* date, const QString& digits) {
        focusOn(date);
        // selectAll makes the typed digits replace the shown date. When the digits are empty, one
        // Backspace clears the whole selection.
        date->selectAll();
        if (digits.isEmpty())
            QTest::keyClick(date, Qt::Key_Backspace);
        else
            QTest::keyClicks(date, digits);
    }

    static void confirma(SectionDialog& d) { d.confirmaButton()->click(); }
    static void fechar(SectionDialog& d) { d.fecharButton()->click(); }

    ScriptedPrompts prompts;
    std::unique_ptr<TfrmDM> dm;
    std::unique_ptr<TfrmMovPPP1> editor;
    std::vector<std::unique_ptr<ModelContract>> contracts;
    // Filled by tests before each dialog opens and emptied by runScript.
    std::deque<Script> scripts;
    // One entry for each dialog opened, in order, whether or not it was expected.
    std::vector<SeenDialog> seen;
};

inline void PppEditorTest::addPeriodThroughDialog(const QString& funcao, const QString& inicio, const QString& fim) {
    // The arguments are captured by value because the script runs later, when command opens the
    // period dialog.
    scripts.push_back([=](SectionDialog& d) {
        if (!inicio.isEmpty()) typeDate(field(d, "DT_INICIAL"), inicio);
        if (!fim.isEmpty()) typeDate(field(d, "DT_FINAL"), fim);
        // The sector is always 1, the only sector in the seed. Only the function code varies.
        QTest::keyClicks(field<QLineEdit>(d, "COD_SETOR"), "1");
        QTest::keyClicks(field<QLineEdit>(d, "COD_FUNCAO"), funcao);
        confirma(d);
    });
    // The script is queued before this call because the Include command opens the dialog at once.
    command(Section::Desc, Op::Include);
}
