#include "ppp/editor/editor_check.h"

#include "controls/TDBCheckDocEdit.h"
#include "controls/cpf_db_edit.h"
#include "controls/TeDBNavegador.h"
#include "controls/TEDbComboBox.h"
#include "controls/TeDBEditData.h"
#include "controls/db_line_edit.h"
#include "data/prompts.h"
#include "data/sDM.h"
#include "ppp/checks/ppp_checker.h"
#include "ppp/editor/ppp_page.h"
#include "ppp/ppp_editor_data.h"
#include "ppp/checks/sMovVerifica.h"
#include "ppp/editor/section_grid.h"

#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The company of the PPP on screen, among the rows the editor has read.
int companyRow(const Dataset& empresa, const QVariant& codEmpresa) {
    if (codEmpresa.isNull()) return -1;
    for (int row = 0; row < empresa.recordCount(); ++row)
        if (empresa.valueAt(row, QStringLiteral("CODIGO")) == codEmpresa) return row;
    return -1;
}

PppRecord recordOnScreen(PppEditorData& data) {
    Dataset& mov = data.ibdMov;
    const int empresa = companyRow(data.ibqEmpresa, mov.value(QStringLiteral("COD_EMPRESA")));
    PppRecord record;
    record.master = masterItems([&](const QString& column) -> QVariant {
        // The company's columns come as EMPRESA_<column>.
        if (column.startsWith(u"EMPRESA_"))
            return empresa < 0 ? QVariant() : data.ibqEmpresa.valueAt(empresa, column.mid(8));
        return mov.value(column);
    });
    record.master.codigo = data.CodigoMestreDetalhe();
    std::vector<PppRecord> records{std::move(record)};
    // The editor's own transaction: it holds the section rows written since
    // the PPP was included or altered.
    readPppSections(data.transaction(), PppSelection::porCodigo(records[0].master.codigo), records);
    return std::move(records[0]);
}

// The master's field of an item: items 6 and 9 and the representative's
// are numbered and filled differently on the two models.
QWidget* masterField(const PppPageControls& c, const QString& item, PppFormModel model) {
    const bool vigente = model == PppFormModel::Vigente2022;
    const std::pair<const char*, QWidget*> fields[] = {
        {"1", c.cnpj},
        {"3", c.cnae},
        {"4", c.nome},
        {"6", vigente ? static_cast<QWidget*>(c.cpf) : c.nit},
        {"7", c.dtNascimento},
        {"8", c.sexo},
        {"9", vigente ? static_cast<QWidget*>(c.matricula) : c.numCarteira},
        {"10", c.dtAdm},
        {vigente ? "18.1" : "20.1", vigente ? static_cast<QWidget*>(c.responsavelCpf) : c.responsavelNit},
        {vigente ? "18.2" : "20.2", c.responsavel},
        {"CPF", c.cpf},
    };
    for (const auto& [number, widget] : fields)
        if (item == QLatin1String(number)) return widget;
    return nullptr;
}

}  // namespace

QToolButton* makeVerificarButton(QWidget* parent) {
    return TeDBNavegador::makeButton(QStringLiteral("&Verificar"),
                                     QStringLiteral("Procura o que tornaria este PPP errado antes de emiti-lo"),
                                     QStyle::SP_DialogApplyButton, parent);
}

void verificaPppDoEditor(const EditorOnScreen& editor) {
    PppEditorData& data = editor.data;
    if (data.ibdMov.isEmpty() && !data.ibdMov.isEditing()) {
        data.prompts().message(MessageKind::Information, QStringLiteral("Não há PPP para verificar."));
        return;
    }
    // What is typed in a field reaches the record only when the field is
    // left; the check must see it.
    if (data.ibdMov.isEditing()) Q_EMIT data.ibdMov.updateRecordRequested();

    const PppFormModel model = savedFormModel(data.dataModule().pppIniPath());
    auto* window = editor.window->findChild<TfrmMovVerifica*>();
    if (!window) window = new TfrmMovVerifica(data.dataModule(), editor.window);
    window->onFindingChosen = [editor, window, model](int codigo, const PppFinding& finding) {
        mostraAchadoNoEditor(editor, codigo, finding, model);
        // The keys go to the editor, the list stays in sight above it.
        window->raise();
    };
    window->setModel(model);
    window->setResults({checkRecord(recordOnScreen(data), model)});
    window->show();
    window->raise();
    window->activateWindow();
}

void reverificaPppDoEditor(const EditorOnScreen& editor) {
    auto* window = editor.window->findChild<TfrmMovVerifica*>();
    if (!window || !window->isVisible() || editor.data.ibdMov.isEmpty()) return;
    window->setResults({checkRecord(recordOnScreen(editor.data), window->model())});
}

void mostraAchadoNoEditor(const EditorOnScreen& editor, int codigo, const PppFinding& finding, PppFormModel model) {
    if (codigo != editor.data.CodigoMestreDetalhe()) return;
    QWidget* target = nullptr;
    if (finding.section) {
        SectionGrid* grid = editor.controls.grid(*finding.section);
        Dataset& rows = grid->dataset();
        if (finding.rowCode && !rows.isEditing()) rows.locate(QStringLiteral("CODIGO"), finding.rowCode);
        target = grid;
    } else {
        target = masterField(editor.controls, finding.item, model);
    }
    if (!target) return;
    editor.pages->setCurrentWidget(editor.cadastroPage);
    editor.scrollArea->ensureWidgetVisible(target, 0, 80);
    // Not raised: the editor is maximized and would cover the findings.
    editor.window->activateWindow();
    target->setFocus(Qt::OtherFocusReason);
}
