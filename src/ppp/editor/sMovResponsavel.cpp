/*
 * Sets up the item 16 dialog: a ProfessionalPeriodDialog on the Responsavel section, with its code
 * in COD_RESPONSAVEL, picked from the responsavel registry.
 */
#include "ppp/editor/sMovResponsavel.h"

TfrmMovResponsavel::TfrmMovResponsavel(PppEditorData& data, QWidget* parent)
    : ProfessionalPeriodDialog(data, Section::Responsavel, QStringLiteral("Responsáveis pelos registros ambientais"),
                               QStringLiteral("COD_RESPONSAVEL"),
                               QStringLiteral("select codigo, nome,conselho_classe from responsavel"), parent) {}
