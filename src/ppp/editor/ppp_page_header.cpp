/*
 * Builds the top of the "Cadastro" page: the enlarged title, the heading of section I, and a
 * framed grid. The grid's first row holds the PPP code and a hidden "Finalizado" marker, both from
 * ibdMov; its second row holds items 1 to 3, shown from the ibqEmpresa dataset. The marker's
 * visibility is recomputed by one lambda connected to four ibdMov signals, and every control built
 * here is stored in the context's PppPageControls.
 */
#include "controls/TDBCheckDocEdit.h"
#include "controls/db_line_edit.h"
#include "ppp/ppp_editor_data.h"
#include "ppp/editor/ppp_page.h"
#include "ppp/editor/ppp_page_widgets.h"
#include "ppp/editor/ppp_texts.h"
#include "ppp/editor/static_caption.h"

#include <QColor>
#include <QFrame>
#include <QPalette>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace pppwidgets;

void buildHeaderBlock(PppPageContext& c) {
    QWidget* page = c.page;
    // Passing true for title enlarges the font 1.3 times, besides making it bold.
    StaticCaption* title = heading(ppptext::kTitulo, page, true);
    title->setAlignment(Qt::AlignCenter);
    c.column->addWidget(title);
    c.column->addWidget(heading(QStringLiteral("I Seção de Dados Administrativos"), page));

    QFrame* frame = blockFrame(page);
    QGridLayout* grid = blockGrid(frame);
    c.controls.codigo = new DbLineEdit(&c.data.ibdMov, QStringLiteral("CODIGO"), frame);
    // The code is display only and sized for 7 characters.
    makeDisplayOnly(c.controls.codigo);
    setCharWidth(c.controls.codigo, 7);
    grid->addWidget(new QLabel(QStringLiteral("Código.................................:"), frame), 0, 0);
    grid->addWidget(c.controls.codigo, 0, 1, Qt::AlignLeft);

    // The user learns that the PPP is finalized before trying to alter it.
    // Not a label: the screen preparation would put a colon after it.
    auto* finalizado = new StaticCaption(ppptext::kFinalizado, frame);
    finalizado->setObjectName(QStringLiteral("finalizado"));
    finalizado->setToolTip(ppptext::kHintFinalizado);
    finalizado->setBold(true);
    QPalette red = finalizado->palette();
    // A dark red text colour, set through the palette so it applies to this caption alone.
    red.setColor(QPalette::WindowText, QColor(180, 0, 0));
    finalizado->setPalette(red);
    // Hidden until showStatus says otherwise; it spans grid columns 2 to 5, left-aligned after the
    // code.
    finalizado->hide();
    grid->addWidget(finalizado, 0, 2, 1, 4, Qt::AlignLeft);
    c.controls.finalizado = finalizado;
    Dataset& mov = c.data.ibdMov;
    // Shown only for a saved row on screen: the dataset open, a current row, and no insert in
    // progress, with STATUS trimmed equal to "B". For example, STATUS "B " trims to "B" and shows
    // the marker; "A" hides it; a row being inserted hides it whatever its STATUS.
    const auto showStatus = [finalizado, &mov] {
        const bool onScreen = mov.isOpen() && mov.row() >= 0 && mov.state() != Dataset::State::Insert;
        finalizado->setVisible(onScreen && mov.value(QStringLiteral("STATUS")).toString().trimmed() == u"B");
    };
    // The four signals make the marker follow moves to another row, reloads, changes to the row
    // and state changes. The caption is the context object, so the connections end when it is
    // destroyed.
    QObject::connect(&mov, &Dataset::scrolled, finalizado, showStatus);
    QObject::connect(&mov, &Dataset::rowsReset, finalizado, showStatus);
    QObject::connect(&mov, &Dataset::rowChanged, finalizado, showStatus);
    QObject::connect(&mov, &Dataset::stateChanged, finalizado, showStatus);

    // Items 1 to 3 belong to the company: shown, never edited here.
    Dataset& empresa = c.data.ibqEmpresa;
    // The CNPJ control is both read-only and disabled, so it can neither be edited nor take the
    // focus.
    c.controls.cnpj = new TDBCheckDocEdit(&empresa, QStringLiteral("CPF_CNPJ"), frame);
    c.controls.cnpj->setMode(CheckDocMode::moAutoDetect);
    c.controls.cnpj->setOptions(kAllCheckDocOptions);
    c.controls.cnpj->setReadOnly(true);
    c.controls.cnpj->setEnabled(false);
    setCharWidth(c.controls.cnpj, 20);
    c.controls.nomeEmpresa = new DbLineEdit(&empresa, QStringLiteral("NOME"), frame);
    c.controls.cnae = new DbLineEdit(&empresa, QStringLiteral("CNAE"), frame);
    setCharWidth(c.controls.cnae, 12);
    // Name and CNAE get the grey display-only treatment, and nothing typed in them reaches the
    // company dataset through their links.
    for (DbLineEdit* e : {c.controls.nomeEmpresa, c.controls.cnae}) makeDisplayOnly(e);

    grid->addWidget(new QLabel(QStringLiteral("1-CNPJ do Domicílio Tributário/CEI"), frame), 1, 0);
    grid->addWidget(c.controls.cnpj, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("2-Nome Empresarial"), frame), 1, 2);
    grid->addWidget(c.controls.nomeEmpresa, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("3-CNAE:"), frame), 1, 4);
    grid->addWidget(c.controls.cnae, 1, 5);
    // Column 3, the company name, takes the grid's spare width.
    grid->setColumnStretch(3, 1);
    c.column->addWidget(frame);
}
