/*
 * Builds the shared lookup over CODIGO and NOME and runs a concrete lookup for a caller's code
 * field. runRecordLookup creates the window, shows it through `run` or exec(), reads
 * RetornaResultado, and destroys the window before writing to the field.
 */
#include "utilities/record_lookup.h"

#include "controls/dataset_lookup_rows.h"
#include "data/column_captions.h"
#include "data/sDM.h"
#include "utilities/sUtiConsPPP.h"
#include "utilities/sUtiConsSetor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

namespace {

const QString kCodigo = QStringLiteral("CODIGO");

template <class Window>
QString runRecordLookup(TfrmDM& dm, QLineEdit* codeField, const LookupRunner& run) {
    QString result;
    {
        // The window is destroyed when this block ends, before the field is written and focused.
        Window lookup(dm, codeField ? codeField->window() : nullptr);
        if (run)
            run(lookup);
        else
            lookup.exec();
        result = lookup.RetornaResultado;
    }
    // With no field the result is still returned; only the field update is skipped.
    if (codeField) {
        codeField->setText(result);
        codeField->setFocus();
    }
    return result;
}

}  // namespace

RecordLookupWindow::RecordLookupWindow(TfrmDM& dm, const QString& caption, const QString& select, QWidget* parent)
    : LookupWindow(dm, std::make_unique<DatasetLookupRows>(dm.IBTransaction1(), select), caption,
                   {kCodigo, QStringLiteral("NOME")}, columnCaption, parent) {
    setSearchField(kCodigo);
    setFocusOnShow(DBGrid1());
}

QString RecordLookupWindow::currentCode() const {
    // Always reads column CODIGO of the current row, whichever column the search uses.
    return rows().text(rows().currentRow(), rows().columnIndex(kCodigo));
}

bool RecordLookupWindow::confirmCurrent() {
    RetornaResultado = currentCode();
    return true;
}

void RecordLookupWindow::located() { RetornaResultado = currentCode(); }

QString consultaPPP(TfrmDM& dm, QLineEdit* codeField, const LookupRunner& run) {
    return runRecordLookup<TfrmUtiConsPPP>(dm, codeField, run);
}

QString consultaSetor(TfrmDM& dm, QLineEdit* codeField, const LookupRunner& run) {
    return runRecordLookup<TfrmUtiConsSetor>(dm, codeField, run);
}
