// The company-data window over a real company database, driven through its
// buttons and fields.
#include "company_db.h"
#include "qt_printers.h"
#include "scripted_prompts.h"
#include "typed_keys.h"

#include "controls/TEDbComboBox.h"
#include "data/code_lists.h"
#include "data/dataset/dataset.h"
#include "data/fb/db_error.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/sDM.h"
#include "utilities/sUtiDadosEmpresa.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

// Readable failures.

namespace {

// Default name and CNPJ that open() hands to the window as its command-line values.
const QString kNome = QStringLiteral("ACME TEXTIL LTDA");
const QString kCnpj = QStringLiteral("12.345.678/0001-90");

// Fixture for the company-data window; its members are public because the case tables below reach
// them from lambdas.
class DadosEmpresaTest : public DataModuleDbTest {
public:  // the tables of cases act on the fixture from lambdas
    // The window is destroyed before the base teardown, so it is gone before the fixture's
    // database is taken down.
    void TearDown() override {
        window.reset();
        DataModuleDbTest::TearDown();
    }

    // Inserts the single EMPRESA row with the given integration flag and the folder 'firma1'.
    // Tests call it before open(), because the window shows an existing row in place of the
    // command-line values.
    void addCompany(const QString& integrado) {
        run(QString("insert into EMPRESA (NOME, CPF_CNPJ, ESTADO, INTEGRADO_FO, CAMINHO_FO) "
                    "values ('ACME', '1', 'SP', '%1', 'firma1')")
                .arg(integrado));
    }

    // The company row as another workstation sees it: only what was committed.
    QVariantMap committedRow() {
        // A separate connection, reading inside its own transaction, sees only committed data. The
        // map is keyed by column name, is empty when there is no row, and more than one row fails
        // the test.
        fb::Connection other = connect();
        QVariantMap row;
        {
            fb::Transaction t(other);
            fb::Statement s(t, "select * from EMPRESA");
            s.execute();
            if (s.fetch()) {
                for (int i = 0; i < s.columnCount(); ++i) row.insert(s.column(i).name, s.value(i));
                EXPECT_FALSE(s.fetch()) << "one company row";
            }
        }
        return row;
    }

    // Replaces any previous window. nome and cpfCnpj are what the window receives as the company
    // of the command line.
    TfrmUtiDadosEmpresa& open(const QString& nome = kNome, const QString& cpfCnpj = kCnpj) {
        window = std::make_unique<TfrmUtiDadosEmpresa>(*dm, nullptr, nome, cpfCnpj);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }

    // Looks a widget up by object name and records a failure when it is missing; in that case the
    // returned pointer is null.
    template <class W = QWidget>
    W* child(const QString& name) {
        auto* w = window->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // The data widgets are named after their columns.
    QLineEdit* edit(const QString& column) { return child<QLineEdit>(column); }
    TEDbComboBox* list(const QString& column) { return child<TEDbComboBox>(column); }
    // selectAll makes the typed text replace the field's content. No Tab is sent, so the field
    // keeps the focus and no leave handling runs.
    void type(const QString& column, const QString& text) {
        QLineEdit* e = edit(column);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    // Which of the payroll widgets are visible; all or none, always.
    QStringList payrollShown() {
        QStringList shown;
        // The loop keeps a fixed order, so when every widget is shown the result equals
        // allPayroll.
        for (const char* name : {"lblCAMINHO_FO", "CAMINHO_FO", "lblFIRMA0", "FIRMA0"})
            if (child(name)->isVisible()) shown << name;
        return shown;
    }
    const QStringList allPayroll{"lblCAMINHO_FO", "CAMINHO_FO", "lblFIRMA0", "FIRMA0"};

    // The enabled state of Alterar, Gravar and Cancelar. The defaulted == lets EXPECT_EQ compare
    // them, and PrintTo prints them on failure.
    struct Buttons {
        bool altera, grava, cancela;
        bool operator==(const Buttons&) const = default;
    };
    Buttons buttons() {
        return {window->eBitBtnAltera()->isEnabled(), window->eBitBtnGrava()->isEnabled(),
                window->eBitBtnCancela()->isEnabled()};
    }

    std::unique_ptr<TfrmUtiDadosEmpresa> window;
};

// Found by googletest through argument-dependent lookup, because it sits in the same namespace as
// Buttons.
void PrintTo(const DadosEmpresaTest::Buttons& b, std::ostream* os) {
    *os << "{Alterar " << b.altera << ", Gravar " << b.grava << ", Cancelar " << b.cancela << '}';
}

TEST_F(DadosEmpresaTest, WithoutACompanyRowItOpensANewOneWithTheCompanyOfTheCommandLine) {
    TfrmUtiDadosEmpresa& w = open();
    EXPECT_EQ(w.windowTitle(), QString("Dados da empresa"));
    // With no company row, the window starts a new one in insert state.
    EXPECT_EQ(w.dataset()->state(), Dataset::State::Insert);
    EXPECT_EQ(edit("NOME")->text(), kNome);
    EXPECT_EQ(edit("CPF_CNPJ")->text(), kCnpj);
    EXPECT_EQ(list("ESTADO")->currentIndex(), -1) << "no state is assumed";
    EXPECT_EQ(list("INTEGRADO_FO")->currentText(), QString("Não"));
    EXPECT_FALSE(edit("NOME")->isReadOnly());
    // Only Gravar is enabled while inserting.
    EXPECT_EQ(buttons(), (Buttons{false, true, false}));
    EXPECT_TRUE(payrollShown().isEmpty());
    EXPECT_TRUE(edit("NOME")->hasFocus());

    click(w.eBitBtnGrava());
    EXPECT_EQ(w.dataset()->state(), Dataset::State::Browse);
    // After the save only Alterar is enabled, and it takes the focus.
    EXPECT_EQ(buttons(), (Buttons{true, false, false}));
    EXPECT_TRUE(w.eBitBtnAltera()->hasFocus());
    EXPECT_TRUE(edit("NOME")->isReadOnly());
    const QVariantMap row = committedRow();
    EXPECT_EQ(row.value("NOME").toString(), kNome) << "committed at once";
    EXPECT_EQ(row.value("CPF_CNPJ").toString(), kCnpj);
    EXPECT_TRUE(row.value("ESTADO").isNull());
    EXPECT_EQ(row.value("INTEGRADO_FO").toString(), QString("N"));
    EXPECT_TRUE(row.value("CEP").isNull()) << "an untouched CEP is no CEP";
    EXPECT_EQ(row.value("CODIGO").toInt(), 3) << "from GEN_EMPRESA_ID";
    EXPECT_TRUE(prompts.messages.empty());
}

// A CNPJ may have letters in its first twelve places: the field takes them
// in upper case, whether they come from the command line or are typed.
TEST_F(DadosEmpresaTest, TheCnpjsLettersAreTakenInUpperCase) {
    TfrmUtiDadosEmpresa& w = open(kNome, QStringLiteral("12.abc.345/01de-35"));
    EXPECT_EQ(edit("CPF_CNPJ")->text(), QString("12.ABC.345/01DE-35"));

    // The final "x" falls among the check digits and is dropped, leaving "98.XYZ.765/01AB-".
    type("CPF_CNPJ", "98.xyz.765/01ab-x");
    EXPECT_EQ(edit("CPF_CNPJ")->text(), QString("98.XYZ.765/01AB-")) << "no letter among the check digits";
    // typeKeys sends "ç", which is refused as outside A to Z, and then the digits 4 and 6, which
    // are accepted.
    typeKeys(edit("CPF_CNPJ"), QStringLiteral("ç46"));
    EXPECT_EQ(edit("CPF_CNPJ")->text(), QString("98.XYZ.765/01AB-46")) << "A to Z only";
    click(w.eBitBtnGrava());
    EXPECT_EQ(committedRow().value("CPF_CNPJ").toString(), QString("98.XYZ.765/01AB-46"));
}

TEST_F(DadosEmpresaTest, TheFolderExampleIsAHintOfTheFolderFieldNotALabel) {
    open();
    EXPECT_EQ(edit("CAMINHO_FO")->toolTip(), QString("( Ex. Firma1)"));
    for (const QLabel* label : window->findChildren<QLabel*>())
        EXPECT_FALSE(label->text().contains("Firma1")) << label->text().toStdString();
}

TEST_F(DadosEmpresaTest, AnExistingRowIsShownReadOnlyUntilAlterarAndEveryFieldIsStored) {
    addCompany("N");
    TfrmUtiDadosEmpresa& w = open();
    EXPECT_EQ(edit("NOME")->text(), QString("ACME")) << "the row, not the command line";
    EXPECT_EQ(buttons(), (Buttons{true, false, false}));
    EXPECT_TRUE(w.eBitBtnAltera()->hasFocus());
    // In browse state typing changes nothing, because it does not start an edit.
    QTest::keyClicks(edit("NOME"), "X");
    EXPECT_EQ(edit("NOME")->text(), QString("ACME")) << "typing starts no edit";

    TEDbComboBox* uf = list("ESTADO");
    // The state list holds ufList()'s items: 28 entries, the last being "EX".
    EXPECT_EQ(uf->Items(), ufList().items);
    EXPECT_EQ(uf->count(), 28);
    EXPECT_EQ(uf->itemText(27), QString("EX"));

    click(w.eBitBtnAltera());
    EXPECT_EQ(buttons(), (Buttons{false, true, true}));
    EXPECT_TRUE(edit("NOME")->hasFocus());
    type("NOME", "ACME TEXTIL LTDA");
    type("ENDERECO", "RUA DAS FLORES, 100");
    type("BAIRRO", "CENTRO");
    type("CIDADE", "BELO HORIZONTE");
    QLineEdit* cep = edit("CEP");
    cep->setFocus();
    // The cursor is put at the start of the masked field, so the eight digits fill the mask and
    // show as "30110-000".
    cep->home(false);
    QTest::keyClicks(cep, "30110000");
    EXPECT_EQ(cep->displayText(), QString("30110-000"));
    uf->setFocus();
    uf->setCurrentIndex(uf->findText("RJ"));
    type("CNAE", "1091-1/01");
    type("CPF_CNPJ", kCnpj);
    list("INTEGRADO_FO")->setFocus();
    QTest::keyClick(list("INTEGRADO_FO"), Qt::Key_Up);  // "Sim"
    type("CAMINHO_FO", "firma7");
    type("TRABALHO_COORDENADOR", "MARIA DA SILVA");
    type("CPF_REPRESENTANTE", "11144477735");
    type("NIT_COORDENADOR", "12345678900");
    list("FIRMA0")->setFocus();
    // Index 1 of FIRMA0 is "Não". The column stores that text, while INTEGRADO_FO stores "S" for
    // "Sim".
    list("FIRMA0")->setCurrentIndex(1);  // "Não"
    // The date is typed as digits, day first, giving 13 October 2021.
    type("DT_INICIO_SST", "13102021");
    click(w.eBitBtnGrava());

    const QVariantMap row = committedRow();
    const std::pair<const char*, const char*> expected[] = {
        {"NOME", "ACME TEXTIL LTDA"},  {"ENDERECO", "RUA DAS FLORES, 100"}, {"BAIRRO", "CENTRO"},
        {"CIDADE", "BELO HORIZONTE"},  {"CEP", "30110-000"},                {"ESTADO", "RJ"},
        {"CNAE", "1091-1/01"},         {"CPF_CNPJ", "12.345.678/0001-90"},  {"INTEGRADO_FO", "S"},
        {"CAMINHO_FO", "firma7"},      {"TRABALHO_COORDENADOR", "MARIA DA SILVA"},
        {"NIT_COORDENADOR", "12345678900"}, {"FIRMA0", "Não"}, {"CPF_REPRESENTANTE", "11144477735"},
    };
    for (const auto& [column, value] : expected)
        EXPECT_EQ(row.value(column).toString(), QString::fromUtf8(value)) << column;
    EXPECT_EQ(row.value("DT_INICIO_SST").toDate(), QDate(2021, 10, 13));
    EXPECT_EQ(buttons(), (Buttons{true, false, false}));
}

TEST_F(DadosEmpresaTest, TabGoesThroughTheAddressTheCompanysNumbersAndPayrollThenItsRepresentative) {
    // With the integration flag "S" the payroll widgets are visible, so they are reachable by Tab.
    addCompany("S");  // the payroll fields shown, so all of them take part
    open();
    QStringList order;
    QWidget* w = edit("NOME");
    // The do-while always moves at least one step along the focus chain. It skips widgets with no
    // name, no focus policy, or no visibility, so only fields a user can tab into are counted.
    for (int i = 0; i < 15; ++i) {
        order << w->objectName();
        do w = w->nextInFocusChain();
        while (w->objectName().isEmpty() || w->focusPolicy() == Qt::NoFocus || !w->isVisible());
    }
    EXPECT_EQ(order, (QStringList{"NOME", "ENDERECO", "BAIRRO", "CIDADE", "CEP", "ESTADO", "CNAE", "CPF_CNPJ",
                                  "INTEGRADO_FO", "CAMINHO_FO", "TRABALHO_COORDENADOR", "CPF_REPRESENTANTE",
                                  "NIT_COORDENADOR", "FIRMA0", "DT_INICIO_SST"}));
}

TEST_F(DadosEmpresaTest, PayrollFieldsShowWhileTheListOrTheRowSaysSim) {
    // A new row starts with "Não", so the first Up selects "Sim".
    open();
    TEDbComboBox* integrado = list("INTEGRADO_FO");
    integrado->setFocus();
    QTest::keyClick(integrado, Qt::Key_Up);
    EXPECT_EQ(integrado->currentText(), QString("Sim"));
    EXPECT_EQ(payrollShown(), allPayroll) << "at once, before leaving the list";
    // Down hides the widgets at once, because the row has not taken "S" yet.
    QTest::keyClick(integrado, Qt::Key_Down);
    EXPECT_TRUE(payrollShown().isEmpty());

    // The row says "S" once the list is left on "Sim"; switching back to
    // "Não" hides them only when the list is left again.
    QTest::keyClick(integrado, Qt::Key_Up);
    edit("CAMINHO_FO")->setFocus();
    // processEvents lets the list's focus-out handling run, which writes "S" into the row.
    QCoreApplication::processEvents();
    EXPECT_EQ(window->dataset()->text("INTEGRADO_FO"), QString("S"));
    integrado->setFocus();
    QTest::keyClick(integrado, Qt::Key_Down);
    // Once the row says "S", choosing "Não" keeps the widgets shown until the list is left.
    EXPECT_EQ(payrollShown(), allPayroll);
    edit("NOME")->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(payrollShown().isEmpty());

    // A saved integration shows them on opening.
    window.reset();
    run("delete from EMPRESA");
    addCompany("S");
    open();
    EXPECT_EQ(payrollShown(), allPayroll);
    EXPECT_EQ(edit("CAMINHO_FO")->text(), QString("firma1"));
}

// Every way out of the window asks before a pending edit is lost.
TEST_F(DadosEmpresaTest, ClosingDuringAnEditAsksAndNoKeepsTheWindowAndTheEdit) {
    addCompany("N");
    const struct {
        const char* name;
        std::function<void(DadosEmpresaTest&)> close;
    } ways[] = {
        {"Fechar", [](DadosEmpresaTest& t) { t.click(t.window->eBitBtnFecha()); }},
        {"Esc", [](DadosEmpresaTest& t) { QTest::keyClick(t.edit("NOME"), Qt::Key_Escape); }},
        {"title bar", [](DadosEmpresaTest& t) { t.window->close(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        // The scripted prompts are reset for each way out.
        prompts = ScriptedPrompts();
        TfrmUtiDadosEmpresa& w = open();
        click(w.eBitBtnAltera());
        type("NOME", "OUTRO NOME");
        // Written on the shared transaction meanwhile, not committed.
        dm->IBTransaction1().executeImmediate("insert into SETOR (NOME) values ('PENDENTE')");

        // A No answer keeps the window, the edit state and the typed name.
        prompts.answers = {false};
        way.close(*this);
        EXPECT_EQ(prompts.questionsAsked, QStringList{"Deseja sair sem salvar os dados?"});
        EXPECT_EQ(prompts.questionDefaults, std::vector{DefaultAnswer::No}) << "a hasty Enter keeps the typing";
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.dataset()->state(), Dataset::State::Edit);
        EXPECT_EQ(edit("NOME")->text(), QString("OUTRO NOME"));

        // A Yes answer closes the window, drops the typed name and rolls back the uncommitted
        // insert.
        prompts.answers = {true};
        way.close(*this);
        EXPECT_FALSE(w.isVisible());
        EXPECT_FALSE(w.dataset()->isOpen()) << "closed with the window";
        EXPECT_EQ(committedRow().value("NOME").toString(), QString("ACME"));
        fb::Statement pending(dm->IBTransaction1(), "select count(*) from SETOR where NOME = 'PENDENTE'");
        pending.execute();
        ASSERT_TRUE(pending.fetch());
        EXPECT_EQ(pending.value(0).toInt(), 0) << "rolled back with the edit";
        // The cursor is closed so it does not stay open on the shared transaction into the next
        // round.
        pending.closeCursor();
        window.reset();
    }

    // Without an edit in progress, closing asks nothing.
    prompts = ScriptedPrompts();
    TfrmUtiDadosEmpresa& w = open();
    click(w.eBitBtnFecha());
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(prompts.questionsAsked.isEmpty()) << "nothing to lose, nothing asked";
}

// A save the database refuses leaves the row in edit, and the user free to
// correct it and save again, or to give up.
TEST_F(DadosEmpresaTest, ARefusedSaveKeepsGravarAndCancelarForTheUser) {
    TfrmUtiDadosEmpresa& w = open(QString(), kCnpj);  // no name on the command line
    EXPECT_EQ(buttons(), (Buttons{false, true, false}));
    // The DbError comes out of the click. The row stays in insert state, and Cancelar becomes
    // enabled, which it was not before the attempt.
    EXPECT_THROW(click(w.eBitBtnGrava()), fb::DbError) << "the name is required; the error goes on";
    EXPECT_EQ(w.dataset()->state(), Dataset::State::Insert);
    EXPECT_EQ(buttons(), (Buttons{false, true, true}));
    EXPECT_TRUE(committedRow().isEmpty());

    type("NOME", "ACME");
    click(w.eBitBtnGrava());
    EXPECT_EQ(committedRow().value("NOME").toString(), QString("ACME"));
    EXPECT_EQ(buttons(), (Buttons{true, false, false}));

    click(w.eBitBtnAltera());
    edit("NOME")->selectAll();
    QTest::keyClick(edit("NOME"), Qt::Key_Delete);
    type("CIDADE", "CONTAGEM");
    // Clearing the name of an existing row is refused in the same way, and the row stays in edit
    // state.
    EXPECT_THROW(click(w.eBitBtnGrava()), fb::DbError);
    EXPECT_EQ(w.dataset()->state(), Dataset::State::Edit);
    EXPECT_EQ(buttons(), (Buttons{false, true, true}));

    // Cancelar brings back the committed values and drops the typed city.
    click(w.eBitBtnCancela());
    EXPECT_EQ(w.dataset()->state(), Dataset::State::Browse);
    EXPECT_EQ(edit("NOME")->text(), QString("ACME"));
    EXPECT_EQ(edit("CIDADE")->text(), QString());
    EXPECT_EQ(buttons(), (Buttons{true, false, false}));
    EXPECT_TRUE(w.eBitBtnAltera()->hasFocus());
    EXPECT_TRUE(prompts.messages.empty()) << "the error display shows the server's error, not the window";
}

// The representative's NIT, copied into every new PPP, is checked as it is
// typed.
TEST_F(DadosEmpresaTest, TheRepresentativesNitIsCheckedOnExit) {
    addCompany("N");
    TfrmUtiDadosEmpresa& w = open();
    click(w.eBitBtnAltera());
    // A NIT whose check digits do not match, so leaving the field raises the question.
    type("NIT_COORDENADOR", "75594709001");
    prompts.answers = {false};
    edit("TRABALHO_COORDENADOR")->setFocus();
    // processEvents lets the NIT field's leave handling run before the checks.
    QCoreApplication::processEvents();
    EXPECT_EQ(prompts.questionsAsked,
              QStringList{"O NIT informado não confere com os dígitos verificadores. Deseja mantê-lo?"});
    EXPECT_EQ(prompts.questionDefaults, std::vector{DefaultAnswer::No});
    EXPECT_EQ(QApplication::focusWidget(), edit("NIT_COORDENADOR")) << "No: back to the NIT";

    prompts.answers = {true};
    edit("TRABALHO_COORDENADOR")->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), edit("TRABALHO_COORDENADOR")) << "Yes keeps it";
    click(w.eBitBtnGrava());
    // The stored value is compared after trimming, so trailing padding in the column does not
    // matter.
    EXPECT_EQ(committedRow().value("NIT_COORDENADOR").toString().trimmed(), QString("75594709001"));
}

}  // namespace
