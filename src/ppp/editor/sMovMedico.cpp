#include "ppp/editor/sMovMedico.h"

TfrmMovMedico::TfrmMovMedico(PppEditorData& data, QWidget* parent)
    : ProfessionalPeriodDialog(data, Section::Medico, QStringLiteral("Responsáveis pelos monitoração biológica"),
                               QStringLiteral("COD_MEDICO"),
                               QStringLiteral("select codigo, nome,COSELHO_CLASSE from medico"), parent) {}
