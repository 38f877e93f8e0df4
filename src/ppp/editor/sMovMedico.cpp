/*
 * The item 18 dialog: the professional-period dialog over COD_MEDICO, searching the medico
 * registry.
 */
#include "ppp/editor/sMovMedico.h"

TfrmMovMedico::TfrmMovMedico(PppEditorData& data, QWidget* parent)
    : ProfessionalPeriodDialog(data, Section::Medico, QStringLiteral("Responsável pela monitoração biológica"),
                               QStringLiteral("COD_MEDICO"),
                               QStringLiteral("select codigo, nome,COSELHO_CLASSE from medico"), parent) {}
