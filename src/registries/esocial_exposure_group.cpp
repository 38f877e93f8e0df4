/*
 * Builds the eSocial group box that edits a record's harmful-agent exposure columns through
 * data-bound widgets on one dataset. AgenteNocivoField is a code lookup against AGENTE_NOCIVO that
 * writes its code in the form esocial::agenteNocivoCode gives, both on leaving and on a save from
 * inside the field. The group lays the widgets out in a four-column grid and sets the tab order
 * from tabChain. Its button fills the record with the no-agent code and empties the other exposure
 * columns.
 */
#include "registries/esocial_exposure_group.h"

#include "controls/TEDbComboBox.h"
#include "controls/db_decimal_edit.h"
#include "controls/db_line_edit.h"
#include "controls/field_link.h"
#include "controls/field_start.h"
#include "data/dataset/dataset.h"
#include "data/esocial_data.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

// Lookup query for the code field: code and name of every agent.
const QString AgenteNocivoField::kSql = QStringLiteral("select CODIGO, NOME from AGENTE_NOCIVO");
const QString EsocialExposureGroup::kTitulo = QStringLiteral("eSocial");
const QString EsocialExposureGroup::kSemAgente = QStringLiteral("Sem agente &nocivo (09.01.001)");

AgenteNocivoField::AgenteNocivoField(Prompts& prompts, Dataset* dataset, const QString& field, QWidget* parent)
    : TeDBExZeroPesquisa(prompts, dataset, field, parent) {
    // Digits only are typed (the code field's rule); the points are the
    // program's to put.
    setETipoCampo(nDbLivre);
    setETamanhoCampo(9);
    setSearchMatch(SearchMatch::CodigoOuNomeSemAcento);
    setToolTip(QStringLiteral("Código da Tabela 24 do eSocial (digite os 7 números ou F8 para pesquisar)"));
    setESQL(kSql);
    // A save straight from the field, without leaving it, writes the code as
    // leaving it would.
    link()->flush = [this] { link()->write(esocial::agenteNocivoCode(text())); };
}

// On leaving, the typed code is replaced by its normalized form and written to the record only
// when the two differ; then the base class's own exit handling runs.
void AgenteNocivoField::codeLeft() {
    const QString code = esocial::agenteNocivoCode(text());
    if (code != text()) {
        setText(code);
        link()->write(code);
    }
    TeDBExZeroPesquisa::codeLeft();
}

namespace {

// A combo box bound to `column` that shows list.items while the record stores the matching
// list.values.
TEDbComboBox* listBox(Dataset* dataset, const QString& column, const CodeList& list, QWidget* parent) {
    auto* box = new TEDbComboBox(dataset, column, parent);
    box->setItems(list.items);
    box->setValues(list.values);
    return box;
}

}  // namespace

EsocialExposureGroup::EsocialExposureGroup(Dataset* dataset, Prompts& prompts, QWidget* parent)
    : QGroupBox(kTitulo, parent),
      dataset_(dataset),
      agente_(new AgenteNocivoField(prompts, dataset, QStringLiteral("COD_AGNOC"), this)),
      agenteNome_(new QLineEdit(this)),
      semAgente_(new QPushButton(kSemAgente, this)),
      descricao_(new DbLineEdit(dataset, QStringLiteral("DSC_AGNOC"), this)),
      avaliacao_(listBox(dataset, QStringLiteral("TP_AVAL"), esocial::avaliacaoList(), this)),
      intensidade_(new DbDecimalEdit(dataset, QStringLiteral("INT_CONC"), 6, 4, this)),
      limite_(new DbDecimalEdit(dataset, QStringLiteral("LIM_TOL"), 6, 4, this)),
      unidade_(listBox(dataset, QStringLiteral("UN_MED"), esocial::unidadeMedidaList(), this)),
      tecnica_(new DbLineEdit(dataset, QStringLiteral("TEC_MEDICAO"), this)),
      utilizEpc_(listBox(dataset, QStringLiteral("UTILIZ_EPC"), esocial::utilizacaoEpcList(), this)),
      utilizEpi_(listBox(dataset, QStringLiteral("UTILIZ_EPI"), esocial::utilizacaoEpiList(), this)) {
    setObjectName(QStringLiteral("grupoESocial"));
    agente_->setMaximumWidth(110);
    // The code field gets agenteNome_ as its companion box; semAgenteNocivo refreshes it through
    // atualizaNome.
    agente_->setEEdit(agenteNome_);
    // The official name only shows what the code stands for: Tab passes it by.
    agenteNome_->setFocusPolicy(Qt::NoFocus);
    descricao_->setMaxLength(100);
    tecnica_->setMaxLength(40);
    intensidade_->setMaximumWidth(110);
    limite_->setMaximumWidth(110);
    unidade_->setMaxVisibleItems(15);
    unidade_->setMinimumContentsLength(18);
    unidade_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Not auto-default, so focusing it does not make it the group's default button; its tooltip
    // cites the decree the choice refers to.
    semAgente_->setAutoDefault(false);
    semAgente_->setToolTip(QStringLiteral("Ausência de agente nocivo ou de atividades previstas no Anexo IV do "
                                          "Decreto 3.048/1999"));
    connect(semAgente_, &QPushButton::clicked, this, &EsocialExposureGroup::semAgenteNocivo);

    // The technique the event wants starts as the one the form shows.
    startEmptyFieldWith(tecnica_, tecnica_->link(), [dataset] {
        // Gives the form's TECNICA_UTILIZADA value only when the dataset is open, on a row and has
        // that column; otherwise a null QVariant.
        return dataset->isOpen() && dataset->row() >= 0 && dataset->hasField(QStringLiteral("TECNICA_UTILIZADA"))
                   ? dataset->value(QStringLiteral("TECNICA_UTILIZADA"))
                   : QVariant();
    });

    // Four columns, label, field, label, field, with the two field columns sharing the spare
    // width.
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    int row = 0;
    // Adds a label at (r, column) as buddy of its field, so the label is tied to that field.
    const auto label = [this, grid](const QString& caption, QWidget* buddy, int r, int column) {
        auto* l = new QLabel(caption, this);
        l->setBuddy(buddy);
        grid->addWidget(l, r, column);
    };

    label(QStringLiteral("Agente nocivo (Tab. 24)"), agente_, row, 0);
    auto* agenteLine = new QHBoxLayout;
    agenteLine->addWidget(agente_);
    agenteLine->addWidget(agenteNome_, 1);
    // The code and its name share one cell spanning columns 1 to 3, with the name taking the spare
    // width.
    grid->addLayout(agenteLine, row, 1, 1, 3);
    ++row;
    // Left-aligned so the button keeps its own width under the code.
    grid->addWidget(semAgente_, row, 1, 1, 3, Qt::AlignLeft);
    ++row;
    label(QStringLiteral("Descrição do agente"), descricao_, row, 0);
    grid->addWidget(descricao_, row, 1, 1, 3);
    ++row;
    label(QStringLiteral("Tipo de avaliação"), avaliacao_, row, 0);
    grid->addWidget(avaliacao_, row, 1);
    label(QStringLiteral("Unidade de medida"), unidade_, row, 2);
    grid->addWidget(unidade_, row, 3);
    ++row;
    label(QStringLiteral("Intensidade/concentração"), intensidade_, row, 0);
    grid->addWidget(intensidade_, row, 1);
    label(QStringLiteral("Limite de tolerância"), limite_, row, 2);
    grid->addWidget(limite_, row, 3);
    ++row;
    label(QStringLiteral("Técnica de medição"), tecnica_, row, 0);
    grid->addWidget(tecnica_, row, 1, 1, 3);
    ++row;
    label(QStringLiteral("Utilização de EPC"), utilizEpc_, row, 0);
    grid->addWidget(utilizEpc_, row, 1);
    label(QStringLiteral("Utilização de EPI"), utilizEpi_, row, 2);
    grid->addWidget(utilizEpi_, row, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    const QList<QWidget*> chain = tabChain();
    // Links each widget to the next in tabChain's order.
    for (qsizetype i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
}

// agenteNome_ is left out, as it takes no focus.
QList<QWidget*> EsocialExposureGroup::tabChain() const {
    // The assessment before the numbers it asks for, the unit after them.
    return {agente_,      semAgente_, descricao_, avaliacao_, intensidade_, limite_,
            unidade_,     tecnica_,   utilizEpc_, utilizEpi_};
}

void EsocialExposureGroup::semAgenteNocivo() {
    // Does nothing outside editing, so the button never changes a record that is only being
    // browsed.
    if (!dataset_->isOpen() || !dataset_->isEditing()) return;
    // What the fields hold and has not reached the record yet goes first,
    // so that it does not come back over the values emptied here.
    Q_EMIT dataset_->updateRecordRequested();
    // The code becomes esocial::kSemAgenteNocivo, and the eight other exposure columns become
    // null.
    dataset_->setValue(QStringLiteral("COD_AGNOC"), esocial::kSemAgenteNocivo);
    for (const char* column : {"DSC_AGNOC", "TP_AVAL", "INT_CONC", "LIM_TOL", "UN_MED", "TEC_MEDICAO", "UTILIZ_EPC",
                               "UTILIZ_EPI"})
        dataset_->setValue(QString::fromLatin1(column), QVariant());
    // The name box is refreshed for the new code, and the focus moves on to the description.
    agente_->atualizaNome();
    descricao_->setFocus(Qt::TabFocusReason);
}
