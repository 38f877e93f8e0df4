/*
 * Builds a dialog holding one calendar month view, with the program's locale, weeks starting on
 * Sunday and grid lines shown. The data module's form setup runs last, after the calendar and
 * layout exist.
 */
#include "app/sUtiCalendario.h"

#include "app/program_formats.h"
#include "data/sDM.h"

#include <QCalendarWidget>
#include <QVBoxLayout>

TfrmUtiCalendario::TfrmUtiCalendario(TfrmDM& dm, QWidget* parent)
    : QDialog(parent), calendario_(new QCalendarWidget(this)) {
    setObjectName(QStringLiteral("frmUtiCalendario"));
    setWindowTitle(QStringLiteral("Calendário"));
    calendario_->setObjectName(QStringLiteral("Calendario"));
    calendario_->setLocale(programLocale());
    calendario_->setFirstDayOfWeek(Qt::Sunday);
    calendario_->setGridVisible(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(calendario_);
    resize(320, 260);
    dm.ConfiguraComponentesFormulario(this);
}
