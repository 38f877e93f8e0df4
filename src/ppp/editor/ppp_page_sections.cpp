/*
 * Builds items 12 to 18 of the page: six SectionGrids under their headings, the headings of
 * sections II and III, a button that refreshes the chosen placement period, and the read-only
 * activity grid of item 14. Each SectionGrid works on its section's dataset from c.data.section
 * with columns from sectionColumns and the context's lookups. It is stored in controls.grids at
 * the section's index, which PppPageControls::grid reads back. The activity grid shows
 * ibqAtividade and keeps one current row with it through followCurrentRow.
 */
#include "ppp/editor/activity_delegate.h"
#include "ppp/editor/grid_follow.h"
#include "ppp/placement_refresh.h"
#include "ppp/ppp_editor_data.h"
#include "ppp/editor/ppp_page.h"
#include "ppp/editor/ppp_page_widgets.h"
#include "ppp/editor/ppp_texts.h"
#include "ppp/editor/section_grid.h"
#include "ppp/editor/static_caption.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace pppwidgets;

namespace {

// Fixed height in pixels of every section grid; the activity grid is one activity row taller.
constexpr int kGridHeight = 112;

void addGrid(PppPageContext& c, Section section, const QString& caption) {
    c.column->addWidget(heading(caption, c.page));
    auto* grid = new SectionGrid(section, c.data.section(section), sectionColumns(section, c.lookups), c.page);
    grid->setFixedHeight(kGridHeight);
    // Columns fit their contents and the last one takes the rest of the width.
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid->horizontalHeader()->setStretchLastSection(true);
    c.column->addWidget(grid);
    // Stored at the section's enum value, the same index PppPageControls::grid uses.
    c.controls.grids[size_t(section)] = grid;
}

// A closed period keeps the names it was recorded with; bringing the
// registries' present values into it is asked for, period by period.
void addPlacementRefresh(PppPageContext& c) {
    // The button and an action in the Desc grid's context menu both call
    // atualizaPeriodoComCadastro on the editor's data.
    auto* button = new QPushButton(placementrefresh::kAcao, c.page);
    button->setObjectName(QStringLiteral("btnAtualizaPeriodo"));
    // Not auto-default, so it never becomes the button that Enter presses.
    button->setAutoDefault(false);
    button->setToolTip(QStringLiteral("O período escolhido em 13 passa a ter o nome, o CNPJ, a função, o cargo, o CBO, "
                                      "o código GFIP e a atividade que o cadastro tem hoje"));
    PppEditorData& data = c.data;
    // Captures the PppEditorData itself rather than the context, which is only a local of the
    // builders and does not outlive them.
    const auto refresh = [&data] { atualizaPeriodoComCadastro(data); };
    QObject::connect(button, &QPushButton::clicked, button, refresh);
    // The Desc grid must already be built: buildSectionBlocks adds it just before this call,
    // otherwise this pointer would be null.
    SectionGrid* grid = c.controls.grids[size_t(Section::Desc)];
    grid->popupMenu()->addSeparator();
    QObject::connect(grid->popupMenu()->addAction(placementrefresh::kAcao), &QAction::triggered, grid, refresh);
    // The button goes at the right of its own row, under item 13.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(button);
    c.column->addLayout(row);
    c.controls.atualizaPeriodo = button;
}

void addActivityGrid(PppPageContext& c) {
    c.column->addWidget(heading(QStringLiteral("14-PROFISSIOGRAFIA"), c.page));
    auto* grid = new QTableView(c.page);
    // The model is parented to the grid, so it is destroyed with it.
    auto* model = new DatasetModel(&c.data.ibqAtividade, activityColumns(), grid);
    grid->setModel(model);
    setUpReadOnlyGrid(grid);
    grid->setToolTip(ppptext::kHintAutomatico);
    grid->setWordWrap(true);
    // Rows have the fixed height kActivityRowHeight. Wrapped text in the description column is
    // drawn by ActivityDelegate.
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(kActivityRowHeight);
    grid->setItemDelegateForColumn(kActivityDescriptionColumn,
                                   new ActivityDelegate(kActivityDescriptionColumn, grid));
    // The first two columns fit their contents; the others keep the header's default resizing.
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // One activity row taller than the section grids.
    grid->setFixedHeight(kGridHeight + kActivityRowHeight);
    followCurrentRow(grid, &c.data.ibqAtividade);
    c.column->addWidget(grid);
    c.controls.atividades = grid;
}

}  // namespace

// The order is the printed form's, and Desc has to come before addPlacementRefresh, which reads
// its grid from the controls.
void buildSectionBlocks(PppPageContext& c) {
    addGrid(c, Section::Cat, QStringLiteral("12-CAT REGISTRADA"));
    addGrid(c, Section::Desc, QStringLiteral("13-LOTAÇÃO E ATRIBUIÇÃO"));
    addPlacementRefresh(c);
    addActivityGrid(c);
    c.column->addWidget(heading(QStringLiteral("II SEÇÃO DE REGISTROS AMBIENTAIS"), c.page));
    addGrid(c, Section::Exposicao, QStringLiteral("15-EXPOSIÇÃO A FATORES DE RISCO"));
    addGrid(c, Section::Responsavel, QStringLiteral("16-RESPONSÁVEIS PELOS REGISTROS AMBIENTAIS"));
    c.column->addWidget(heading(QStringLiteral("III SEÇÃO DE RESULTADOS DE MONITORAÇÃO BIOLÓGICA"), c.page));
    addGrid(c, Section::Exame,
            QStringLiteral("17-EXAMES MÉDICOS CLÍNICOS E COMPLEMENTARES (Quadros I e II da NR-07)"));
    addGrid(c, Section::Medico, QStringLiteral("18-RESPONSÁVEL PELA MONITORAÇÃO BIOLÓGICA"));
}
