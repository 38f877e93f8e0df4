/*
 * Builds the item 13 dialog. It has a period as two date rows, then sector and function lookups
 * writing COD_SETOR and COD_FUNCAO and searching the setor and funcao registries. prepare() runs
 * last.
 */
#include "ppp/editor/sMovDESC.h"

TfrmMovDESC::TfrmMovDESC(PppEditorData& data, QWidget* parent)
    : SectionDialog(data, Section::Desc, QStringLiteral("Descrição Profissiográfica"), {536, 200}, parent) {
    dtInicial_ = addDateRow(QStringLiteral("13.1-Período Inicial"), QStringLiteral("DT_INICIAL"));
    dtFinal_ = addDateRow(QStringLiteral("13.1-Período Final"), QStringLiteral("DT_FINAL"));
    setor_ = addLookupRow(QStringLiteral("13.3-Setor"), QStringLiteral("COD_SETOR"),
                          QStringLiteral("select codigo, nome from setor"));
    funcao_ = addLookupRow(QStringLiteral("13.5-Função"), QStringLiteral("COD_FUNCAO"),
                           QStringLiteral("select codigo, nome,cbo,cargo from funcao"));
    prepare();
}
