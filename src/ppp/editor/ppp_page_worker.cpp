/*
 * Builds the worker's block of the "Cadastro" page: one frame whose rows hold items 4 to 11, the
 * CPF, matrícula and CTPS, the address, the current sector and the payroll code. Every field is
 * bound to ibdMov and stored in the context's PppPageControls. Each row is a temporary Line: its
 * captions become buddies of the field that follows them, and its destructor closes the row with a
 * stretch. Birth and admission dates refuse future days, and an empty matrícula can start from the
 * payroll code.
 */
#include "controls/TEDbComboBox.h"
#include "controls/TeDBEditData.h"
#include "controls/TeDBEditZero.h"
#include "controls/TeDBExZeroPesquisa.h"
#include "controls/cpf_db_edit.h"
#include "controls/field_start.h"
#include "controls/db_line_edit.h"
#include "controls/nit_field.h"
#include "data/code_lists.h"
#include "data/esocial_data.h"
#include "ppp/editor/coloured_label.h"
#include "controls/masked_db_edit.h"
#include "ppp/ppp_editor_data.h"
#include "ppp/editor/ppp_page.h"
#include "ppp/editor/ppp_page_widgets.h"
#include "ppp/editor/ppp_texts.h"
#include "ppp/editor/static_caption.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace pppwidgets;

namespace {

// One line of the block: captions and fields from left to right.
class Line {
public:
    // The row is added to the block when the Line is built, so rows appear in the order of the
    // statements.
    Line(QVBoxLayout* block, QWidget* parent) : parent_(parent), layout_(new QHBoxLayout) {
        layout_->setSpacing(6);
        block->addLayout(layout_);
    }
    // Runs when the temporary dies at the end of its statement, after every field was added, so
    // the stretch always lands at the right end.
    ~Line() { layout_->addStretch(1); }
    // A caption is the buddy label of the field that follows it: refusals
    // name the field by it.
    Line& label(const QString& caption) { return addCaption(new QLabel(caption, parent_)); }
    Line& coloured(const QString& caption, const QString& hint) {
        return addCaption(colouredLabel(caption, hint, parent_));
    }
    Line& separator(const QString& text) { return add(new StaticCaption(text, parent_)); }
    Line& add(QWidget* widget, int stretch = 0) {
        // A waiting caption takes the next widget as its buddy, whatever that widget is. A
        // separator or a field clears the wait, so each caption pairs with one widget only.
        if (pendingCaption_) pendingCaption_->setBuddy(widget);
        pendingCaption_ = nullptr;
        layout_->addWidget(widget, stretch);
        return *this;
    }
    Line& gap() {
        layout_->addSpacing(12);
        return *this;
    }

private:
    // add runs before the caption is marked as waiting, so a caption never becomes its own buddy.
    Line& addCaption(QLabel* caption) {
        add(caption);
        pendingCaption_ = caption;
        return *this;
    }

    QWidget* parent_;
    QHBoxLayout* layout_;
    QLabel* pendingCaption_ = nullptr;
};

// Nobody is born or admitted in the future: a two-digit year read into the
// wrong century ("030653" as 2053) is caught where it is typed.
std::function<QString(const QDate&)> notAfterToday(const QString& which) {
    // Today's date is read at each check, not when the field is built. For example, "030653" read
    // as 2053-06-03 is later than today and gets the text of dataPosteriorAHoje; today or any
    // earlier date gets an empty text, no refusal.
    return [which](const QDate& date) {
        return date > QDate::currentDate() ? ppptext::dataPosteriorAHoje(which, date) : QString();
    };
}

}  // namespace

void buildWorkerBlock(PppPageContext& c) {
    Dataset& mov = c.data.ibdMov;
    PppPageControls& f = c.controls;
    QFrame* frame = blockFrame(c.page);
    auto* block = new QVBoxLayout(frame);
    block->setContentsMargins(6, 4, 6, 4);
    block->setSpacing(3);

    // A chars of 0 sets no fixed width, leaving the size to the row (name and street stretch) or
    // to the caller (the CTPS number).
    const auto text = [&](const QString& field, int chars) {
        auto* edit = new DbLineEdit(&mov, field, frame);
        if (chars > 0) setCharWidth(edit, chars);
        return edit;
    };
    // Every date field here is built the same way and sized for 11 characters.
    const auto date = [&](const QString& field) {
        auto* edit = new TeDBEditData(c.prompts, &mov, field, frame);
        edit->setEDataVazia(true);
        setCharWidth(edit, 11);
        return edit;
    };

    f.nome = text(QStringLiteral("NOME"), 0);
    // BR/PDH, sex and both UFs are drop-downs storing the values of their code lists.
    f.brPdh = listField(mov, QStringLiteral("BR_PDH"), brPdhList(), frame);
    Line(block, frame)
        .label(QStringLiteral("4-Nome do Trabalhador.......:"))
        .add(f.nome, 1)
        .gap()
        .label(QStringLiteral("5-BR/PDH:"))
        .add(f.brPdh);

    // Items 6 and 9 of the form in force are the CPF and the matrícula, which
    // also name the worker in the eSocial SST events; the previous model
    // printed the NIT and the CTPS there, kept beside them for its reprints.
    f.cpf = new CpfDbEdit(c.prompts, &mov, QStringLiteral("CPF"), frame);
    setCharWidth(f.cpf, 15);
    f.cpf->setToolTip(ppptext::kHintCpf);
    f.nit = text(QStringLiteral("NTI"), 16);
    f.nit->setToolTip(ppptext::kHintNit);
    // The NIT is checked when the user leaves the field.
    nitfield::checkOnExit(f.nit, c.prompts);
    f.dtNascimento = date(QStringLiteral("DT_NASCIMENTO"));
    f.dtNascimento->refusal = notAfterToday(QStringLiteral("nascimento"));
    f.sexo = listField(mov, QStringLiteral("SEXO"), sexList(), frame);
    Line(block, frame)
        .label(QStringLiteral("6-CPF:"))
        .add(f.cpf)
        .gap()
        .label(QStringLiteral("NIT (modelo anterior):"))
        .add(f.nit)
        .gap()
        .label(QStringLiteral("7-Dt. Nasc.:"))
        .add(f.dtNascimento)
        .gap()
        .label(QStringLiteral("8-Sexo:"))
        .add(f.sexo);

    f.matricula = text(QStringLiteral("MATRICULA"), 16);
    f.matricula->setToolTip(ppptext::kHintMatricula);
    // The registration the payroll gives the worker is his code there.
    startEmptyFieldWith(f.matricula, f.matricula->link(), [&mov] {
        const QString code = mov.isOpen() && mov.row() >= 0 ? mov.text(QStringLiteral("COD_FUNC_FO")) : QString();
        const QString matricula = esocial::matriculaFromPayrollCode(code);
        return matricula.isEmpty() ? QVariant() : QVariant(matricula);
    });
    f.numCarteira = text(QStringLiteral("NUM_CARTEIRA"), 0);
    // Room for the digital work card's 11 digits.
    f.numCarteira->setFixedWidth(f.numCarteira->fontMetrics().horizontalAdvance(QStringLiteral("00000000000")) + 18);
    f.numCarteira->setToolTip(ppptext::kHintCtps);
    f.serCarteira = text(QStringLiteral("SER_CARTEIRA"), 5);
    // The CTPS number, series and UF sit in one row, joined by "-" captions.
    f.estCarteira = listField(mov, QStringLiteral("EST_CARTEIRA"), ufList(), frame);
    Line(block, frame)
        .label(QStringLiteral("9-Matrícula no eSocial:"))
        .add(f.matricula)
        .gap()
        .label(QStringLiteral("CTPS (modelo anterior):"))
        .add(f.numCarteira)
        .separator(QStringLiteral("-"))
        .add(f.serCarteira)
        .separator(QStringLiteral("-"))
        .add(f.estCarteira);

    f.dtAdm = date(QStringLiteral("DT_ADM"));
    f.dtAdm->refusal = notAfterToday(QStringLiteral("admissão"));
    f.regRevezamento = text(QStringLiteral("REG_REVEZAMENTO"), 16);
    Line(block, frame)
        .label(QStringLiteral("10-Admissão:"))
        .add(f.dtAdm)
        .gap()
        .label(QStringLiteral("11-Regime Revezamento:"))
        .add(f.regRevezamento);

    // The address and the two codes below are for the program's own use;
    // their labels say so by colour and hint.
    const QString& cadastro = ppptext::kHintCadastro;
    // Street and neighbourhood, like the city, CEP and UF below, carry kHintCadastro on coloured
    // captions.
    f.endereco = text(QStringLiteral("ENDERECO"), 0);
    f.bairro = text(QStringLiteral("BAIRRO"), 24);
    Line(block, frame)
        .coloured(QStringLiteral("Rua, nº"), cadastro)
        .add(f.endereco, 1)
        .gap()
        .coloured(QStringLiteral("Bairro"), cadastro)
        .add(f.bairro);

    f.cidade = text(QStringLiteral("CIDADE"), 24);
    // The CEP edit is built with its input mask and sized for 10 characters.
    f.cep = new MaskedDbEdit(&mov, QStringLiteral("CEP"), QStringLiteral("99999-999;1;_"), frame);
    setCharWidth(f.cep, 10);
    f.estado = listField(mov, QStringLiteral("ESTADO"), ufList(), frame);
    Line(block, frame)
        .coloured(QStringLiteral("Cidade"), cadastro)
        .add(f.cidade)
        .gap()
        .coloured(QStringLiteral("CEP"), cadastro)
        .add(f.cep)
        .gap()
        .coloured(QStringLiteral("UF"), cadastro)
        .add(f.estado);

    f.setorAtual = new TeDBExZeroPesquisa(c.prompts, &mov, QStringLiteral("SETOR_ATUAL"), frame);
    f.setorAtual->setETamanhoCampo(5);
    setCharWidth(f.setorAtual, 9);
    f.setorAtualNome = new QLineEdit(frame);
    setCharWidth(f.setorAtualNome, 36);
    // The plain QLineEdit beside the code is handed to the sector control. Its query reads CODIGO
    // and NOME from SETOR.
    f.setorAtual->setEEdit(f.setorAtualNome);
    f.setorAtual->setESQL(QStringLiteral("SELECT CODIGO, NOME FROM SETOR"));
    f.codFuncFo = new TeDBEditZero(c.prompts, &mov, QStringLiteral("COD_FUNC_FO"), frame);
    f.codFuncFo->setETamanhoCampo(5);
    f.codFuncFo->setToolTip(ppptext::kHintFolha);
    setCharWidth(f.codFuncFo, 7);
    // The sector caption carries kHintFiltro; the payroll code keeps the kHintCadastro mark.
    Line(block, frame)
        .coloured(QStringLiteral("Setor Atual:"), ppptext::kHintFiltro)
        .add(f.setorAtual)
        .add(f.setorAtualNome)
        .gap()
        .coloured(QStringLiteral("Funcionário na Folha"), cadastro)
        .add(f.codFuncFo);


    // The whole frame goes into the page column as one block, below whatever the column already
    // holds.
    c.column->addWidget(frame);
}
