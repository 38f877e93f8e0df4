/*
 * Builds section IV of the "Cadastro" page and appends it to the context's column in the order of
 * the printed form: the heading, a read-only declaration text, a framed block, and the
 * observations box below it. The framed block has item 19 and the dismissal date on the left and
 * item 20 on the right, with the representative's NIT, CPF and name beside the places for stamp
 * and signature. Every data field is bound to the ibdMov dataset and stored in the context's
 * PppPageControls, where the editor wires it to its rules.
 */
#include "controls/cpf_db_edit.h"
#include "controls/db_line_edit.h"
#include "controls/nit_field.h"
#include "controls/db_text_edit.h"
#include "ppp/editor/coloured_label.h"
#include "ppp/editor/date_exit_edit.h"
#include "ppp/ppp_editor_data.h"
#include "ppp/editor/ppp_page.h"
#include "ppp/editor/ppp_page_widgets.h"
#include "ppp/editor/ppp_texts.h"
#include "ppp/editor/static_caption.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace pppwidgets;

namespace {

// Joins the entries of ppptext::kDeclaracao one per line and shows them as flat text: read-only,
// without a frame, focus, wrapping or scroll bars.
QPlainTextEdit* declaration(QWidget* parent) {
    auto* text = new QPlainTextEdit(parent);
    QStringList lines;
    for (const QString& line : ppptext::kDeclaracao) lines << line;
    text->setPlainText(lines.join(u'\n'));
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setFrameShape(QFrame::NoFrame);
    text->setFocusPolicy(Qt::NoFocus);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Base is the editing background; giving it the Window colour makes the text area blend into
    // the page.
    QPalette flat = text->palette();
    flat.setColor(QPalette::Base, flat.color(QPalette::Window));
    text->setPalette(flat);
    // Height is fixed at seven lines plus 12 px of margin. With a line spacing of 16 px that is 16
    // × 7 + 12 = 124 px. Both scroll bars are off and wrapping is off, so the shown area is all
    // the reader gets.
    const int lineHeight = text->fontMetrics().lineSpacing();
    text->setFixedHeight(lineHeight * 7 + 12);
    return text;
}

}  // namespace

void buildClosingBlock(PppPageContext& c) {
    Dataset& mov = c.data.ibdMov;
    PppPageControls& f = c.controls;
    c.column->addWidget(heading(QStringLiteral("IV RESPONSÁVEIS PELAS INFORMAÇÕES"), c.page));
    f.declaracao = declaration(c.page);
    c.column->addWidget(f.declaracao);

    // The frame owns the horizontal layout. The left and right grids sit side by side in it, 24 px
    // apart.
    QFrame* frame = blockFrame(c.page);
    auto* columns = new QHBoxLayout(frame);

    // Left: item 19 and the dismissal date.
    auto* left = new QGridLayout;
    f.dtEmissao = new DbLineEdit(&mov, QStringLiteral("DT_EMISSAO"), frame);
    // The emission date only shows; makeDisplayOnly keeps it read-only whatever state the dataset
    // asks for.
    makeDisplayOnly(f.dtEmissao);
    f.dtEmissao->setToolTip(ppptext::kHintEmissao);
    setCharWidth(f.dtEmissao, 11);
    f.dtDemissao = new DateExitEdit(c.prompts, &mov, QStringLiteral("DT_DEMISSAO"), frame);
    f.dtDemissao->setEDataVazia(true);
    setCharWidth(f.dtDemissao, 11);
    left->addWidget(new QLabel(QStringLiteral("19-Data Emissão PPP"), frame), 0, 0);
    left->addWidget(f.dtEmissao, 0, 1);
    // A coloured caption with kHintCadastro, the mark the worker block also gives its fields for
    // the program's own use.
    left->addWidget(colouredLabel(QStringLiteral("Data de Demissão"), ppptext::kHintCadastro, frame), 1, 0);
    left->addWidget(f.dtDemissao, 1, 1);
    // The empty third row takes the spare height, so both date rows stay at the top when the right
    // column is taller.
    left->setRowStretch(2, 1);
    columns->addLayout(left);
    columns->addSpacing(24);

    // Right: item 20, the company's legal representative, and where the
    // printed form is stamped and signed.
    auto* right = new QGridLayout;
    f.responsavelNit = new DbLineEdit(&mov, QStringLiteral("RESPONSAVEL_NIT"), frame);
    setCharWidth(f.responsavelNit, 14);
    // The NIT is checked when the user leaves the field, through the same prompts the rest of the
    // page uses.
    nitfield::checkOnExit(f.responsavelNit, c.prompts);
    // The representative's CPF, item 18.1 of the form in force, beside the
    // NIT the previous model prints.
    f.responsavelCpf = new CpfDbEdit(c.prompts, &mov, QStringLiteral("RESPONSAVEL_CPF"), frame);
    setCharWidth(f.responsavelCpf, 15);
    f.responsavelCpf->setToolTip(ppptext::kHintRepresentanteCpf);
    auto* cpfLabel = new QLabel(QStringLiteral("CPF"), frame);
    // As buddy, the caption is tied to the CPF field it names.
    cpfLabel->setBuddy(f.responsavelCpf);
    // NIT, the CPF caption and CPF share cell (1, 1). The trailing stretch keeps them packed to
    // the left.
    auto* nitAndCpf = new QHBoxLayout;
    nitAndCpf->addWidget(f.responsavelNit);
    nitAndCpf->addSpacing(12);
    nitAndCpf->addWidget(cpfLabel);
    nitAndCpf->addWidget(f.responsavelCpf);
    nitAndCpf->addStretch(1);
    f.responsavel = new DbLineEdit(&mov, QStringLiteral("RESPONSAVEL"), frame);
    // The item heading spans all four columns of the right grid.
    right->addWidget(heading(QStringLiteral("20-REPRESENTANTE LEGAL DA EMPRESA"), frame), 0, 0, 1, 4);
    right->addWidget(new QLabel(QStringLiteral("20.1-NIT"), frame), 1, 0);
    right->addLayout(nitAndCpf, 1, 1);
    right->addWidget(new QLabel(QStringLiteral("20.2-Nome"), frame), 2, 0);
    right->addWidget(f.responsavel, 2, 1);
    auto* carimbo = new StaticCaption(QStringLiteral("(Carimbo)"), frame);
    carimbo->setAlignment(Qt::AlignCenter);
    auto* assinatura = new StaticCaption(QStringLiteral("(Assinatura)"), frame);
    assinatura->setAlignment(Qt::AlignCenter);
    auto* signatureLine = new StaticCaption(QString(32, u'_'), frame);
    signatureLine->setAlignment(Qt::AlignCenter);
    // "(Carimbo)" spans rows 1 and 2 of column 2. Column 3 holds the 32-underscore signature line
    // over "(Assinatura)".
    right->addWidget(carimbo, 1, 2, 2, 1);
    right->addWidget(signatureLine, 1, 3);
    right->addWidget(assinatura, 2, 3);
    // Column 1 takes the spare width, and the stamp column keeps at least 90 px. The right grid's
    // stretch of 1 lets it take the width the left grid doesn't need.
    right->setColumnStretch(1, 1);
    right->setColumnMinimumWidth(2, 90);
    columns->addLayout(right, 1);
    c.column->addWidget(frame);

    c.column->addWidget(new QLabel(QStringLiteral("OBSERVAÇÕES"), c.page));
    f.obs = new DbTextEdit(&mov, QStringLiteral("OBS"), c.page);
    // The observations box has a fixed height of 90 px whatever its text; it is placed outside the
    // frame, directly in the page column.
    f.obs->setFixedHeight(90);
    c.column->addWidget(f.obs);
}
