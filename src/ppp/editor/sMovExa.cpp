/*
 * Builds the item 17 dialog over the Exame section's dataset. It stacks date, type, nature and
 * kind rows, a strip of six result check boxes and a free description. Below them it adds an
 * "eSocial" group with its own grid for the S-2220 data: procedure, ASO date, ASO result and
 * signing doctor. Every widget is bound to a field of dataset(). prepare() runs only after both
 * grids are complete.
 */
#include "ppp/editor/sMovExa.h"

#include "controls/TEDbComboBox.h"
#include "controls/TeDBEditData.h"
#include "controls/TeDBExZeroPesquisa.h"
#include "controls/db_check_box.h"
#include "controls/db_line_edit.h"
#include "controls/db_text_edit.h"
#include "controls/field_link.h"
#include "controls/field_start.h"
#include "data/code_lists.h"
#include "data/esocial_data.h"
#include "ppp/editor/coloured_label.h"
#include "ppp/editor/ppp_page_widgets.h"
#include "ppp/editor/ppp_texts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

const QString TfrmMovExa::kIndicacao = QStringLiteral("17.5-Indicação de Resultados");

TfrmMovExa::TfrmMovExa(PppEditorData& data, QWidget* parent)
    : SectionDialog(data, Section::Exame, QStringLiteral("Exames médicos e clínicos complementares"), {536, 326},
                    parent) {
    dataExame_ = addDateRow(QStringLiteral("17.1-Data"), QStringLiteral("DATA"));
    tipo_ = pppwidgets::listField(dataset(), QStringLiteral("TIPO"), examTypeList(), fieldArea());
    // Up to 15 exam types show before the list scrolls.
    tipo_->setMaxVisibleItems(15);
    addRow(QStringLiteral("17.2-Tipo"), tipo_);
    natureza_ = new DbLineEdit(&dataset(), QStringLiteral("NATUREZA"), fieldArea());
    addRow(QStringLiteral("17.3-Natureza"), natureza_);
    exame_ = pppwidgets::listField(dataset(), QStringLiteral("EXAME"), examKindList(), fieldArea());
    addRow(QStringLiteral("17.4-Exame"), exame_);

    // The result indications, ticked "T" and not ticked "F": audiometry
    // needs them for the S-2220 event.
    const char* const captions[] = {"Normal", "Alterado", "Estável", "Agravamento", "Ocupacional", "Não Ocupacional"};
    auto* flags = new QWidget(fieldArea());
    auto* flagsLayout = new QHBoxLayout(flags);
    flagsLayout->setContentsMargins(0, 0, 0, 0);
    // captions, resultados_ and kExamFlags are walked with the same index, so check box i writes
    // flag field i. All three must keep the same order and hold at least six entries.
    for (size_t i = 0; i < resultados_.size(); ++i) {
        resultados_[i] = new DbCheckBox(QString::fromUtf8(captions[i]), &dataset(), kExamFlags.at(qsizetype(i)), flags);
        flagsLayout->addWidget(resultados_[i]);
    }
    // The stretch keeps the six boxes packed on the left instead of spreading across the row.
    flagsLayout->addStretch(1);
    addRow(kIndicacao, flags);

    descricaoLabel_ = colouredLabel(QStringLiteral("Descrição do exame"), ppptext::kHintCadastro, fieldArea());
    descricao_ = new DbTextEdit(&dataset(), QStringLiteral("DESCRICAO"), fieldArea());
    // The description is placed by hand rather than through addRow. Its label is top-aligned
    // beside a multi-line edit, and the edit spans columns 1 and 2.
    const int row = fieldGrid()->rowCount();
    fieldGrid()->addWidget(descricaoLabel_, row, 0, Qt::AlignTop);
    fieldGrid()->addWidget(descricao_, row, 1, 1, 2);

    // What the S-2220 event adds, in a group of its own.
    auto* esocial = new QGroupBox(QStringLiteral("eSocial"), fieldArea());
    esocial->setObjectName(QStringLiteral("grupoESocial"));
    auto* grid = new QGridLayout(esocial);
    // Adds one row to the group's grid. With a companion, the field takes column 1 and the
    // companion takes column 2. Without one, the field spans both columns, aligned left, so it
    // keeps its fixed width.
    const auto line = [esocial, grid](const QString& caption, QWidget* field, QWidget* companion = nullptr) {
        const int r = grid->rowCount();
        auto* label = new QLabel(caption, esocial);
        label->setBuddy(field);
        grid->addWidget(label, r, 0);
        if (companion) {
            grid->addWidget(field, r, 1);
            grid->addWidget(companion, r, 2);
        } else {
            grid->addWidget(field, r, 1, 1, 2, Qt::AlignLeft);
        }
    };
    // Both code searches share one width: the advance of seven zeros in this dialog's font, plus
    // 30 pixels.
    const int codeWidth = fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 30;

    procedimento_ = new TeDBExZeroPesquisa(prompts(), &dataset(), QStringLiteral("COD_PROCEDIMENTO"), esocial);
    procedimento_->setETipoCampo(nDbStrzero);
    procedimento_->setETamanhoCampo(4);
    procedimento_->setFixedWidth(codeWidth);
    procedimento_->setToolTip(QStringLiteral("Código da Tabela 27 do eSocial (F8 para pesquisar)"));
    auto* procedimentoNome = new QLineEdit(esocial);
    // The procedure search and its name line edit share row r, column 1 for the code and column 2
    // for the name.
    procedimento_->setEEdit(procedimentoNome);
    procedimento_->setESQL(QStringLiteral("select CODIGO, NOME from PROCEDIMENTO"));
    line(QStringLiteral("Procedimento (Tabela 27)"), procedimento_, procedimentoNome);

    dataAso_ = new TeDBEditData(prompts(), &dataset(), QStringLiteral("DT_ASO"), esocial);
    dataAso_->setEDataVazia(true);
    dataAso_->setFixedWidth(dataAso_->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    // The ASO is most often signed the day of the exam.
    startEmptyFieldWith(dataAso_, dataAso_->link(), [this] { return dataset().value(QStringLiteral("DATA")); });
    line(QStringLiteral("Data do ASO"), dataAso_);

    resultadoAso_ = pppwidgets::listField(dataset(), QStringLiteral("RES_ASO"), esocial::resultadoAsoList(), esocial);
    line(QStringLiteral("Resultado do ASO"), resultadoAso_);

    medicoAso_ = new TeDBExZeroPesquisa(prompts(), &dataset(), QStringLiteral("COD_MEDICO_ASO"), esocial);
    medicoAso_->setETamanhoCampo(5);
    medicoAso_->setFixedWidth(codeWidth);
    medicoAso_->setToolTip(QStringLiteral("Código do médico no Cadastro de Médico (F8 para pesquisar)"));
    auto* medicoNome = new QLineEdit(esocial);
    medicoAso_->setEEdit(medicoNome);
    medicoAso_->setESQL(QStringLiteral("select codigo, nome, nr_crm from medico"));
    line(QStringLiteral("Médico que assinou o ASO"), medicoAso_, medicoNome);
    // Column 2 takes all spare width, so the name boxes grow while the code fields keep their
    // fixed width.
    grid->setColumnStretch(2, 1);

    // The group goes on a new row under the description, across all three columns of the field
    // grid.
    fieldGrid()->addWidget(esocial, fieldGrid()->rowCount(), 0, 1, 3);
    prepare();
}
